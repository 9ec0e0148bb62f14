// The code the generator makes from rule sources, run on hand-built windows
// (testdata/sample.rules, generated into the Sample tables).
#include <gtest/gtest.h>

#include <memory>

#include "engines/common/literal.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/sentence.h"
#include "engines/k2j/words/rule_table.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/word_cursor.h"

extern SenseRuleFn SampleSenseRuleTable[kSenseRuleCount];
extern SenseRuleWindowRec SampleSenseRuleWindow[kSenseRuleCount];

namespace {

using k2j::Ks;
using k2j::Sjis;

// A window of one reading over words of their own segments; the anchor at `anchor`.
class GeneratedRule : public ::testing::Test {
 protected:
  TWord* Add(const std::string& s, const std::string& p, const std::string& d = "",
             const std::string& m = "", const std::string& g = "") {
    auto* seg = new TSegment(&ctx);
    segments.emplace_back(seg);
    auto wMade = std::make_unique<TWord>();
    auto* w = wMade.get();
    w->SetS(s);
    w->SetP(p);
    w->SetD(d);
    w->SetM(m);
    w->SetG(g);
    seg->AppendWord(std::move(wMade));
    words.push_back(w);
    return w;
  }
  TEomiWord* Ending(TWord* of) {
    auto eMade = std::make_unique<TEomiWord>();
    auto* e = eMade.get();
    e->SetP("KN16");
    of->GetParent()->AppendWord(std::move(eMade));
    of->GetParent()->EndingWord = e;
    return e;
  }
  int Run(int entry, int anchor) {
    ctx.Readings.assign(1, RuleWindowReading{0, words});
    ctx.CurrentReading = 0;
    ctx.AnchorPosition = anchor;
    InitWordCursors(0, &ctx);
    return SampleSenseRuleTable[entry]();
  }

  TSentence ctx;
  std::vector<std::unique_ptr<TSegment>> segments;
  std::vector<TWord*> words;
};

TEST_F(GeneratedRule, SharedEntriesUseOneFunction) {
  EXPECT_EQ(SampleSenseRuleTable[0], &NoSenseRule);
  EXPECT_EQ(SampleSenseRuleTable[7], SampleSenseRuleTable[8]);
  EXPECT_EQ(SampleSenseRuleTable[9], SampleSenseRuleTable[10]);
  EXPECT_EQ(SampleSenseRuleTable[15], SampleSenseRuleTable[16]);
  EXPECT_EQ(SampleSenseRuleTable[15], SampleSenseRuleTable[17]);
  EXPECT_NE(SampleSenseRuleTable[7], SampleSenseRuleTable[9]);
  EXPECT_EQ(SampleSenseRuleTable[18], &NoSenseRule);
  EXPECT_NE(SampleSenseRuleTable[19], &NoSenseRule);
  EXPECT_EQ(SampleSenseRuleWindow[1].right, 2);
  EXPECT_EQ(SampleSenseRuleWindow[1].third, 1);
  EXPECT_EQ(SampleSenseRuleWindow[11].left, 1);
  EXPECT_EQ(SampleSenseRuleWindow[18].third, -1);
}

TEST_F(GeneratedRule, ClausesInOrderWithNegatedListsAndActions) {
  TWord* two = Add(Ks("두"), "KA10", Sjis("二"));
  TWord* next = Add(Ks("사람"), "KA10", Sjis("人"), "VHn");
  // Clause 1 fails on M+1∉{...}; clause 2 holds: S+1∉{명,권,마리}, M+1∈{VHn,UAq}.
  EXPECT_EQ(Run(1, 0), 1);
  EXPECT_EQ(two->GetD(), Sjis("二人の"));
  // Clause 1 holds for a noun outside the lists.
  next->SetS(Ks("책"));
  next->SetM("");
  EXPECT_EQ(Run(1, 0), 1);
  EXPECT_EQ(two->GetD(), Sjis("二つの"));
  // Clause 3 holds without an action (clause 1 fails on G, clause 2 on M).
  next->SetS(Ks("살"));
  next->SetD(Sjis("歳"));
  next->SetG("KACa");
  two->SetD("");
  EXPECT_EQ(Run(1, 0), 1);
  EXPECT_EQ(two->GetD(), "");
  // A negated list is false when the word is missing.
  EXPECT_EQ(Run(1, 1), 0);
}

TEST_F(GeneratedRule, FailingActionKeepsEarlierWrites) {
  TWord* three = Add(Ks("세"), "KA10", Sjis("三"));
  Add(Ks("두살"), "KA10");
  // S^0 needs an ending word: without one the first test fails.
  EXPECT_EQ(Run(7, 0), 0);
  EXPECT_EQ(three->GetD(), Sjis("三"));
  TEomiWord* e = Ending(three);
  e->SetS(Ks("세"));
  EXPECT_EQ(Run(7, 0), 1);
  EXPECT_EQ(three->GetD(), Sjis("まるで三"));
  EXPECT_EQ(e->GetD(), "");
  // Entry 19: the word at +1 has no ending word, so D0 is written and then D^+1 fails;
  // the next clause does not hold either, and the rule gives 0 with D0 written.
  three->SetD(Sjis("三"));
  EXPECT_EQ(Run(19, 0), 0);
  EXPECT_EQ(three->GetD(), Sjis("まるで三"));
}

TEST_F(GeneratedRule, MissingWordFailsEqualAndNotEqual) {
  Add(Ks("한"), "KA10");
  EXPECT_EQ(Run(12, 0), 0);  // S+1≠"명" with no word at +1
  Add(Ks("명"), "KA10");
  EXPECT_EQ(Run(12, 0), 0);
  words[1]->SetS(Ks("개"));
  EXPECT_EQ(Run(12, 0), 1);
}

TEST_F(GeneratedRule, AlternativesGovernorsAndSemanticComparison) {
  TWord* before = Add(Ks("문부성"), "KA10", "", "QCT");
  TWord* anchor = Add(Ks("발표"), "KA10");
  TWord* after = Add(Ks("결과"), "KA10", "", "VPl");
  EXPECT_EQ(Run(11, 1), 1);  // S+1 holds; M+1~M-1: QCT under VPl for nouns
  EXPECT_EQ(anchor->GetD(), "a");
  after->SetS(Ks("다른"));
  anchor->SetD("");
  EXPECT_EQ(Run(11, 1), 1);  // the second alternative, S-1
  before->SetS(Ks("정부"));
  EXPECT_EQ(Run(11, 1), 0);
  before->SetS(Ks("문부성"));
  after->SetM("UTt");
  EXPECT_EQ(Run(11, 1), 0);

  // D^+1 writes the ending word of the word at +1.
  TEomiWord* e = Ending(after);
  EXPECT_EQ(Run(13, 1), 1);
  EXPECT_EQ(e->GetD(), Sjis("hから"));
  after->SetS(Ks("전"));
  e->SetD("");
  EXPECT_EQ(Run(13, 1), 0);
}

TEST_F(GeneratedRule, EmptyLiteralsAndExactTags) {
  Add("x", "KA10");
  TWord* next = Add("y", "KC");
  EXPECT_EQ(Run(14, 0), 1);
  next->SetP("KC10");
  EXPECT_EQ(Run(14, 0), 0);
  next->SetP("KC");
  next->SetD(Sjis("で"));
  EXPECT_EQ(Run(14, 0), 0);
}

}  // namespace
