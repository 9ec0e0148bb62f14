// Japanese forms of the Korean nominal endings that close labels and short messages.
#include "engines/k2j/output/label_forms.h"

#include "platform/codepage.h"

namespace k2j {
namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void ReplaceTail(std::string& s, std::size_t tailLength, const std::string& by) {
  s.replace(s.size() - tailLength, tailLength, by);
}

struct Texts {
  std::string nasa = plat::Utf8ToSjis("なさ");
  std::string cannot = plat::Utf8ToSjis("ことができなさ");
  std::string shinasa = plat::Utf8ToSjis("しなさ");
  std::string nashi = plat::Utf8ToSjis("なし");
  std::string masen = plat::Utf8ToSjis("ません");
  std::string nai = plat::Utf8ToSjis("ない");
  std::string sareru = plat::Utf8ToSjis("される");
  std::string zumi = plat::Utf8ToSjis("済み");
  std::string shi = plat::Utf8ToSjis("し");
  std::string koto = plat::Utf8ToSjis("こと");
  std::string suruKoto = plat::Utf8ToSjis("すること");
  std::string naidesu = plat::Utf8ToSjis("ないです");
  std::string nakattadesu = plat::Utf8ToSjis("なかったです");
  std::string arimasen = plat::Utf8ToSjis("ありません");
  std::string arimasendeshita = plat::Utf8ToSjis("ありませんでした");
  std::string onajiNa = plat::Utf8ToSjis("同じな");
  std::string onaji = plat::Utf8ToSjis("同じ");
  std::string doem = plat::Utf8ToKs("됨");
  std::string eopseum = plat::Utf8ToKs("없음");
  std::string gi = plat::Utf8ToKs("기");
};

const Texts& T() {
  static const Texts t;
  return t;
}

// The last syllable of a KS X 1001 text ends in ㅁ (없음, 됨, 함).
bool EndsInMieum(const std::string& korean) {
  constexpr unsigned kFirstSyllable = 0xAC00, kLastSyllable = 0xD7A3, kFinals = 28, kMieum = 16;
  if (korean.size() < 2) return false;
  const std::string last = plat::KsToUtf8(korean.substr(korean.size() - 2));
  if (last.size() != 3) return false;
  const unsigned cp = (static_cast<unsigned char>(last[0]) & 0x0Fu) << 12 |
                      (static_cast<unsigned char>(last[1]) & 0x3Fu) << 6 |
                      (static_cast<unsigned char>(last[2]) & 0x3Fu);
  return cp >= kFirstSyllable && cp <= kLastSyllable && (cp - kFirstSyllable) % kFinals == kMieum;
}

}  // namespace

void FinishLabelForm(std::string& out, const std::string& korean) {
  const Texts& t = T();
  if (EndsWith(korean, t.gi)) {
    // 닫기 閉めること: a label names the action in the plain form; 저장하기 保存すること
    // names it by its noun.
    if (EndsWith(out, t.suruKoto) && out.size() > t.suruKoto.size())
      ReplaceTail(out, t.suruKoto.size(), "");
    else if (EndsWith(out, t.koto) && out.size() > t.koto.size())
      ReplaceTail(out, t.koto.size(), "");
    return;
  }
  if (!EndsInMieum(korean)) return;
  if (EndsWith(korean, t.doem)) {
    // 저장됨 保存される → 保存済み; 완료됨 (완료되다 完了する) 完了し → 完了.
    if (EndsWith(out, t.sareru) && out.size() > t.sareru.size())
      ReplaceTail(out, t.sareru.size(), t.zumi);
    else if (EndsWith(out, t.shi) && out.size() > t.shi.size())
      ReplaceTail(out, t.shi.size(), "");
    return;
  }
  if (!EndsWith(out, t.nasa)) return;
  if (EndsWith(out, t.cannot) || EndsWith(out, t.shinasa))
    ReplaceTail(out, t.nasa.size(), t.masen);  // 저장할 수 없음, 지원하지 않음
  else if (EndsWith(korean, t.eopseum))
    ReplaceTail(out, t.nasa.size(), t.nashi);  // 없음 after a noun: 応答なし
  else
    ReplaceTail(out, t.nasa.size(), t.nai);
}

void CorrectWholeWord(std::string& out) {
  const Texts& t = T();
  if (out == t.naidesu) out = t.arimasen;
  else if (out == t.nakattadesu) out = t.arimasendeshita;
  else if (out == t.onajiNa) out = t.onaji;
}

}  // namespace k2j
