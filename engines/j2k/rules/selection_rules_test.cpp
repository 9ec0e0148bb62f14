// The selection-rule table and the generated code: dispatch by rule number, and the rules of
// testdata/sample.rules (generated into the Sample table) run on fixture sentences.
#include <gtest/gtest.h>

#include "engines/j2k/words/rule_table.h"
#include "engines/j2k/words/word_fixture.h"

namespace j2k {
extern SenseRuleFn SampleSenseRuleTable[kSenseRuleCount];
}

namespace {

using namespace j2k;
using fixture::Rec;
using fixture::WithEnding;
using fixture::Word;

int RunRule(int number, TWordNode* anchor) {
  return SenseRuleDispatcher(SampleSenseRuleTable).DispatchSenseRule(anchor, number);
}

TEST(SelectionRuleTable, DispatchAnswersZeroOutsideTheTableAndWithoutOne) {
  fixture::Sentence s(nullptr);
  s.Add(Word("花", {{"꽃"}}));
  for (int n : {-1, kSenseRuleCount, 1 << 20, 0}) EXPECT_EQ(RunRule(n, s[0]), 0) << n;
  for (int n : {-1, 0, 15}) EXPECT_EQ(SenseRuleDispatcher(nullptr).DispatchSenseRule(s[0], n), 0) << n;
}

TEST(GeneratedRules, SameRulesShareOneFunction) {
  EXPECT_EQ(SampleSenseRuleTable[0], &NoSenseRule);
  EXPECT_EQ(SampleSenseRuleTable[15], SampleSenseRuleTable[17]);
  EXPECT_EQ(SampleSenseRuleTable[15], SampleSenseRuleTable[18]);  // written over two lines
  EXPECT_EQ(SampleSenseRuleTable[15], SampleSenseRuleTable[19]);  // same as a same-as
  EXPECT_NE(SampleSenseRuleTable[15], SampleSenseRuleTable[16]);
  EXPECT_EQ(SampleSenseRuleTable[1], &NoSenseRule);
}

// The anchor's candidate is written before the ending action fails on a word that does not
// inflect: the rule answers 0 and the text stays.
TEST(GeneratedRules, FailingActionFailsTheClauseAndKeepsEarlierWrites) {
  fixture::Sentence s;
  s.Add(Word("じっと", {{"가만히"}, {"꼼짝"}}));
  s.Add(WithEnding(Word("いられ", {{"있", "I410"}}), "ません", {{"1지 않"}}));
  s[0]->SetCurrent(1, -1);
  EXPECT_EQ(RunRule(15, s[0]), 0);
  EXPECT_EQ(s[0]->GetKorean(1), Ks("가만히    "));
  EXPECT_EQ(s[0]->GetKorean(0), Ks("가만히"));

  fixture::Sentence t;
  t.Add(WithEnding(Word("じっと", {{"가만히"}}), "し", {{"1고"}}));
  t.Add(WithEnding(Word("いられ", {{"있", "I410"}}), "ませんでした", {{"1지 않았"}}));
  t[0]->SetCurrent(0, -1);
  EXPECT_EQ(RunRule(15, t[0]), 1);
  EXPECT_EQ(t[0]->GetEndingKorean(0), "");
}

TEST(GeneratedRules, ClausesAreTriedInOrderOverParentheses) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> next;  // surface, Korean of the words after
    int expected;
  } cases[] = {
      {{{"を", "을"}}, 0},                          // the class test fails
      {{{"」", "」"}}, 1},                           // second clause: begins with 」
      {{{"（", "("}, {"注", "주"}, {"）", ")"}, {"。", "."}}, 1},  // the stretch counts as nothing
      {{{"（", "("}, {"注", "주"}}, 0},              // unclosed: no word to the right
      {{}, 0},
  };
  for (const Case& c : cases) {
    fixture::Sentence s;
    s.Add(Word("本", {{"책"}}));
    for (auto [surface, korean] : c.next) s.Add(Word(surface, {{korean, "N600"}}));
    EXPECT_EQ(RunRule(16, s[0]), c.expected) << c.next.size();
  }
  fixture::Sentence p;
  p.Add(Word("本", {{"책"}}));
  p.Add(Word("を", {{"을", "J200"}}));
  EXPECT_EQ(RunRule(16, p[0]), 1);
}

TEST(GeneratedRules, ActionOnAnotherWordAndWordToWordForms) {
  fixture::Sentence s;
  s.Add(WithEnding(Word("書", {{"쓰", "I410"}}), "き", {{"1고", "I571"}, {"6서", "I572"}}));
  s.Add(Word("ます", {{"ㅂ니다", "N110", "", "", 0}}));
  s.Add(Word("ます", {{"ㅂ니다"}}));
  s[1]->SetCurrent(0, -1);
  EXPECT_EQ(RunRule(55, s[1]), 1);  // no ending selected: every enabled one is written
  EXPECT_EQ(s[0]->GetEndingKorean(0), Ks("1고"));
  EXPECT_EQ(s[0]->GetEndingKorean(1), Ks("1고"));
  EXPECT_EQ(RunRule(198, s[1]), 1);
  EXPECT_EQ(RunRule(198, s[2]), 0);
  EXPECT_EQ(RunRule(442, s[2]), 0);  // no next word: the negated test fails too
  EXPECT_EQ(RunRule(442, s[1]), 1);  // the next word is not が
  EXPECT_EQ(RunRule(2002, s[1]), 0);  // K:=K never holds
  EXPECT_EQ(s[1]->GetKorean(0), Ks("ㅂ니다"));
}

TEST(GeneratedRules, EndingCopyAndAlwaysClauses) {
  fixture::Sentence s;
  s.Add(WithEnding(Word("書", {{"쓰", "I410"}}), "いて", {{"6서"}, {"1고"}}));
  s.Add(WithEnding(Word("い", {{"있", "I410"}}), "る", {{"1다"}}));
  s[0]->SetEndingSelected(1);
  s[1]->SetCurrent(0, -1);
  EXPECT_EQ(RunRule(2001, s[1]), 1);
  EXPECT_EQ(s[1]->GetEndingKorean(0), Ks("1고"));
  EXPECT_EQ(RunRule(2001, s[0]), 0);  // no word to the left
  EXPECT_EQ(RunRule(2003, s[1]), 1);  // the always clause
  EXPECT_EQ(RunRule(3000, s[0]), 1);
}

TEST(GeneratedRules, BothEvaluatesItsTwoSides) {
  fixture::Sentence s;
  s.Add(Word("前", {{"앞"}, {"전"}}));
  s.Add(Word("後", {{"뒤"}}));
  s.Add(Word("中", {{"안"}}));
  s[0]->SetCurrent(1, 1);
  EXPECT_EQ(RunRule(1303, s[1]), 0);  // F0="Ow" fails, F-1 still moved its cursor
  EXPECT_EQ(s[0]->CurrentCandidate(), -1);
  EXPECT_EQ(s[0]->CurrentEnding(), -1);
  EXPECT_EQ(RunRule(1033, s[2]), 0);  // last word, but not the first: Hz fails
  fixture::Sentence one;
  one.Add(Word("中", {{"안"}}));
  EXPECT_EQ(RunRule(1033, one[0]), 1);
}

TEST(GeneratedRules, RemainingOperations) {
  fixture::Sentence s;
  s.Add(Word("花", {{"꽃"}}));
  s.Add(WithEnding(Word("見", {{"보", "I410", "VHnXXX", "NdKj"}}), "て", {{"1고", "I571", "QCT", "Dx"}}));
  s[1]->SetCurrent(0, -1);
  for (int n : {2010, 2011, 2012, 2013}) EXPECT_EQ(RunRule(n, s[1]), 1) << n;
  EXPECT_EQ(RunRule(2014, s[1]), 1);
  EXPECT_EQ(s[0]->GetKorean(0), Ks("꽃"));
}

}  // namespace
