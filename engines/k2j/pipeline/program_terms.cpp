// Fits of the nouns of program text that Japanese says in a way of its own (X 이름, X 여부).
#include "engines/k2j/pipeline/program_terms.h"

#include <string>

#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/dict/caches.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/dict/lookup_cache.h"
#include "engines/common/literal.h"
#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/sense_word.h"

namespace k2j::reading {
namespace {

// A bare noun standing before `s` (no particle, no predicate), past a blank, or null.
TSegment* BareNounBefore(TSegment* s) {
  TSegment* before = s->PrevSegment();
  // Callers dereference SenseWord without a check of their own, so it is tested here. An empty
  // output also gives null: the fits edit text already written, so the segment before has to be
  // generated first.
  if (before == nullptr || before->SenseWord == nullptr || before->JosaWord != nullptr ||
      before->PredicateWord != nullptr || before->Output.empty())
    return nullptr;
  return before;
}

// Whether the Shift_JIS text begins with a KS X 1001 Hangul syllable: a word left in Korean.
bool LeftInKorean(const std::string& t) {
  if (t.size() < 2) return false;
  // A double-byte Shift_JIS character leads with 0x81-0x9F or 0xE0-0xFC, so it cannot fall in this
  // range. The casts are needed because char may be signed, and the comparisons would then fail.
  const auto lead = static_cast<unsigned char>(t[0]), trail = static_cast<unsigned char>(t[1]);
  return lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE;
}

}  // namespace

void FitNameOfThing(TSegment* name) {
  static const std::string ireum = k2j::Ks("이름"), namae = k2j::Sjis("名前"),
                           mei = k2j::Sjis("名");
  if (name->SenseWord == nullptr || name->PredicateWord != nullptr ||
      name->SenseWord->GetS() != ireum || !name->Output.starts_with(namae))
    return;
  const TSegment* thing = BareNounBefore(name);
  // The size is in bytes, two for a kanji or full-width kana, so 4 asks for two such characters:
  // ファイル (8) passes, 人 (2) does not.
  if (thing == nullptr || thing->Output.size() < 4 || LeftInKorean(thing->Output)) return;
  const std::string& m = thing->SenseWord->GetM();
  if (m.find("VHn") != std::string::npos || m.find("VAm") != std::string::npos ||
      !thing->SenseWord->GetP().starts_with("KA10"))
    return;
  // Only the leading 名前 is swapped and the rest of the output stays, so 名前を after ファイル becomes 名を.
  name->Output.replace(0, namae.size(), mei);
}

void FitWhether(TSegment* whether, CDicManager* dic) {
  static const std::string yeobu = k2j::Ks("여부"), ha = k2j::Ks("하"), exist = k2j::Ks("존재");
  static const std::string suru = k2j::Sjis("する"), ga = k2j::Sjis("が");
  if (dic == nullptr || dic->ugan2() == nullptr || whether->SenseWord == nullptr ||
      whether->PredicateWord != nullptr || whether->SenseWord->GetS() != yeobu)
    return;
  TSegment* noun = BareNounBefore(whether);
  if (noun == nullptr || LeftInKorean(noun->Output)) return;
  // 설치 is looked up as 설치하, and an entry counts only with that exact spelling and a P starting
  // with KD. A null item skips the loop and leaves the noun as it is.
  const std::string stem = noun->SenseWord->GetS() + ha;
  CCacheItem* item = dic->ugan2()->Find(stem);
  bool verb = false;
  for (int i = 0; item != nullptr && i < item->GetSize() && !verb; ++i)
    verb = item->At(i).GetS() == stem && item->At(i).GetP().starts_with("KD");
  if (!verb) return;
  // This appends on each call, so a second run over the same segments would double the する. The
  // output of `whether` itself is not touched.
  noun->Output += suru;
  if (noun->SenseWord->GetS() != exist) return;
  // In 파일 존재 여부, 存在 is 存在する by now and ファイル becomes ファイルが. A noun with its own particle is not
  // bare, so it gets no second one.
  if (TSegment* what = BareNounBefore(noun); what != nullptr && !LeftInKorean(what->Output))
    what->Output += ga;
}

void FitLabelOfACommand(TSegment* s, CDicManager* dic) {
  struct Texts {
    std::string gi = k2j::Ks("기"), giReul = k2j::Ks("기를"), reul = k2j::Ks("를");
    std::string presses = k2j::Ks(" 누르 클릭하 선택하 ");
    std::string buttons = k2j::Ks(" 단추 버튼 ");
    std::string wo = k2j::Sjis("を");
  };
  static const Texts t;
  const std::string& text = s->GetText();
  const bool object = text.ends_with(t.giReul);
  if (!object && !text.ends_with(t.gi)) return;
  if (dic == nullptr) return;
  const TSegment* next = s->NextSegment();
  if (next == nullptr) return;
  if (object ? next->PredicateWord == nullptr || !Listed(t.presses, next->PredicateWord->GetS())
             : next->SenseWord == nullptr || next->PredicateWord != nullptr ||
                   !Listed(t.buttons, next->SenseWord->GetS()))
    return;
  // 열기를 is cut to 열기 by the byte length of 를, and を is put back after the entry's D below.
  const std::string label = object ? text.substr(0, text.size() - t.reul.size()) : text;
  // The label's noun among the dictionary's entries of its spelling.
  const SharedHits hits = dic->ExactHits(label);
  TWord entry;
  // The first entry that passes wins. `h` is a raw pointer into the list, so `hits` must stay in
  // scope during the walk. With no match the output already written stands.
  for (const CRecData* h = hits->head.get(); h != nullptr; h = h->next.get()) {
    CDicManager::CopyHit(*h, &entry);
    if (entry.GetS() != label || !entry.GetP().starts_with("KA1") || entry.GetD().empty()) continue;
    s->Output = object ? entry.GetD() + t.wo : entry.GetD();
    return;
  }
}

}  // namespace k2j::reading
