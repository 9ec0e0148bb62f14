// TYongunWord: the predicate word of a segment.
#include "engines/k2j/words/yongun_word.h"

#include "engines/common/literal.h"

namespace {

// A missing next word gives false, while a next word with an empty or one-letter tag counts as a
// non-ending, since neither can equal "KN".
bool FollowedByNonEnding(const TWord* next) {
  return next && next->GetP().compare(0, 2, "KN") != 0;
}

}  // namespace

// The ending text lives outside the base fields, so it is cleared here or a reused word would keep
// its old ending.
void TYongunWord::Init() {
  TWord::Init();
  Extra.clear();
}

std::string TYongunWord::GetPredClassName() const {
  static const std::string kCopula = k2j::Ks("서술격조사");
  static const std::string kAuxiliary = k2j::Ks("보조용언");
  static const std::string kVerb = k2j::Ks("동사");
  static const std::string kAdjective = k2j::Ks("형용사");
  static const std::string kUnknown = k2j::Ks("몰라");
  const char second = P.size() > 1 ? P[1] : '\0';
  // Tested before the previous word, so KF20 stays a copula even after a verb; KD10 after KF10
  // becomes an auxiliary, and KD10 after KA10 a plain verb.
  if (second == 'F' && P.size() > 2 && P[2] == '2') return kCopula;
  if (PrevW) {
    const std::string prev = PrevW->GetP();
    if (prev.size() > 1 && (prev[1] == 'D' || prev[1] == 'F')) return kAuxiliary;
  }
  if (second == 'D') return kVerb;
  if (second == 'F') return kAdjective;
  return kUnknown;
}

std::string TYongunWord::Get_PPP() {
  static const std::string kEnding = k2j::Ks("+어미");
  static const std::string kNominalEnding = k2j::Ks("+어미(명사형)");
  static const std::string kBoundNoun = k2j::Ks("+의존명사");
  static const std::string kJamoM = k2j::Ks("ㅁ");
  std::string out = (PrevW ? "+" : "") + GetPredClassName();
  if (FollowedByNonEnding(NextW)) {
    out += Extra == kJamoM ? kNominalEnding : kEnding;
    // A '+' inside the ending text adds the bound-noun label after whichever ending label was
    // chosen.
    if (Extra.find('+') != std::string::npos) out += kBoundNoun;
  }
  return out;
}

std::string TYongunWord::Get_SSS() {
  static const std::string kDa = k2j::Ks("다");
  std::string out = (PrevW ? "+" + S : S) + kDa;
  if (FollowedByNonEnding(NextW)) out += "+" + Extra;
  return out;
}
