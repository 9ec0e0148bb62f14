// The 43 special rules and their matcher. Each rule reads like its table line: tests on words at
// offsets from the word under test, joined by and; clauses joined by or; actions after the tests.
#include "engines/j2k/words/special_rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/common/literal.h"
#include "engines/j2k/words/candidate_set.h"
#include "engines/j2k/words/literal_match.h"
#include "engines/j2k/words/word_node.h"

namespace j2k {

// The candidate under test of the word itself. Most calls end at a rule's first test, which is
// mostly a test on the word itself, so the matcher reads the candidate once for all its rules,
// and those tests read its fields directly: for a candidate under test they answer what the
// word's own tests answer for it (a step to another word only ever reaches a neighbour, and an
// action changes no field read here).
class OwnCandidate {
 public:
  explicit OwnCandidate(const TWordNode* w) : OwnCandidate(w, Current(w)) {}

  // The word's test of one feature code on its candidate: the code among its features, or for
  // "Hz" and "Td" the word first or alone. Not for "Ow", which looks at the words after it.
  [[gnu::always_inline]] bool HasFeature(std::string_view code) const {
    if (code.size() == 2 && ((first_ && code[0] == 'H' && code[1] == 'z') || (alone_ && code[0] == 'T' && code[1] == 'd')))
      return true;
    return MayHold(code) && HasPiece(features_, code);
  }
  bool AnyFeatureIn(std::string_view codes) const {
    return AnyPiece(features_, 2, [&](std::string_view p) { return HasPiece(codes, p); });
  }
  // The word's class test on its candidate; the answers for the last few literals are kept, as
  // the rules of a key ask the same few (the rules' literals are constant texts, told apart by
  // where they lie).
  [[gnu::always_inline]] bool IsClass(std::string_view literal) {
    // A literal of one code with no part mark among the features: the codes compared in place.
    if (literal.size() == 3 && !marks_.noun && !marks_.adverb && !marks_.particle) return OneCodeIs(classCode_, literal);
    for (const ClassAnswer& a : classAnswers_) {
      if (a.literal.data() == literal.data() && a.literal.size() == literal.size()) return a.answer;
    }
    const bool answer = MatchClassOrPart(classCode_, marks_, literal);
    classAnswers_[nextAnswer_] = {literal, answer};
    nextAnswer_ = (nextAnswer_ + 1) % classAnswers_.size();
    return answer;
  }

  // The gate's test of the ending under test, left to the rules that pass the word's own tests.
  bool PassesEndingTest(const SpecialRuleGate& gate) {
    return gate.ownEndingClass.empty() || EndingClassMay(gate.ownEndingClass);
  }
  bool HasMeaning() const { return meaning_; }
  // Whether the features may hold a code of this bit (see PairBit).
  bool MayHoldAny(std::uint64_t bit) const { return (pairs_ & bit) != 0; }

  // Which two-letter pieces the features may hold: a bit per piece by a hash, so that most codes
  // the features lack are told without a scan.
  static std::uint64_t PairBit(char a, char b) {
    return std::uint64_t{1} << ((static_cast<unsigned char>(a) * 31u + static_cast<unsigned char>(b)) & 63u);
  }

  // The word's test of its ending under test (the current one, which must be set) against a
  // class literal, read from the ending's code directly.
  static bool EndingClassIs(const TWordNode* w, std::string_view literal) {
    const TCandidateSet* endings = w->Endings();
    if (endings == nullptr) return false;
    const std::string& code = endings->GetClassCode(w->CurrentEnding());
    return literal.size() == 3 ? OneCodeIs(code, literal) : MatchClassCode(code, literal);
  }
  // The same for a Korean literal.
  static bool EndingKoreanIs(const TWordNode* w, std::string_view literal) {
    const TCandidateSet* endings = w->Endings();
    return endings != nullptr && MatchLiteral(endings->GetKorean(w->CurrentEnding()), literal);
  }

  const bool present;  // else the tests that read a candidate go through the word
  const std::string_view surface, semantic, korean;

 private:
  // The candidate under test, read once for all its fields; null without one.
  static const TCandidate* Current(const TWordNode* w) {
    const TCandidateSet* set = w->Candidates();
    return set ? set->Get(w->CurrentCandidate()) : nullptr;
  }
  OwnCandidate(const TWordNode* w, const TCandidate* c)
      : present(w->Candidates() != nullptr && w->CurrentCandidate() >= 0),
        surface(w->GetSurface()),
        semantic(c ? c->Semantic() : EmptyText()),
        korean(c ? c->Korean() : EmptyText()),
        first_(w->Prev() == nullptr),
        alone_(first_ && w->Next() == nullptr),
        features_(c ? c->Features() : EmptyText()),
        classCode_(c ? c->ClassCode() : EmptyText()),
        word_(w) {
    for (std::size_t i = 0; i + 2 <= features_.size(); ++i) pairs_ |= PairBit(features_[i], features_[i + 1]);
    for (std::size_t i = 0; i + 3 <= semantic.size() && !meaning_; i += 3) meaning_ = semantic.substr(i, 3) != kPreferredMark;
    marks_ = {MayHold("Pn") && HasPiece(features_, "Pn"), MayHold("Pe") && HasPiece(features_, "Pe"),
              MayHold("Pj") && HasPiece(features_, "Pj")};
  }

  bool MayHold(std::string_view code) const { return (pairs_ & PairBit(code[0], code[1])) != 0; }
  static bool SameDigit(char literal, char code) { return literal == '*' || literal == code; }
  // A class code against a literal of one code, compared in place.
  static bool OneCodeIs(std::string_view code, std::string_view literal) {
    return code.size() >= 3 && SameDigit(literal[0], code[0]) && SameDigit(literal[1], code[1]) &&
           SameDigit(literal[2], code[2]);
  }
  struct ClassAnswer {
    std::string_view literal;
    bool answer = false;
  };
  const bool first_, alone_;
  const std::string_view features_, classCode_;
  const TWordNode* word_;  // for the test of the ending under test, asked by few rules
  std::uint64_t pairs_ = 0;
  bool meaning_ = false;  // a meaning code other than the preference mark
  PartMarks marks_;
  std::array<ClassAnswer, 4> classAnswers_{};
  std::size_t nextAnswer_ = 0;
  std::array<ClassAnswer, 2> endingAnswers_{};  // the few literals the ending gates ask
  std::size_t nextEndingAnswer_ = 0;

  // The ending under test against the literal, as the rule's own ending test reads it; with no
  // ending under test the gate asks nothing.
  bool EndingClassMay(std::string_view literal) {
    if (word_->CurrentEnding() < 0) return true;
    for (const ClassAnswer& a : endingAnswers_) {
      if (a.literal.data() == literal.data() && a.literal.size() == literal.size()) return a.answer;
    }
    const bool answer = EndingClassIs(word_, literal);
    endingAnswers_[nextEndingAnswer_] = {literal, answer};
    nextEndingAnswer_ = (nextEndingAnswer_ + 1) % endingAnswers_.size();
    return answer;
  }
};

namespace {

// The tests and actions of one rule call, on the engine's cursors anchored at the word (each
// cursor when a test first uses it: most calls end at their first test).
class R {
 public:
  R(SpecialRuleCursors& c, TWordNode* w) : c_(c), w_(w), own_(c.own ? *c.own : local_.emplace(w)) {}

  // The class and feature tests are written into each rule: most calls end at one of them.
  [[gnu::always_inline]] bool Class(int at, std::string_view l) {
    if (at == 0 && own_.present) return own_.IsClass(l);
    return Cur(kCursorClass, at).EqualClass(l) != 0;
  }
  bool Semantic(int at, std::string_view l) {
    if (at == 0 && own_.present) return AnyPiece(l, 3, [&](std::string_view p) { return HasPiece(own_.semantic, p); });
    return Cur(kCursorSemantic, at).EqualSemantic(l) != 0;
  }
  [[gnu::always_inline]] bool Feature(int at, std::string_view l) {
    if (at == 0 && OwnFeature(l)) return own_.HasFeature(l);
    return Cur(kCursorFeature, at).EqualFeature(l) != 0;
  }
  bool NotFeature(int at, std::string_view l) {
    if (at == 0 && OwnFeature(l)) return !own_.HasFeature(l);
    return Cur(kCursorFeature, at).NotEqualFeature(l) != 0;
  }
  bool AnyFeature(int at, std::string_view l) {
    if (at == 0 && own_.present) return own_.AnyFeatureIn(l);
    return Cur(kCursorFeature, at).AnyFeature(l) != 0;
  }
  bool Surface(int at, std::initializer_list<std::string_view> any) {
    for (std::string_view l : any) {
      if (at == 0 ? MatchLiteral(own_.surface, l) : Cur(kCursorSurface, at).EqualSurface(l) != 0) return true;
    }
    return false;
  }
  bool NotSurface(int at, std::string_view l) {
    if (at == 0) return !MatchLiteral(own_.surface, l);
    return Cur(kCursorSurface, at).NotEqualSurface(l) != 0;
  }
  bool Korean(int at, std::string_view l) { return Cur(kCursorKorean, at).EqualKorean(l) != 0; }
  // The word's own ending under test is read directly; without one the word's test goes through
  // its selected or enabled endings.
  bool EndingClass(int at, std::initializer_list<std::string_view> any) {
    for (std::string_view l : any) {
      if (OwnEnding(at) ? OwnCandidate::EndingClassIs(w_, l) : Cur(kCursorEndingClass, at).EqualEndingClass(l) != 0)
        return true;
    }
    return false;
  }
  bool EndingSurface(int at, std::string_view l) { return Cur(kCursorEndingSurface, at).EqualEndingSurface(l) != 0; }
  bool EndingKorean(int at, std::string_view l) {
    if (OwnEnding(at)) return OwnCandidate::EndingKoreanIs(w_, l);
    return Cur(kCursorEndingKorean, at).EqualEndingKorean(l) != 0;
  }
  // The word's codes lie under a code of the word at that offset.
  bool AgreesWith(int at) {
    return Cur(kCursorSemantic, 0).EqualSemanticWith(Cur(kCursorSemanticPartner, at));
  }
  bool SetKorean(int at, const std::string& l) { return Cur(kCursorKorean, at).SetKorean(l); }
  bool SetEndingKorean(int at, const std::string& l) { return Cur(kCursorEndingKorean, at).SetEndingKorean(l); }
  // The auxiliary verb takes over the ending of the verb before it.
  bool TakeOverEnding() {
    return SetKorean(0, ""_ks) &&
           Cur(kCursorEndingKorean, 0).CopyEndingKoreanWith(Cur(kCursorEndingKoreanPartner, -1));
  }

 private:
  // One code that the candidate answers for itself.
  bool OwnFeature(std::string_view l) const { return own_.present && l.size() == 2 && l != "Ow"; }
  bool OwnEnding(int at) const { return at == 0 && w_->CurrentEnding() >= 0; }
  WordCursor Cur(int role, int at) {
    WordCursor& cursor = c_[role];
    cursor.Anchor = w_;
    return at >= 0 ? cursor.MoveRight(at) : cursor.MoveLeft(-at);
  }
  SpecialRuleCursors& c_;
  TWordNode* w_;
  std::optional<OwnCandidate> local_;  // when the rule is called on its own
  OwnCandidate& own_;
};

#define SPECIAL_RULE(name) int name(SpecialRuleCursors& c, TWordNode* w)

SPECIAL_RULE(GiBeforeGa) {
  R r(c, w);
  return r.Feature(0, "Gi") && r.Feature(2, "Ga");
}
SPECIAL_RULE(NameHonorific) {
  R r(c, w);
  return r.Class(0, "13*") && r.Semantic(0, "QPN") &&
         r.Surface(1, {"様"_sj, "氏"_sj, "君"_sj, "さん"_sj, "ちゃん"_sj, "ちゃーん"_sj}) && r.Class(1, "1**");
}
SPECIAL_RULE(NameTitle) {
  R r(c, w);
  return r.Class(0, "13*") && r.Semantic(0, "QPN") && r.Class(1, "1**") &&
         (r.Semantic(1, "UAq") || r.Semantic(1, "UQf"));
}
SPECIAL_RULE(Z7AfterNoun) {
  R r(c, w);
  return r.Class(0, "1**") && r.AnyFeature(0, "Z7") && r.Class(-1, "1**") && r.NotFeature(-1, "Pn");
}
SPECIAL_RULE(Z6BeforeNoun) {
  R r(c, w);
  return r.Feature(0, "Z6") && r.Class(1, "1**");
}
SPECIAL_RULE(WaBeforeWb) {
  R r(c, w);
  return r.Feature(0, "Wa") && r.Class(1, "130") && r.Feature(1, "Wb");
}
SPECIAL_RULE(WbAfterWa) {
  R r(c, w);
  return (r.Feature(0, "Wb") && r.Class(-1, "130") && r.Feature(-1, "Wa")) ||
         (r.Class(0, "13*") && r.Semantic(0, "QPN") && r.Feature(0, "Wa") && r.Surface(1, {"家"_sj}) &&
          r.Korean(1, "가"_ks));
}
SPECIAL_RULE(MoAcrossComma) {
  R r(c, w);
  return (r.Feature(0, "Mo") && r.Korean(1, ","_ks) && r.Feature(2, "Mo")) ||
         (r.Feature(0, "Mo") && r.Korean(-1, ","_ks) && r.Feature(-2, "Mo"));
}
SPECIAL_RULE(CounterAfterNumber) {
  R r(c, w);
  return r.Feature(0, "Ct") && r.Feature(-1, "NjNd");
}
SPECIAL_RULE(NounParticleVerb) {
  R r(c, w);
  return r.AgreesWith(2) && r.Class(1, "2**") && r.Class(2, "4**");
}
SPECIAL_RULE(OnlyOn) {
  R r(c, w);
  const int on = r.Feature(0, "On");
  const int only = r.Feature(0, "Td");
  return on & only;
}
SPECIAL_RULE(Z7AfterNumber) {
  R r(c, w);
  return r.Class(0, "1**") && r.AnyFeature(0, "Z7") && r.AnyFeature(-1, "NdNj");
}
SPECIAL_RULE(OnEnumeration) {
  R r(c, w);
  return (r.Feature(0, "On") && r.Korean(-1, ","_ks) && r.Feature(-2, "On") && r.Korean(-3, ","_ks)) ||
         (r.Feature(0, "On") && r.Korean(1, ","_ks) && r.Feature(2, "On") && r.Korean(3, ","_ks));
}
SPECIAL_RULE(OnAcrossDot) {
  R r(c, w);
  return (r.Class(0, "1**") && r.Feature(0, "On") && r.Surface(-1, {"・"_sj}) && r.Class(-2, "1**") &&
          r.Feature(-2, "On")) ||
         (r.Class(0, "1**") && r.Feature(0, "On") && r.Surface(1, {"・"_sj}) && r.Class(2, "1**") &&
          r.Feature(2, "On"));
}
SPECIAL_RULE(DirectionBeforeCity) {
  R r(c, w);
  return r.Semantic(0, "UDr") && r.Class(1, "1**") && r.Semantic(1, "QCT");
}
SPECIAL_RULE(CityBeforeSuffix) {
  R r(c, w);
  return r.Class(0, "13*") && r.Semantic(0, "QCT") && r.Surface(1, {"都"_sj, "市"_sj, "県"_sj, "区"_sj, "駅"_sj}) &&
         r.Class(1, "1**");
}
SPECIAL_RULE(OnBeforeOn) {
  R r(c, w);
  return r.Class(0, "1**") && r.Feature(0, "On") && r.Class(1, "1**") && r.Feature(1, "On");
}
SPECIAL_RULE(OnAfterOn) {
  R r(c, w);
  return r.Class(0, "1**") && r.Feature(0, "On") && r.Class(-1, "1**") && r.Feature(-1, "On");
}
SPECIAL_RULE(OnAfterMk) {
  R r(c, w);
  return r.NotSurface(0, "私"_sj) && r.Feature(0, "On") && r.Korean(-1, "L*"_ks) && r.Feature(-1, "Mk");
}
SPECIAL_RULE(NamesAroundParticle) {
  R r(c, w);
  return (r.Class(0, "13*") && r.AgreesWith(2) && r.Class(1, "600") && r.Class(2, "13*")) ||
         (r.Class(0, "13*") && r.AgreesWith(-2) && r.Class(-1, "600") && r.Class(-2, "13*"));
}
SPECIAL_RULE(PleaseAfterNoun) {
  R r(c, w);
  return r.Korean(0, "해 주세요"_ks) && r.Class(-1, "1**");
}
SPECIAL_RULE(Z0AfterComma) {
  R r(c, w);
  return r.Feature(0, "Z0") && r.Korean(-1, ","_ks);
}
SPECIAL_RULE(ZnBeforeEnding590) {
  R r(c, w);
  return r.Feature(0, "Zn") && r.EndingClass(1, {"590"});
}
SPECIAL_RULE(Suru) {
  R r(c, w);
  if ((r.Surface(0, {"する"_sj}) && r.Class(-1, "4**") && r.EndingClass(-1, {"5:0", "58*"}) &&
       r.Surface(-2, {"お"_sj})) ||
      (r.Surface(0, {"する"_sj}) && r.EndingClass(-1, {"5:0"})) ||
      (r.Surface(0, {"もら"_sj}) && r.EndingSurface(0, "ことが"_sj) && r.Class(-1, "4**") &&
       r.EndingClass(-1, {"57*"}))) {
    return r.TakeOverEnding();
  }
  return 0;
}
SPECIAL_RULE(Itasu) {
  R r(c, w);
  if ((r.Surface(0, {"いた"_sj, "致"_sj}) && r.Class(-1, "4**") && r.EndingClass(-1, {"58*"}) &&
       r.Surface(-2, {"お"_sj})) ||
      (r.Surface(0, {"あ"_sj}) && r.Class(-1, "8**") && r.EndingSurface(-1, "で"_sj))) {
    return r.TakeOverEnding();
  }
  return 0;
}
SPECIAL_RULE(Ageru) {
  R r(c, w);
  if (r.Surface(0, {"あが"_sj, "上が"_sj, "あげ"_sj, "上げ"_sj}) && r.Class(-1, "4**") && r.EndingClass(-1, {"58*5:0"})) {
    return r.TakeOverEnding();
  }
  return 0;
}
SPECIAL_RULE(Iru) {
  R r(c, w);
  if (r.Surface(0, {"い"_sj, "お"_sj, "おり"_sj}) && r.Class(-1, "4**") && r.Feature(-1, "Xj") &&
      r.EndingClass(-1, {"57*"})) {
    return r.TakeOverEnding();
  }
  return 0;
}
SPECIAL_RULE(Komu) {
  R r(c, w);
  if (r.Surface(0, {"込"_sj}) && r.Class(-1, "4**") && r.EndingClass(-1, {"5:058*"})) return r.TakeOverEnding();
  return 0;
}
SPECIAL_RULE(Kudasaru) {
  R r(c, w);
  if (r.Surface(0, {"くださ"_sj}) && r.Korean(-1, "R&CJ@"_ks)) return r.TakeOverEnding();
  return 0;
}
SPECIAL_RULE(OmouAfterTai) {
  R r(c, w);
  if (r.Surface(0, {"思"_sj, "思ってい"_sj}) && r.Surface(-1, {"Rた"_sj}) && r.Class(-1, "7**") &&
      r.EndingSurface(-1, "いと"_sj) && r.Class(1, "1**")) {
    return r.SetKorean(0, ""_ks) && r.SetEndingKorean(0, ""_ks) && r.SetEndingKorean(-1, "4"_ks);
  }
  return 0;
}
SPECIAL_RULE(Omou) {
  R r(c, w);
  if ((r.Surface(0, {"思"_sj, "思ってい"_sj, "思ってお"_sj}) && r.Surface(-1, {"Rた"_sj}) && r.Class(-1, "7**") &&
       r.EndingSurface(-1, "いと"_sj) && r.Class(-2, "4**")) ||
      (r.Surface(0, {"思"_sj, "思ってい"_sj, "思ってお"_sj}) && r.Surface(-1, {"した"_sj, "してみた"_sj}) &&
       r.Class(-1, "7**") && r.EndingSurface(-1, "いと"_sj))) {
    return r.TakeOverEnding();
  }
  return 0;
}
SPECIAL_RULE(AgreesWithNoun) {
  R r(c, w);
  return r.AgreesWith(-1) && r.Class(-1, "1**");
}
SPECIAL_RULE(AgreesWithNounParticle) {
  R r(c, w);
  return r.AgreesWith(-2) && r.Class(-1, "2**") && r.Class(-2, "1**");
}
SPECIAL_RULE(AgreesWithNounParticleAdverb) {
  R r(c, w);
  return r.AgreesWith(-3) && r.Class(-1, "3**") && r.Class(-2, "2**") && r.Class(-3, "1**");
}
SPECIAL_RULE(SeoBeforeDs) {
  R r(c, w);
  return r.EndingKorean(0, "6"_ks) && r.EndingClass(0, {"57*"}) && r.Class(1, "4**") && r.Feature(1, "Ds");
}
SPECIAL_RULE(GoAfterFrequency) {
  R r(c, w);
  if (r.Class(0, "4**") && r.Feature(0, "Dx") && r.EndingClass(0, {"57*"}) && r.Class(-1, "1**") &&
      r.Feature(-1, "Hd") && r.Surface(-2, {"だんだん"_sj, "ますます"_sj, "しばしば"_sj, "たまに"_sj}) &&
      r.Class(-2, "3**") && r.Class(1, "4**") && r.Feature(1, "Da")) {
    return r.SetEndingKorean(0, "1고"_ks);
  }
  return 0;
}
SPECIAL_RULE(DxBeforeVerb) {
  R r(c, w);
  return r.Feature(0, "Dx") && r.EndingKorean(0, "6"_ks) && r.EndingClass(0, {"57*"}) && r.Class(1, "4**");
}
SPECIAL_RULE(GoBeforeDa) {
  R r(c, w);
  return r.NotFeature(0, "Dx") && r.EndingKorean(0, "1고"_ks) && r.EndingClass(0, {"571"}) &&
         (r.Class(1, "4**") || r.Class(1, "7**")) && r.Feature(1, "Da");
}
SPECIAL_RULE(GaAfterGi) {
  R r(c, w);
  return r.Feature(0, "Ga") && r.Feature(-2, "Gi");
}
SPECIAL_RULE(SeoBeforeVerb) {
  R r(c, w);
  return r.EndingKorean(0, "6서"_ks) && r.EndingClass(0, {"57*"}) && r.Korean(1, "R&C6@"_ks) && r.Class(1, "4**");
}
SPECIAL_RULE(ConnectiveEnding) {
  R r(c, w);
  return r.EndingKorean(0, "6"_ks) && r.EndingClass(0, {"57*"});
}
SPECIAL_RULE(AdjectivePair) {
  R r(c, w);
  return r.Class(0, "7**") && r.EndingSurface(0, "くて"_sj) && r.EndingKorean(0, "1고"_ks) && r.Class(1, "7**") &&
         r.EndingSurface(1, "くて"_sj) && r.EndingKorean(1, "6서"_ks);
}
SPECIAL_RULE(AdjectivalNounPair) {
  R r(c, w);
  return r.Class(0, "8**") && r.EndingSurface(0, "で"_sj) && r.EndingKorean(0, "1고"_ks) && r.Class(1, "8**") &&
         r.EndingSurface(1, "で"_sj) && r.EndingKorean(1, "6서"_ks);
}

#undef SPECIAL_RULE

}  // namespace

const SpecialRuleRecord SpecialRuleTable[kSpecialRuleCount] = {
    {"01000", GiBeforeGa, kSpecialCandidate, {"", "Gi"}},
    {"11002", NameHonorific, kSpecialCandidate, {"13*"}},
    {"11002", NameTitle, kSpecialCandidate, {"13*"}},
    {"11003", Z7AfterNoun, kSpecialCandidate, {"1**", "", "", false, "", "Z7"}},
    {"11004", Z6BeforeNoun, kSpecialCandidate, {"", "Z6"}},
    {"11006", WaBeforeWb, kSpecialCandidate, {"", "Wa"}},
    {"11006", WbAfterWa, kSpecialCandidate, {"", "WbWa"}},
    {"11007", MoAcrossComma, kSpecialCandidate, {"", "Mo"}},
    {"11009", CounterAfterNumber, kSpecialCandidate, {"", "Ct"}},
    {"11010", NounParticleVerb, kSpecialCandidate, {"", "", "", true}},
    {"11015", OnlyOn, kSpecialCandidate, {"", "On"}},
    {"11020", Z7AfterNumber, kSpecialCandidate, {"1**", "", "", false, "", "Z7"}},
    {"11030", OnEnumeration, kSpecialCandidate, {"", "On"}},
    {"12000", OnAcrossDot, kSpecialCandidate, {"1**", "On"}},
    {"13121", DirectionBeforeCity, kSpecialCandidate, {"", "", "", true}},
    {"13500", CityBeforeSuffix, kSpecialCandidate, {"13*"}},
    {"14000", OnBeforeOn, kSpecialCandidate, {"1**", "On"}},
    {"14001", OnAfterOn, kSpecialCandidate, {"1**", "On"}},
    {"14100", OnAfterMk, kSpecialCandidate, {"", "On"}},
    {"14200", NamesAroundParticle, kSpecialCandidate, {"13*", "", "", true}},
    {"22101", PleaseAfterNoun, kSpecialCandidate, {"", "", "", false, "", "", "해 주세요"}},
    {"22201", Z0AfterComma, kSpecialCandidate, {"", "Z0"}},
    {"31", ZnBeforeEnding590, kSpecialCandidate, {"", "Zn"}},
    {"41", Suru, kSpecialCandidate, {"", "", "する|もら"}, true},
    {"42", Itasu, kSpecialCandidate, {"", "", "いた|致|あ"}, true},
    {"43", Ageru, kSpecialCandidate, {"", "", "あが|上が|あげ|上げ"}, true},
    {"44", Iru, kSpecialCandidate, {"", "", "い|お|おり"}, true},
    {"45", Komu, kSpecialCandidate, {"", "", "込"}, true},
    {"46", Kudasaru, kSpecialCandidate, {"", "", "くださ"}, true},
    {"47", OmouAfterTai, kSpecialCandidate, {"", "", "思|思ってい"}, true},
    {"48", Omou, kSpecialCandidate, {"", "", "思|思ってい|思ってお"}, true},
    {"44990", AgreesWithNoun, kSpecialCandidate, {"", "", "", true}},
    {"44997", AgreesWithNounParticle, kSpecialCandidate, {"", "", "", true}},
    {"44998", AgreesWithNounParticleAdverb, kSpecialCandidate, {"", "", "", true}},
    {"45200", SeoBeforeDs, kSpecialEnding, {"", "", "", false, "57*"}},
    {"45501", GoAfterFrequency, kSpecialEnding, {"4**", "Dx", "", false, "57*"}, true},
    {"45502", DxBeforeVerb, kSpecialEnding, {"", "Dx", "", false, "57*"}},
    {"45515", GoBeforeDa, kSpecialEnding, {"", "", "", false, "571"}},
    {"45516", GaAfterGi, kSpecialEnding, {"", "Ga"}},
    {"49980", SeoBeforeVerb, kSpecialEnding, {"", "", "", false, "57*"}},
    {"49991", ConnectiveEnding, kSpecialEnding, {"", "", "", false, "57*"}},
    {"71001", AdjectivePair, kSpecialCandidate, {"7**"}},
    {"81001", AdjectivalNounPair, kSpecialCandidate, {"8**"}},
};

int SpecialRuleNumber(const SpecialRuleRecord& record) { return std::atoi(record.code + 1); }

namespace {

// Whether a record is tried in the pass: a kind-1 record only in its pass (1-999 with the
// override switch set, 1001-4999 with it clear), a kind-0 record in either.
bool InPass(const SpecialRuleRecord& rec, bool override) {
  if (rec.kind != kSpecialCandidate) return true;
  const int n = SpecialRuleNumber(rec);
  return override ? (n > 0 && n < 1000) : (n > 1000 && n < 5000);
}

SpecialRuleKeyBits KeysWithRules() {
  SpecialRuleKeyBits keys;
  for (const SpecialRuleRecord& rec : SpecialRuleTable) {
    const int key = rec.code[0] - '0';
    if (key < 0 || key > 9 || (rec.kind != kSpecialEnding && rec.kind != kSpecialCandidate)) continue;
    for (const bool override : {false, true}) {
      if (!InPass(rec, override)) continue;
      const auto slot = static_cast<std::size_t>(rec.kind * 2 + (override ? 1 : 0));
      keys.tried[slot] |= static_cast<std::uint16_t>(1u << key);
      if (rec.acts) keys.acting[slot] |= static_cast<std::uint16_t>(1u << key);
    }
  }
  return keys;
}

}  // namespace

const SpecialRuleKeyBits SpecialRuleKeys = KeysWithRules();

namespace {

// The rules a call may try, by kind, key digit and override switch, in table order, each with
// its gate: worked out once, since the selection pass asks for every candidate of every word.
struct GatedRule {
  SpecialRuleFn rule;
  SpecialRuleGate gate;
  bool gated = false;                 // the gate asks anything
  std::vector<std::string> surfaces;  // its surfaces in Shift_JIS
  std::string korean;                 // its Korean literal in KS X 1001
};

GatedRule Gated(const SpecialRuleRecord& rec) {
  GatedRule g{rec.rule, rec.gate};
  const SpecialRuleGate& gate = rec.gate;
  g.gated = !gate.ownClass.empty() || !gate.ownFeatures.empty() || !gate.ownSurfaces.empty() || gate.ownMeaning ||
            !gate.ownEndingClass.empty() || !gate.ownAlignedFeatures.empty() || !gate.ownKorean.empty();
  if (!gate.ownKorean.empty()) g.korean = Ks(gate.ownKorean);
  for (std::size_t at = 0; at < gate.ownSurfaces.size();) {
    const std::size_t bar = std::min(gate.ownSurfaces.find('|', at), gate.ownSurfaces.size());
    g.surfaces.push_back(Sjis(gate.ownSurfaces.substr(at, bar - at)));
    at = bar + 1;
  }
  return g;
}

// The rules of one kind, key and pass with their gates folded into bit sets, one bit per rule
// in table order: each of the candidate's own facts that some gate asks (its meaning, each
// feature code, each class, each text) is found once and strikes out every rule whose gate it
// fails, and only the ending's class is left to test rule by rule.
class RuleList {
 public:
  // A bit for every rule of the table: a list never holds more.
  static_assert(kSpecialRuleCount <= 64);

  void Add(const GatedRule& g) {
    const std::uint64_t bit = std::uint64_t{1} << rules_.size();
    const SpecialRuleGate& gate = g.gate;
    rules_.push_back(g);
    all_ |= bit;
    if (gate.ownMeaning) meaning_ |= bit;
    if (!gate.ownEndingClass.empty()) endingRules_ |= bit;
    if (!gate.ownClass.empty()) Group(classes_, gate.ownClass) |= bit;
    if (!gate.ownAlignedFeatures.empty()) Group(alignedFeatures_, gate.ownAlignedFeatures) |= bit;
    if (!gate.ownFeatures.empty()) featureRules_.rules |= bit;
    for (std::size_t i = 0; i + 2 <= gate.ownFeatures.size(); i += 2) featureRules_.Add(gate.ownFeatures.substr(i, 2), bit);
    if (!g.surfaces.empty()) surfaceRules_.rules |= bit;
    for (const std::string& s : g.surfaces) {
      Group(surfaceRules_.texts, s) |= bit;
      surfaceRules_.bits |= TextBit(s);
    }
    if (!g.korean.empty()) Group(koreanRules_, g.korean) |= bit;
  }
  bool empty() const { return rules_.empty(); }

  int Match(SpecialRuleCursors& cursors, TWordNode* word) const {
    std::uint64_t standing = all_;
    // The surface is the word's, whatever the candidate: a list whose rules all ask a surface
    // the word does not show is done with before the candidate is read.
    const bool present = word->Candidates() != nullptr && word->CurrentCandidate() >= 0;
    if (present) {
      const std::string& surface = word->GetSurface();
      if ((surfaceRules_.bits & TextBit(surface)) == 0) {
        standing &= ~surfaceRules_.rules;  // a surface none of the texts can be
      } else {
        standing &= surfaceRules_.Admitted(standing, [&](std::string_view s) { return s == surface; });
      }
      if (standing == 0) return 0;
    }
    OwnCandidate own(word);
    struct Keep {
      SpecialRuleCursors& cursors;
      ~Keep() { cursors.own = nullptr; }
    } keep{cursors};
    cursors.own = &own;
    if (present) {
      if (!own.HasMeaning()) standing &= ~meaning_;
      if ((standing & featureRules_.rules) != 0) {
        std::uint64_t named = 0;
        // Features that hold no pair of letters of any code leave none of these rules standing.
        const bool mayName = featureRules_.anyPlace || own.MayHoldAny(featureRules_.bits);
        for (const FeatureBits& f : featureRules_.codes) {
          if (!mayName) break;
          if ((standing & f.rules & ~named) != 0 && (own.MayHoldAny(f.bit) || f.place) && own.HasFeature(f.code))
            named |= f.rules;
        }
        standing &= ~featureRules_.rules | named;
      }
      for (const TextBits& c : classes_) {
        if ((standing & c.rules) != 0 && !own.IsClass(c.text)) standing &= ~c.rules;
      }
      for (const TextBits& f : alignedFeatures_) {
        if ((standing & f.rules) != 0 && !own.AnyFeatureIn(f.text)) standing &= ~f.rules;
      }
      for (const TextBits& k : koreanRules_) {
        if ((standing & k.rules) != 0 && !MatchLiteral(own.korean, k.text)) standing &= ~k.rules;
      }
    }
    for (; standing != 0; standing &= standing - 1) {
      const auto i = static_cast<std::size_t>(std::countr_zero(standing));
      const GatedRule& r = rules_[i];
      if (own.present && (endingRules_ >> i & 1) != 0 && !own.PassesEndingTest(r.gate)) continue;
      if (r.rule(cursors, word)) return 1;
    }
    return 0;
  }

 private:
  // The rules whose gate asks a text.
  struct TextBits {
    std::string text;
    std::uint64_t rules;
  };
  // Rules whose gate asks for one of several texts: those of `rules` that name no text the
  // candidate shows are struck out.
  struct AnyOf {
    std::uint64_t rules = 0;
    std::vector<TextBits> texts;
    std::uint64_t bits = 0;  // TextBit of each text
    template <typename Shows>
    std::uint64_t Admitted(std::uint64_t standing, Shows shows) const {
      if ((standing & rules) == 0) return ~std::uint64_t{0};
      std::uint64_t named = 0;
      for (const TextBits& t : texts) {
        if ((standing & t.rules & ~named) != 0 && shows(t.text)) named |= t.rules;
      }
      return ~rules | named;
    }
  };
  // The rules whose gate asks a feature code, with the code's bit among a candidate's pairs of
  // letters (a place feature is told by the word's place, not by its letters).
  struct FeatureBits {
    std::string code;
    std::uint64_t bit;
    bool place;
    std::uint64_t rules;
  };
  struct FeatureRules {
    std::uint64_t rules = 0;
    std::vector<FeatureBits> codes;
    std::uint64_t bits = 0;  // the bits of all the codes
    bool anyPlace = false;   // a code among them is a place feature
    void Add(std::string_view code, std::uint64_t rule) {
      bits |= OwnCandidate::PairBit(code[0], code[1]);
      anyPlace = anyPlace || IsPlaceFeature(code);
      for (FeatureBits& f : codes) {
        if (f.code == code) {
          f.rules |= rule;
          return;
        }
      }
      codes.push_back({std::string(code), OwnCandidate::PairBit(code[0], code[1]), IsPlaceFeature(code), rule});
    }
  };
  // A bit per text by its length and first two bytes, so that most surfaces that are none of
  // the texts are told without a comparison.
  static std::uint64_t TextBit(std::string_view s) {
    const unsigned a = s.empty() ? 0u : static_cast<unsigned char>(s[0]);
    const unsigned b = s.size() < 2 ? 0u : static_cast<unsigned char>(s[1]);
    return std::uint64_t{1} << ((s.size() * 7u + a * 31u + b) & 63u);
  }
  static std::uint64_t& Group(std::vector<TextBits>& groups, std::string_view text) {
    for (TextBits& t : groups) {
      if (t.text == text) return t.rules;
    }
    groups.push_back({std::string(text), 0});
    return groups.back().rules;
  }

  std::vector<GatedRule> rules_;
  std::uint64_t all_ = 0;
  std::uint64_t meaning_ = 0;      // rules that need a meaning code of the word's own
  std::uint64_t endingRules_ = 0;  // rules that test the ending under test
  FeatureRules featureRules_;
  AnyOf surfaceRules_;
  std::vector<TextBits> classes_;
  std::vector<TextBits> alignedFeatures_;
  std::vector<TextBits> koreanRules_;
};

class SpecialRuleIndex {
 public:
  SpecialRuleIndex() {
    for (const SpecialRuleRecord& rec : SpecialRuleTable) {
      const int key = rec.code[0] - '0';
      if (key < 0 || key >= kKeys || (rec.kind != kSpecialEnding && rec.kind != kSpecialCandidate)) continue;
      for (const bool override : {false, true}) {
        if (InPass(rec, override)) rules_[Slot(rec.kind, key, override)].Add(Gated(rec));
      }
    }
  }
  // Empty for a key that is no digit.
  const RuleList& Rules(int kind, char key, bool override) const {
    static const RuleList none;
    const int k = key - '0';
    if (k < 0 || k >= kKeys || (kind != kSpecialEnding && kind != kSpecialCandidate)) return none;
    return rules_[Slot(kind, k, override)];
  }

 private:
  static constexpr int kKeys = 10;
  static std::size_t Slot(int kind, int key, bool override) {
    return static_cast<std::size_t>((kind * kKeys + key) * 2 + (override ? 1 : 0));
  }
  std::array<RuleList, 2 * kKeys * 2> rules_;
};

}  // namespace

int MatchSpecialRule(SpecialRuleCursors& cursors, TWordNode* word, int kind, char key, bool override) {
  static const SpecialRuleIndex index;
  const RuleList& rules = index.Rules(kind, key, override);
  if (rules.empty()) return 0;
  return rules.Match(cursors, word);
}

}  // namespace j2k
