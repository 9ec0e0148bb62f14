// Tests of the word node: field comparisons, semantic-code hierarchy and weights.
#include "engines/k2j/words/word.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engines/common/literal.h"
#include "engines/common/semantic_codes.h"
#include "engines/k2j/words/rule_words.h"
#include "platform/message_box.h"

namespace {

using k2j::Ks;
using k2j::Sjis;

// Records every message box instead of showing it.
class MessageRecorder {
 public:
  MessageRecorder() {
    previous_ = plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
      texts.push_back(r.text);
      return plat::IDOK;
    });
  }
  ~MessageRecorder() { plat::SetMessageBoxHook(previous_); }
  std::vector<std::string> texts;

 private:
  plat::MessageBoxHook previous_;
};

struct WordSpec {
  std::string s, d, p, m, g, f;
};

TWord MakeWord(const WordSpec& w) {
  TWord word;
  word.SetS(w.s);
  word.SetD(w.d);
  word.SetP(w.p);
  word.SetM(w.m);
  word.SetG(w.g);
  word.SetF(w.f);
  return word;
}

struct CompCase {
  const char* name;
  WordSpec word;
  int op;
  int field;
  std::string pattern;
  int expected;
};

class DoCompTable : public ::testing::TestWithParam<CompCase> {};

TEST_P(DoCompTable, GivesExpectedResult) {
  const CompCase& c = GetParam();
  TWord word = MakeWord(c.word);
  EXPECT_EQ(word.DoComp(c.op, c.field, c.pattern), c.expected) << c.name;
}

const WordSpec kNoun{Ks("학교대"), Sjis("学校"), "KA10", "VAm", "KACaKAJ2", "x"};
const WordSpec kVerb{Ks("하"), Sjis("する"), "KD10", "QAA", "", ""};
const WordSpec kEmpty{"", "", "", "", "", ""};

INSTANTIATE_TEST_SUITE_P(
    Fields, DoCompTable,
    ::testing::Values(
        // S: exact, F contains, L begins, R ends; prefixes only from two bytes on.
        CompCase{"S exact", kNoun, 0, 1, Ks("학교대"), 1},
        CompCase{"S exact differs", kNoun, 0, 1, Ks("학교"), 0},
        CompCase{"S ends with", kNoun, 0, 1, "R" + Ks("대"), 1},
        CompCase{"S ends with other", kNoun, 0, 1, "R" + Ks("해"), 0},
        CompCase{"S begins with", kNoun, 0, 1, "L" + Ks("학"), 1},
        CompCase{"S contains", kNoun, 0, 1, "F" + Ks("교"), 1},
        CompCase{"S contains not", kNoun, 0, 1, "F" + Ks("집"), 0},
        CompCase{"S lone R exact", WordSpec{"R", "", "", "", "", ""}, 0, 1, "R", 1},
        CompCase{"S lone R is not a suffix", kNoun, 0, 1, "R", 0},
        CompCase{"S suffix longer than field", kVerb, 0, 1, "R" + Ks("하하"), 0},
        CompCase{"S prefix letter read whatever follows", WordSpec{"IFA", "", "", "", "", ""}, 0,
                 1, "FIFA", 1},
        CompCase{"S not equal", kNoun, 1, 1, "R" + Ks("대"), 0},
        // D: same prefixes; the empty pattern.
        CompCase{"D exact", kNoun, 0, 2, Sjis("学校"), 1},
        CompCase{"D ends with", kVerb, 0, 2, "R" + Sjis("する"), 1},
        CompCase{"D empty pattern on non-empty D", kNoun, 0, 2, "", 0},
        CompCase{"D not-equal empty on non-empty D", kNoun, 1, 2, "", 1},
        CompCase{"D empty pattern on empty D", kEmpty, 0, 2, "", 1},
        CompCase{"D not-equal empty on empty D", kEmpty, 1, 2, "", 0},
        // P: '*' compares over the shorter length; without '*' exact.
        CompCase{"P wildcard", kNoun, 0, 3, "KA**", 1},
        CompCase{"P wildcard other class", kNoun, 0, 3, "KJ**", 0},
        CompCase{"P KJ** on two-letter tag", WordSpec{"", "", "KJ", "", "", ""}, 0, 3, "KJ**", 1},
        CompCase{"P KJ** on empty tag", kEmpty, 0, 3, "KJ**", 1},
        CompCase{"P exact on shorter tag", WordSpec{"", "", "KA1", "", "", ""}, 0, 3, "KA10", 0},
        CompCase{"P KC on KC", WordSpec{"", "", "KC", "", "", ""}, 0, 3, "KC", 1},
        CompCase{"P KC on KC10", WordSpec{"", "", "KC10", "", "", ""}, 0, 3, "KC", 0},
        CompCase{"P middle wildcard", kVerb, 0, 3, "K*10", 1},
        CompCase{"P not equal wildcard", kVerb, 1, 3, "KA**", 1},
        // M: through the code list and the hierarchy.
        CompCase{"M own code", kNoun, 0, 4, "VAm", 1},
        CompCase{"M child pattern on parent code", kNoun, 0, 4, "QAA", 1},
        CompCase{"M parent pattern on child code, noun", WordSpec{"", "", "KA10", "QAA", "", ""}, 0,
                 4, "VAm", 1},
        CompCase{"M parent pattern on child code, verb", kVerb, 0, 4, "VAm", 0},
        CompCase{"M mark XXX is no code", WordSpec{"", "", "KA10", "XXX", "", ""}, 0, 4, "XXX", 0},
        CompCase{"M code outside the list", kNoun, 0, 4, "UFl", 0},
        CompCase{"M not-equal code outside the list", kNoun, 1, 4, "UFl", 1},
        CompCase{"M tag is no code", WordSpec{"", "", "KA10", "KAC", "", ""}, 0, 4, "KACa", 0},
        CompCase{"M leading wildcard", kNoun, 0, 4, "*Am", 1},
        CompCase{"M leading wildcard other letters", kNoun, 0, 4, "*Pl", 0},
        CompCase{"M not equal", kNoun, 1, 4, "QAA", 0},
        // G: '*' per four-letter unit; without '*' anywhere.
        CompCase{"G whole unit", kNoun, 0, 5, "KACa", 1},
        CompCase{"G second unit", kNoun, 0, 5, "KAJ2", 1},
        CompCase{"G across two units", kNoun, 0, 5, "CaKA", 1},
        CompCase{"G wildcard", kNoun, 0, 5, "KAJ*", 1},
        CompCase{"G wildcard not at unit start", kNoun, 0, 5, "CaK*", 0},
        CompCase{"G wildcard on empty G", kEmpty, 0, 5, "KAJ*", 0},
        CompCase{"G wildcard past the end", WordSpec{"", "", "", "", "KAJ2", ""}, 0, 5, "KAJ2*", 0},
        CompCase{"G not equal", kNoun, 1, 5, "KACo", 1},
        // F: exact only.
        CompCase{"F exact", kNoun, 0, 6, "x", 1},
        CompCase{"F no prefixes", WordSpec{"", "", "", "", "", "Rx"}, 0, 6, "Rx", 1},
        CompCase{"F differs", kNoun, 0, 6, "y", 0}),
    [](const ::testing::TestParamInfo<CompCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

struct HierarchyCase {
  std::string pattern;
  std::string codes;
  std::string tag;
  int expected;
};

TEST(EqualM, FollowsTheHierarchy) {
  const HierarchyCase cases[] = {
      {"QHP", "VBl", "KD10", 1},   // parent
      {"QHP", "VPl", "KD10", 1},   // parent of a parent, and a parent itself
      {"QAM", "Wbg", "KD10", 1},   // two levels up: QAM -> VFd -> Wbg
      {"QAM", "Waa", "KD10", 0},   // another branch
      {"QMU", "UHr", "KC10", 1},
      {"VPl", "QHP", "KA10", 1},   // child, nouns only
      {"VPl", "QHP", "KC10", 0},
      {"VPl", "VBl", "KA10", 0},   // VBl is not listed among the children of VPl
      {"Waa", "QAA", "KA10", 0},   // children are searched one level only
      {"UQf", "QID", "KA10", 1},
      {"QID", "UQf", "KA10", 1},
      {"VHn", "UAq", "KA10", 0},   // UAq has VHn as parent, but VHn does not list it as child
      {"QNN", "QCT", "KA10", 1},   // a noun: the children of every ancestor (VPl) count
      {"QNN", "QCT", "KD10", 0},
      {"QNN", "QCTQNN", "KD10", 1},
      {"QNN", "QCTXXX", "KD10", 0},
  };
  for (const HierarchyCase& c : cases) {
    TWord w = MakeWord(WordSpec{"", "", c.tag, c.codes, "", ""});
    EXPECT_EQ(w.EqualM(c.pattern), c.expected) << c.pattern << " on " << c.codes << " " << c.tag;
  }
}

// Every code against every pattern code, walked here by the codes' letters: a word whose M is
// X matches pattern Y when X is Y or an ancestor of Y, or, for a noun, a child of one of them.
TEST(EqualM, EveryCodeAgainstEveryPatternFollowsTheHierarchy) {
  std::vector<std::string> names;
  for (const tav::SemanticNode& n : tav::kSemanticHierarchy) names.emplace_back(n.code, 3);
  auto find = [&](const char* code) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == std::string(code, 3)) return static_cast<int>(i);
    return -1;
  };
  // Y and its ancestors, and their children.
  auto reach = [&](int y, std::vector<bool>& up, std::vector<bool>& below) {
    std::vector<int> todo{y};
    while (!todo.empty()) {
      const int i = todo.back();
      todo.pop_back();
      if (i < 0 || up[static_cast<std::size_t>(i)]) continue;
      up[static_cast<std::size_t>(i)] = true;
      const tav::SemanticNode& n = tav::kSemanticHierarchy[i];
      for (int k = 0; k < tav::kMaxSemanticParents && n.parents[k][0]; ++k)
        todo.push_back(find(n.parents[k]));
      for (int k = 0; k < tav::kMaxSemanticChildren && n.children[k][0]; ++k) {
        const int c = find(n.children[k]);
        if (c >= 0) below[static_cast<std::size_t>(c)] = true;
      }
    }
  };
  int held = 0;
  for (std::size_t y = 0; y < names.size(); ++y) {
    std::vector<bool> up(names.size()), below(names.size());
    reach(static_cast<int>(y), up, below);
    for (std::size_t x = 0; x < names.size(); ++x) {
      for (const char* tag : {"KA10", "KD10"}) {
        const bool noun = tag[1] == 'A';
        const int expected = up[x] || (noun && below[x]) ? 1 : 0;
        TWord w = MakeWord(WordSpec{"", "", tag, "XXX" + names[x], "", ""});
        ASSERT_EQ(w.EqualM(names[y]), expected) << names[y] << " on " << names[x] << " " << tag;
        // The same with a wildcard first letter: the general search, at least as wide.
        if (expected) EXPECT_EQ(w.EqualM("*" + names[y].substr(1)), 1) << names[y];
        held += expected;
      }
    }
  }
  EXPECT_GT(held, 132 * 2);  // more than each code matching itself
  EXPECT_EQ(TWord().EqualM("ZZZ"), 0);
  TWord unknown = MakeWord(WordSpec{"", "", "KA10", "QCT", "", ""});
  EXPECT_EQ(unknown.EqualM("ZZZ"), 0);
  EXPECT_EQ(unknown.EqualM("Q*T"), 1);
}

// A word answers for a whole list of M patterns at once, and keeps the answers: a list asked
// of a word answers for its own texts and the codes and tag of that word, whatever was asked
// before. The lists here lie in one place in turn, as a list made on the stack does, and the
// second round reads what the first kept.
TEST(MatchesAnyM, AnswersForTheTextsCodesAndTagAskedWhateverCameBefore) {
  const char* patterns[] = {"QHP", "VPl", "QAM", "Waa", "QNN", "Q*T", "V**"};
  const char* codes[] = {"VBl", "QHP", "QCT", "QAA", "QCTQNN", "Wbg", "", "QC"};
  const char* tags[] = {"KA10", "KD10"};
  std::string_view held[2];
  int holding = 0, failing = 0;
  for (int round = 0; round < 2; ++round) {
    for (const char* pattern : patterns) {
      for (const char* code : codes) {
        for (const char* tag : tags) {
          held[0] = "ZZZ";
          held[1] = pattern;
          const rule_words::TextList list{std::span<const std::string_view>(held)};
          const TWord w = MakeWord(WordSpec{"", "", tag, code, "", ""});
          const bool expected = w.MatchesM("ZZZ") || w.MatchesM(pattern);
          EXPECT_EQ(w.MatchesAnyM(list.texts, list.contentKey), expected)
              << pattern << " on " << code << " " << tag << " round " << round;
          ++(expected ? holding : failing);
        }
      }
    }
  }
  // Both answers are among those kept.
  EXPECT_GT(holding, 10);
  EXPECT_GT(failing, 10);
}

TEST(Weight, TrueDMGComparisonsClearIt) {
  TWord w = MakeWord(kNoun);
  const struct {
    int field;
    std::string pattern;
    bool clears;
  } cases[] = {{1, Ks("학교대"), false}, {2, Sjis("学校"), true}, {3, "KA10", false},
               {4, "VAm", true},         {5, "KACa", true},     {6, "x", false},
               {2, "nope", false}};
  for (const auto& c : cases) {
    w.Inc_W();
    w.Inc_W();
    const int before = w.GetW();
    w.DoComp(0, c.field, c.pattern);
    EXPECT_EQ(w.GetW(), c.clears ? 0 : before) << "field " << c.field;
  }
  w.SetW(5);
  EXPECT_EQ(w.GetW(), 0);
}

TEST(DoComp, BadOperationsShowMessagesAndAreFalse) {
  MessageRecorder rec;
  TWord w = MakeWord(kNoun);
  EXPECT_EQ(w.DoComp(2, 1, Ks("학교대")), 0);
  EXPECT_EQ(w.DoComp(0, 7, "x"), 0);
  EXPECT_EQ(w.DoComp(1, 0, "x"), 0);
  EXPECT_EQ(w.Get_Value(9), "");
  EXPECT_EQ(w.SetField(0, "y"), 1);
  EXPECT_EQ(rec.texts, (std::vector<std::string>{"OpCode Error...", "Operand Error...",
                                                  "Operand Error...", "Operand Error...",
                                                  "Operand Error..."}));
  EXPECT_EQ(w.GetF(), "x");
}

TEST(SetField, NumbersGFourAndMFive) {
  TWord w;
  const char* values[] = {"s", "d", "p", "g", "m", "f"};
  for (int field = 1; field <= 6; ++field) {
    EXPECT_EQ(w.SetField(field, values[field - 1]), 1);
    EXPECT_EQ(w.Get_Value(field), values[field - 1]);
  }
  EXPECT_EQ(w.GetG(), "g");
  EXPECT_EQ(w.GetM(), "m");
  // DoComp reads field 4 as M.
  w.SetM("QCT");
  EXPECT_EQ(w.DoComp(0, 4, "QCT"), 1);
  EXPECT_EQ(w.DoComp(0, 5, "g"), 1);
}

TEST(Copies, SetAllKeepsLinksAssignmentCopiesThem) {
  TWord a, b, c;
  a.SetNextW(&b);
  b.SetPrevW(&a);
  TWord from = MakeWord(kNoun);
  from.SetRuleNumber(42);
  from.SetT("rule");
  from.SetPrevW(&c);
  b.SetAll(from);
  EXPECT_EQ(b.GetS(), from.GetS());
  EXPECT_EQ(b.GetRuleNumber(), 42);
  EXPECT_EQ(b.GetTText(), "rule");
  EXPECT_EQ(b.GetPrevW(), &a);
  TWord copy = from;
  EXPECT_EQ(copy.GetPrevW(), &c);
  copy.Init();
  EXPECT_EQ(copy.GetPrevW(), nullptr);
  EXPECT_EQ(copy.IsT(), 0);
  EXPECT_EQ(from.IsT(), 1);
}

TEST(Copies, FFollowsEveryCopyAndClearing) {
  const WordSpec withF{Ks("학교"), Sjis("学校"), "KA10", "", "", "x"};
  const TWord source = MakeWord(withF);
  TWord copy = source;
  copy.SetField(6, "y");
  EXPECT_EQ(source.GetF(), "x");
  EXPECT_EQ(copy.GetF(), "y");
  copy = source;
  EXPECT_EQ(copy.GetF(), "x");
  // Taking a reading without an F leaves none of the old one.
  WordSpec withoutF = kNoun;
  withoutF.f.clear();
  TWord target = MakeWord(withF);
  target.SetAll(MakeWord(withoutF));
  EXPECT_EQ(target.GetF(), "");
  EXPECT_EQ(target.DoComp(0, 6, ""), 1);
  EXPECT_EQ(target.DoComp(0, 6, "x"), 0);
  target.SetAll(source);
  EXPECT_EQ(target.DoCompLL(0, 6, &copy), 1);
  target.SetField(6, "");
  EXPECT_EQ(target.Get_Value(6), "");
  copy.Init();
  EXPECT_EQ(copy.GetF(), "");
}

TEST(Chain, WalksStopAtTheEnds) {
  TWord w[3];
  w[0].SetNextW(&w[1]);
  w[1].SetPrevW(&w[0]);
  w[1].SetNextW(&w[2]);
  w[2].SetPrevW(&w[1]);
  EXPECT_EQ(w[1].GetObjectA(-2), nullptr);
  EXPECT_EQ(w[1].GetObjectA(-1), &w[0]);
  EXPECT_EQ(w[0].GetObjectA(2), &w[2]);
  EXPECT_EQ(w[0].GetObjectA(3), nullptr);
  EXPECT_EQ(w[1].GetObjectA(0), &w[1]);
  EXPECT_EQ(w[2].GetFirstW(), &w[0]);
  EXPECT_EQ(w[0].GetLastW(), &w[2]);
  EXPECT_EQ(w[1].Get_PPP(), "+DONECARE");
  EXPECT_EQ(w[0].Get_PPP(), "DONCARE");
  int pos = 7;
  w[0].SetRuleNumber(3);
  EXPECT_EQ(w[0].GetT(pos), 3);
  EXPECT_EQ(pos, -1);
}

TEST(PredicateKind, ByTag) {
  const std::pair<const char*, int> cases[] = {
      {"KD10", 1}, {"KF10", 2}, {"KF20", 4}, {"KF", 2}, {"KA10", 0}, {"", 0}};
  for (const auto& [tag, kind] : cases) {
    TWord w;
    w.SetP(tag);
    EXPECT_EQ(w.GetPredicateKind(), kind) << tag;
  }
}

TEST(DoCompLL, SemanticUnitsOfTheOtherWord) {
  struct Case {
    WordSpec self;
    WordSpec other;
    int op;
    int field;
    int expected;
  } cases[] = {
      // Both nouns: units tested as they stand (VAm satisfies its child QAA through the
      // parent link).
      {{"", "", "KA10", "VAm", "", ""}, {"", "", "KA10", "QAA", "", ""}, 0, 4, 1},
      // A verb on one side: the first letter becomes '*' (QAA -> *AA).
      {{"", "", "KD10", "QAA", "", ""}, {"", "", "KA10", "XAA", "", ""}, 0, 4, 1},
      {{"", "", "KA10", "QAA", "", ""}, {"", "", "KA10", "XAA", "", ""}, 0, 4, 0},
      // "XXX" units are skipped for op 0.
      {{"", "", "KA10", "QCT", "", ""}, {"", "", "KA10", "XXXQCT", "", ""}, 0, 4, 1},
      {{"", "", "KA10", "QCT", "", ""}, {"", "", "KA10", "XXX", "", ""}, 0, 4, 0},
      // No whole unit: 0 for op 0, 1 for op 1.
      {{"", "", "KA10", "QCT", "", ""}, {"", "", "KA10", "QC", "", ""}, 0, 4, 0},
      {{"", "", "KA10", "QCT", "KACa", ""}, {"", "", "KA10", "", "", ""}, 1, 4, 1},
      // op 1 numbers G 4 and M 5.
      {{"", "", "KA10", "QCT", "KACa", ""}, {"", "", "KA10", "", "KAJ1KACa", ""}, 1, 4, 0},
      {{"", "", "KA10", "QCT", "KACa", ""}, {"", "", "KA10", "", "KAJ1", ""}, 1, 4, 1},
      {{"", "", "KA10", "QCT", "", ""}, {"", "", "KA10", "QAA", "", ""}, 1, 5, 1},
      {{"", "", "KA10", "QCT", "", ""}, {"", "", "KA10", "QCT", "", ""}, 1, 5, 0},
      {{"", "", "KA10", "", "KAJ1", ""}, {"", "", "KA10", "", "KACaKAJ1", ""}, 0, 5, 1},
      {{"a", "", "", "", "", ""}, {"a", "", "", "", "", ""}, 0, 1, 1},
      {{"a", "", "", "", "", ""}, {"a", "", "", "", "", ""}, 1, 1, 0},
  };
  for (const Case& c : cases) {
    TWord self = MakeWord(c.self);
    TWord other = MakeWord(c.other);
    EXPECT_EQ(self.DoCompLL(c.op, c.field, &other), c.expected)
        << c.self.m << c.self.g << " vs " << c.other.m << c.other.g << " op " << c.op
        << " field " << c.field;
  }
}

}  // namespace
