// The Korean forms of personal pronouns by the speech level of the sentence.
#include "engines/j2k/generation/pronoun_forms.h"

#include <string>

#include "engines/common/literal.h"
#include "engines/j2k/generation/hangul_code.h"
#include "engines/j2k/generation/korean_surface.h"

namespace j2k {
namespace {

// A pronoun that has a short form before 의 and 가: its humble and plain speaker and the
// second person.
struct Contraction {
  std::string full, shortForm;
};

bool IsPronoun(const TWordNode& w) {
  const std::string& c = w.GetClassCode(w.GetSelected());
  return c.size() >= 2 && c[0] == '1' && c[1] == '2';
}

// The particle of this surface still read as this Korean (not rewritten by a rule, as が before
// 好き is to (을)를).
bool IsParticle(const TWordNode& w, const std::string& surface, const std::string& korean) {
  const std::string& c = w.GetClassCode(w.GetSelected());
  return !c.empty() && c[0] == '2' && w.GetSurface() == surface && w.GetKorean(w.GetSelected()) == korean;
}

// Johab's final-consonant field of ㅂ (갑니다, 먹습니다).
constexpr int kFinalB = 19;

// A sentence that ends in the plain style (한다, 했다, 아니다; not 합니다 or 먹습니다).
bool EndsPlain(TWordNode* last) {
  if (!last || last->GetSelected() < 0) return false;
  static const std::string kDa = Ks("다"), kNida = Ks("니다");
  const char* made = MakeKorean(*last);
  const std::string korean = made ? made : "";
  if (!korean.ends_with(kDa)) return false;
  return !korean.ends_with(kNida) ||
         LastFinal(std::string_view(korean).substr(0, korean.size() - kNida.size())) != kFinalB;
}

}  // namespace

std::vector<const TWordNode*> ShapePronouns(const std::vector<TWordNode*>& words, TWordNode* last) {
  static const std::string kHumble = Ks("저"), kPlain = Ks("나");
  static const Contraction kContractions[] = {
      {Ks("저"), Ks("제")}, {Ks("나"), Ks("내")}, {Ks("너"), Ks("네")}};
  static const std::string kNo = Sjis("の"), kGa = Sjis("が"), kUi = Ks("의"), kIga = Ks("(이)가");
  std::vector<const TWordNode*> takenIn;
  bool plain = false, plainKnown = false;
  for (TWordNode* w : words) {
    if (w->GetSelected() < 0 || !IsPronoun(*w)) continue;
    std::string korean = w->GetKorean(w->GetSelected());
    if (korean == kHumble) {
      if (!plainKnown) plain = EndsPlain(last), plainKnown = true;
      if (plain) korean = kPlain;
    }
    const TWordNode* next = w->Next();
    for (const Contraction& c : kContractions) {
      if (korean != c.full || !next || next->GetSelected() < 0) continue;
      if (IsParticle(*next, kNo, kUi) && next->TokenIndex() == w->TokenIndex() && next->Start() == w->End()) {
        korean = c.shortForm;
        w->SetLength(w->GetLength() + next->GetLength());  // 私の is 제
        takenIn.push_back(next);  // the word after this pronoun: no other pronoun's
      } else if (IsParticle(*next, kGa, kIga)) {
        korean = c.shortForm;
      }
      break;
    }
    w->SetKorean(w->GetSelected(), korean);
  }
  return takenIn;
}

}  // namespace j2k
