// TSenseWord: the head word of a segment and its dictionary senses.
#include "engines/k2j/words/sense_word.h"

#include <algorithm>

#include "engines/k2j/words/literal.h"
#include "engines/k2j/words/rule_phase.h"

TSenseWord::~TSenseWord() { Senses.clear(); }

void TSenseWord::Init() {
  TWord::Init();
  Compound = 0;
  SenseIndex = -1;
}

void TSenseWord::InitWaight() {
  W = 0;
  for (TWord& sense : Senses) sense.InitWaight();
}

void TSenseWord::AddSense(const TWord& word) {
  auto at = std::find_if(Senses.begin(), Senses.end(),
                         [&](const TWord& s) { return s.GetW() < word.GetW(); });
  Senses.insert(at, word);
}

template <TSenseWord::Field field>
int TSenseWord::StreakTest(std::string_view pattern) {
  // Adopting a sense below rewrites this word's texts: a pattern that is one of them is read
  // from a copy.
  const char* at = pattern.data();
  if (at == S.data() || at == D.data() || at == P.data() || at == M.data() || at == G.data()) {
    const std::string copy(pattern);
    return StreakTest<field>(copy);
  }
  // The plain word's test of the field (a P test marks nothing, so it is the tag match).
  auto compare = [&](TWord& w) {
    if constexpr (field == Field::D) {
      return w.TWord::EqualD(pattern) != 0;
    } else if constexpr (field == Field::P) {
      return TWord::MatchTag(w.GetP(), pattern);
    } else if constexpr (field == Field::M) {
      return w.TWord::EqualM(pattern) != 0;
    } else {
      return w.TWord::EqualG(pattern) != 0;
    }
  };

  const int t = ++TotPoint;
  if (JuckYuck != 0 || Senses.empty()) {
    if (compare(*this)) {
      if constexpr (field == Field::D || field == Field::P) ++Point;
      return 1;
    }
    TotPoint = 0;
    return 0;
  }

  bool passed = false;
  for (std::size_t i = 0; i < Senses.size(); ++i) {
    TWord& sense = Senses[i];
    if (t <= sense.GetPoint()) sense.SetPoint(0);  // a stale mark from an earlier streak
    const bool match = compare(sense) != 0;
    if (match && (RulePhase == 0 || sense.GetPoint() == t - 1)) {
      sense.SetTotPoint(t);
      sense.SetPoint(t);
      if (!passed) {
        passed = true;
        const int index = static_cast<int>(i);
        if (RulePhase == 1 && Point != index) {
          SetAll(sense);
          Point = index;
        }
      }
    } else {
      sense.SetPoint(0);
    }
  }
  if (passed) return 1;
  TotPoint = 0;
  return 0;
}

std::span<const TWord> TSenseWord::TestedReadings() const {
  if (JuckYuck != 0 || Senses.empty()) return TWord::TestedReadings();
  return Senses;
}

void TSenseWord::AfterFailedTest() {
  TotPoint = 0;
  if (JuckYuck != 0) return;
  for (TWord& sense : Senses) sense.SetPoint(0);
}

int TSenseWord::EqualD(std::string_view pattern) { return StreakTest<Field::D>(pattern); }
int TSenseWord::EqualP(std::string_view pattern) { return StreakTest<Field::P>(pattern); }
int TSenseWord::EqualM(std::string_view pattern) { return StreakTest<Field::M>(pattern); }
int TSenseWord::EqualG(std::string_view pattern) { return StreakTest<Field::G>(pattern); }

int TSenseWord::GetMatchNum(int& value) {
  int best = -1;
  value = 0;
  for (std::size_t i = 0; i < Senses.size(); ++i) {
    const int w = Senses[i].GetW();
    if (w > 0 && w > value) {
      value = w;
      best = static_cast<int>(i);
    }
  }
  return best;
}

int TSenseWord::PopUpMaxValue() {
  int value = 0;
  const int best = GetMatchNum(value);
  if (best < 1) return 0;
  SetAll(Senses[static_cast<std::size_t>(best)]);
  return 1;
}

int TSenseWord::GetT(int& position) {
  const int count = static_cast<int>(Senses.size());
  for (int i = std::max(position, 0); position >= 0 && i < count; ++i) {
    if (Senses[static_cast<std::size_t>(i)].IsT()) {
      position = i + 1;
      return Senses[static_cast<std::size_t>(i)].GetRuleNumber();
    }
  }
  position = -1;
  return Senses.empty() ? RuleNumber : 0;
}

int TSenseWord::IsT() {
  if (TWord::IsT()) return 1;
  for (TWord& sense : Senses) {
    if (sense.IsT()) return 1;
  }
  return 0;
}

std::string TSenseWord::Get_PPP() {
  static const std::string kAdverb = k2j::Ks("부사");
  static const std::string kCompoundNoun = k2j::Ks("복합명사");
  static const std::string kNoun = k2j::Ks("명사");
  if (P.compare(0, 2, "KC") == 0) return kAdverb;
  if (P.compare(0, 2, "KA") == 0 && Compound != 0) return kCompoundNoun;
  return kNoun;
}

std::string TSenseWord::Get_NounDDD(int n) {
  if (n >= 1 && n < static_cast<int>(Senses.size())) {
    return Senses[static_cast<std::size_t>(n)].GetD();
  }
  return Get_DDD();
}
