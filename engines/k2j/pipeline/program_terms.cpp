// Fits of the nouns of program text that Japanese says in a way of its own (X 이름, X 여부).
#include "engines/k2j/pipeline/program_terms.h"

#include <string>

#include "engines/k2j/dict/caches.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/common/literal.h"
#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/sense_word.h"

namespace k2j::reading {
namespace {

// A bare noun standing before `s` (no particle, no predicate), past a blank, or null.
TSegment* BareNounBefore(TSegment* s) {
  TSegment* before = s->PrevSegment();
  if (before == nullptr || before->SenseWord == nullptr || before->JosaWord != nullptr ||
      before->PredicateWord != nullptr || before->Output.empty())
    return nullptr;
  return before;
}

// Whether the Shift_JIS text begins with a KS X 1001 Hangul syllable: a word left in Korean.
bool LeftInKorean(const std::string& t) {
  if (t.size() < 2) return false;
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
  if (thing == nullptr || thing->Output.size() < 4 || LeftInKorean(thing->Output)) return;
  const std::string& m = thing->SenseWord->GetM();
  if (m.find("VHn") != std::string::npos || m.find("VAm") != std::string::npos ||
      !thing->SenseWord->GetP().starts_with("KA10"))
    return;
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
  const std::string stem = noun->SenseWord->GetS() + ha;
  CCacheItem* item = dic->ugan2()->Find(stem);
  bool verb = false;
  for (int i = 0; item != nullptr && i < item->GetSize() && !verb; ++i)
    verb = item->At(i).GetS() == stem && item->At(i).GetP().starts_with("KD");
  if (!verb) return;
  noun->Output += suru;
  if (noun->SenseWord->GetS() != exist) return;
  if (TSegment* what = BareNounBefore(noun); what != nullptr && !LeftInKorean(what->Output))
    what->Output += ga;
}

}  // namespace k2j::reading
