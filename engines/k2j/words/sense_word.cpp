// TSenseWord: the head word of a segment and its dictionary senses.
#include "engines/k2j/words/sense_word.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "engines/common/literal.h"
#include "engines/k2j/words/rule_phase.h"

TSenseWord::TSenseWord(const TSenseWord& other)
    : TWord(other), Compound(other.Compound), SenseIndex(other.SenseIndex) {
  const std::size_t n = other.SenseCount();
  if (n > 1) {
    Marks.many = new SenseMarks[n];
    std::copy_n(other.Marks.many, n, Marks.many);
  } else {
    Marks.one = other.Marks.one;
  }
  Senses = other.Senses;
  SenseTotal.n = other.SenseTotal.n;
  if (Senses != nullptr) Senses->users.fetch_add(1, std::memory_order_relaxed);
}

TSenseWord& TSenseWord::operator=(const TSenseWord& other) {
  if (this == &other) return *this;
  TSenseWord copy(other);
  TWord::operator=(copy);
  DropSenses();
  Senses = copy.Senses;
  SenseTotal.n = copy.SenseTotal.n;
  Marks = copy.Marks;
  copy.Senses = nullptr;  // the marks went with the senses
  copy.SenseTotal.n = 0;
  Compound = copy.Compound;
  SenseIndex = copy.SenseIndex;
  return *this;
}

// Every word of a sentence goes at its end, most of them sense words: the word is going, so
// only what it holds is let go (DropSenses also leaves the word without senses).
TSenseWord::~TSenseWord() {
  if (SenseCount() > 1) delete[] Marks.many;
  if (Senses != nullptr && Senses->users.fetch_sub(1, std::memory_order_acq_rel) == 1)
    delete Senses;
}

void TSenseWord::DropSenses() noexcept {
  if (SenseCount() > 1) delete[] Marks.many;
  Marks.one = SenseMarks{};
  if (Senses != nullptr && Senses->users.fetch_sub(1, std::memory_order_acq_rel) == 1)
    delete Senses;
  Senses = nullptr;
  SenseTotal.n = 0;
}

void TSenseWord::Init() {
  TWord::Init();
  Compound = 0;
  SenseIndex = -1;
}

void TSenseWord::InitWaight() {
  W = 0;
  SenseMarks* marks = MarksData();
  for (std::size_t i = 0; i < SenseCount(); ++i) marks[i].W = 0;
}

void TSenseWord::AddSense(const TWord& word) {
  const std::size_t n = SenseCount();
  const SenseMarks* marks = MarksData();
  const std::size_t at = static_cast<std::size_t>(
      std::find_if(marks, marks + n, [&](const SenseMarks& m) { return m.W < word.GetW(); }) -
      marks);
  const SenseMarks added{word.GetW(), word.GetPoint(), word.GetTotPoint()};
  std::unique_ptr<SenseMarks[]> grown;
  if (n >= 1) {
    grown = std::make_unique<SenseMarks[]>(n + 1);
    std::copy_n(marks, at, grown.get());
    grown[at] = added;
    std::copy(marks + at, marks + n, grown.get() + at + 1);
  }
  // The senses grow in a copy of this word's own when another word holds them.
  std::unique_ptr<SharedSenses> own;
  if (Senses == nullptr) {
    own = std::make_unique<SharedSenses>();
  } else if (Senses->users.load(std::memory_order_acquire) > 1) {
    own = std::make_unique<SharedSenses>();
    own->words = Senses->words;
  }
  TWordArray& words = own != nullptr ? own->words : Senses->words;
  words.insert(words.begin() + static_cast<std::ptrdiff_t>(at), word);
  // Nothing can fail from here on.
  if (n > 1) delete[] Marks.many;
  if (n == 0) {
    Marks.one = added;
  } else {
    Marks.many = grown.release();
  }
  if (own != nullptr) {
    if (Senses != nullptr && Senses->users.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete Senses;  // the others let go of it meanwhile
    Senses = own.release();
  }
  SenseTotal.n = static_cast<std::int32_t>(n + 1);
}

void TSenseWord::SetSensesInOrder(TWordArray words) {
  const std::size_t n = words.size();
  if (n == 0) return;
  auto own = std::make_unique<SharedSenses>();
  own->words = std::move(words);
  // Nothing can fail from here on.
  SenseMarks* marks = n > 1 ? (Marks.many = new SenseMarks[n]) : &Marks.one;
  for (std::size_t k = 0; k < n; ++k) {
    const TWord& w = own->words[k];
    marks[k] = SenseMarks{w.GetW(), w.GetPoint(), w.GetTotPoint()};
  }
  Senses = own.release();
  SenseTotal.n = static_cast<std::int32_t>(n);
}

void TSenseWord::AdoptSense(std::size_t i) {
  TWord::SetAll(Senses->words[i]);
  const SenseMarks& marks = MarksData()[i];
  W = marks.W;
  Point = marks.Point;
  TotPoint = marks.TotPoint;
}

void TSenseWord::SetAll(const TWord& from) {
  if (SenseCount() > 0) {
    const TWord* first = Senses->words.data();
    const std::less<const TWord*> before;
    if (!before(&from, first) && before(&from, first + SenseCount())) {
      AdoptSense(static_cast<std::size_t>(&from - first));
      return;
    }
  }
  TWord::SetAll(from);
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
  // The plain word's test of the field on the word itself (a D, M or G test that holds sets
  // its W to 0; a P test marks nothing, so it is the tag match).
  auto own = [&] {
    if constexpr (field == Field::D) {
      return TWord::EqualD(pattern) != 0;
    } else if constexpr (field == Field::P) {
      return TWord::MatchTag(P, pattern);
    } else if constexpr (field == Field::M) {
      return TWord::EqualM(pattern) != 0;
    } else {
      return TWord::EqualG(pattern) != 0;
    }
  };
  // The same test of a sense: what it would mark is marked in this word's marks of it.
  auto matches = [&](const TWord& w) {
    if constexpr (field == Field::D) {
      return TWord::MatchAffixed(w.GetD(), pattern);
    } else if constexpr (field == Field::P) {
      return TWord::MatchTag(w.GetP(), pattern);
    } else if constexpr (field == Field::M) {
      return w.MatchesM(pattern);
    } else {
      return w.MatchesG(pattern);
    }
  };

  const int t = ++TotPoint;
  if (JuckYuck != 0 || SenseCount() == 0) {
    if (own()) {
      if constexpr (field == Field::D || field == Field::P) ++Point;
      return 1;
    }
    TotPoint = 0;
    return 0;
  }

  bool passed = false;
  const TWordArray& senses = Senses->words;
  SenseMarks* const all = MarksData();
  for (std::size_t i = 0; i < senses.size(); ++i) {
    SenseMarks& marks = all[i];
    if (t <= marks.Point) marks.Point = 0;  // a stale mark from an earlier streak
    const bool match = matches(senses[i]);
    if constexpr (field != Field::P) {
      if (match) marks.W = 0;
    }
    if (match && (RulePhase == 0 || marks.Point == t - 1)) {
      marks.TotPoint = t;
      marks.Point = t;
      if (!passed) {
        passed = true;
        const int index = static_cast<int>(i);
        if (RulePhase == 1 && Point != index) {
          AdoptSense(i);
          Point = index;
        }
      }
    } else {
      marks.Point = 0;
    }
  }
  if (passed) return 1;
  TotPoint = 0;
  return 0;
}

std::span<const TWord> TSenseWord::TestedReadings() const {
  if (JuckYuck != 0 || SenseCount() == 0) return TWord::TestedReadings();
  return Senses->words;
}

void TSenseWord::AfterFailedTest() {
  TotPoint = 0;
  if (JuckYuck != 0) return;
  SenseMarks* marks = MarksData();
  for (std::size_t i = 0; i < SenseCount(); ++i) marks[i].Point = 0;
}

int TSenseWord::EqualD(std::string_view pattern) { return StreakTest<Field::D>(pattern); }
int TSenseWord::EqualP(std::string_view pattern) { return StreakTest<Field::P>(pattern); }
int TSenseWord::EqualM(std::string_view pattern) { return StreakTest<Field::M>(pattern); }
int TSenseWord::EqualG(std::string_view pattern) { return StreakTest<Field::G>(pattern); }

int TSenseWord::GetMatchNum(int& value) {
  int best = -1;
  value = 0;
  const SenseMarks* marks = MarksData();
  for (std::size_t i = 0; i < SenseCount(); ++i) {
    const int w = marks[i].W;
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
  AdoptSense(static_cast<std::size_t>(best));
  return 1;
}

int TSenseWord::GetT(int& position) {
  const int count = GetSenseCount();
  for (int i = std::max(position, 0); position >= 0 && i < count; ++i) {
    const TWord& sense = GetSense(i);
    if (sense.CarriesRule()) {
      position = i + 1;
      return sense.GetRuleNumber();
    }
  }
  position = -1;
  return SenseCount() == 0 ? RuleNumber : 0;
}

int TSenseWord::IsT() {
  if (CarriesRule()) return 1;
  for (int i = 0; i < GetSenseCount(); ++i) {
    if (GetSense(i).CarriesRule()) return 1;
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
  if (n >= 1 && n < GetSenseCount()) return GetSense(n).GetD();
  return Get_DDD();
}
