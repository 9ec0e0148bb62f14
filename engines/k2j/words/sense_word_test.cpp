// Tests of the sense word: its senses, the rule tests on them and the sense chosen.
#include "engines/k2j/words/sense_word.h"

#include <gtest/gtest.h>

#include "engines/common/literal.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/rule_phase.h"
#include "engines/k2j/words/yongun_word.h"

namespace {

using k2j::Ks;

// W is raised by Inc_W, one call for each unit of `w`, so the default gives a sense with no added
// weight.
TWord Sense(const std::string& d, const std::string& p, int rule = 0, int w = 0) {
  TWord s;
  s.SetD(d);
  s.SetP(p);
  s.SetRuleNumber(rule);
  for (int i = 0; i < w; ++i) s.Inc_W();
  return s;
}

// A sense word with two senses: "first" (KA10) and "second" (KA30); it shows the first.
class SenseWordTest : public ::testing::Test {
 protected:
  // Both senses weigh the same, so AddSense puts the second behind the first and the indexes
  // follow the order of the calls. SetAll gets a reference into the word's own senses and
  // therefore goes through AdoptSense, which also takes the word's marks of sense 0.
  void SetUp() override {
    word.AddSense(Sense("first", "KA10", 11));
    word.AddSense(Sense("second", "KA30", 22));
    word.SetAll(word.GetSense(0));
  }
  // RulePhase outlives the fixture, so a phase left set would change how the next test's streaks
  // run.
  void TearDown() override { RulePhase = 0; }
  TSenseWord word;
};

TEST_F(SenseWordTest, StreakNeedsOneSenseForEveryTest) {
  for (int phase : {1, 2}) {
    RulePhase = phase;
    // The round before ends with TotPoint at 2. Without the reset the next test would count as the
    // third of a streak and fail, as no sense has a mark of 2. Restarting at 1 also clears the old
    // mark of the second sense, since 1 <= 2.
    word.SetTotPoint(0);
    EXPECT_EQ(word.DoComp(0, 2, "first"), 1) << phase;
    EXPECT_EQ(word.DoComp(0, 3, "KA30"), 0) << phase;  // only the second sense has it
    // The failed test ended the streak: the next one is open to every sense again.
    EXPECT_EQ(word.DoComp(0, 3, "KA30"), 1) << phase;
    EXPECT_EQ(word.DoComp(0, 2, "second"), 1) << phase;
  }
}

TEST_F(SenseWordTest, WithoutPhaseEachTestStandsAlone) {
  RulePhase = 0;
  EXPECT_EQ(word.DoComp(0, 2, "first"), 1);
  // This is test 2 of the streak and the second sense has no mark from test 1; it passes because
  // phase 0 skips the comparison with the previous mark.
  EXPECT_EQ(word.DoComp(0, 3, "KA30"), 1);
  EXPECT_EQ(word.GetD(), "first");  // no sense is adopted outside the special rules
}

TEST_F(SenseWordTest, SpecialRulePhaseAdoptsTheFirstPassingSense) {
  RulePhase = 1;
  EXPECT_EQ(word.DoComp(0, 3, "KA30"), 1);
  EXPECT_EQ(word.GetD(), "second");
  // In this phase Point holds the index of the adopted sense. AdoptSense also copied TotPoint 1
  // from the marks, so the next test counts as 2 and finds the mark 1 it needs.
  EXPECT_EQ(word.GetPoint(), 1);
  EXPECT_EQ(word.DoComp(0, 2, "second"), 1);
}

TEST_F(SenseWordTest, SenseRulePhaseDoesNotAdopt) {
  RulePhase = 2;
  EXPECT_EQ(word.DoComp(0, 3, "KA30"), 1);
  EXPECT_EQ(word.GetD(), "first");
}

TEST_F(SenseWordTest, FixedWordSeesOnlyItsOwnFields) {
  RulePhase = 2;
  // A nonzero JuckYuck sends StreakTest to the word's own fields, here those SetUp took from the
  // first sense. A first argument of 1 to DoComp inverts the result.
  word.SetJuckYuck(1);
  EXPECT_EQ(word.DoComp(0, 3, "KA30"), 0);
  EXPECT_EQ(word.DoComp(0, 3, "KA10"), 1);
  EXPECT_EQ(word.DoComp(1, 3, "KA30"), 1);
}

TEST_F(SenseWordTest, SurfaceTestsReadTheWordItself) {
  TSenseWord spoken;
  spoken.SetS(Ks("말"));
  TWord sense = Sense("first", "KA10");
  sense.SetS(Ks("말씀"));
  spoken.AddSense(sense);
  // TSenseWord overrides the D, P, M and G tests but none for S, so the S of a sense is not
  // consulted.
  EXPECT_EQ(spoken.DoComp(0, 1, Ks("말씀")), 0);
}

TEST_F(SenseWordTest, PopUpMaxValueAdoptsTheHeaviestSense) {
  EXPECT_EQ(word.PopUpMaxValue(), 0);  // no weight above 0
  ++word.GetSenseMarks(0).W;
  // PopUpMaxValue acts only on a best index of 1 or more; index 0 counts as already shown.
  EXPECT_EQ(word.PopUpMaxValue(), 0);  // the best is the first sense: nothing changes
  EXPECT_EQ(word.GetD(), "first");
  word.GetSenseMarks(1).W += 2;
  int value = 0;
  EXPECT_EQ(word.GetMatchNum(value), 1);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(word.PopUpMaxValue(), 1);
  EXPECT_EQ(word.GetD(), "second");
  word.InitWaight();
  EXPECT_EQ(word.GetSenseMarks(1).W, 0);
}

TEST_F(SenseWordTest, GetTVisitsTheSensesWithRules) {
  TSenseWord three;
  for (const TWord& sense : {Sense("first", "KA10", 11), Sense("none", "KA10"),
                             Sense("second", "KA30", 22)})
    three.AddSense(sense);
  // `pos` is where the search resumes: 0 finds sense 0 and leaves 1, then sense 1 is skipped for
  // lack of a rule and sense 2 leaves 3. Past the end it becomes -1.
  int pos = 0;
  EXPECT_EQ(three.GetT(pos), 11);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(three.GetT(pos), 22);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(three.GetT(pos), 0);
  EXPECT_EQ(pos, -1);

  TSenseWord bare;
  bare.SetRuleNumber(7);
  pos = 0;
  // Without senses the word's own rule number comes back together with position -1, so a caller
  // has to use the number before it stops on the position.
  EXPECT_EQ(bare.GetT(pos), 7);
  EXPECT_EQ(pos, -1);
  EXPECT_EQ(bare.IsT(), 1);
}

TEST_F(SenseWordTest, AddSenseKeepsDescendingWeight) {
  TSenseWord w;
  // The order grows as a, ba, bac, bacd: a new sense goes before the first strictly lighter one,
  // so equal weights keep the order they were added in.
  w.AddSense(Sense("a", "", 0, 1));
  w.AddSense(Sense("b", "", 0, 3));
  w.AddSense(Sense("c", "", 0, 1));
  w.AddSense(Sense("d", "", 0, 0));
  std::string order;
  for (int i = 0; i < w.GetSenseCount(); ++i) order += w.GetSense(i).GetD();
  EXPECT_EQ(order, "bacd");
}

TEST_F(SenseWordTest, NounDDDAndDescriptions) {
  EXPECT_EQ(word.Get_NounDDD(0), "first");
  EXPECT_EQ(word.Get_NounDDD(1), "second");
  // An index outside 1 to count - 1 falls back to the word's own text, which is still "first".
  EXPECT_EQ(word.Get_NounDDD(2), "first");
  EXPECT_EQ(word.Get_PPP(), Ks("명사"));
  word.SetCompound(1);
  EXPECT_EQ(word.Get_PPP(), Ks("복합명사"));
  word.Init();
  EXPECT_EQ(word.GetCompound(), 0);
  EXPECT_EQ(word.GetSenseIndex(), -1);
  EXPECT_EQ(word.GetSenseCount(), 2);  // Init keeps the senses
}

TEST(SenseCount, FollowsTheSensesOfEachWord) {
  TSenseWord a;
  a.AddSense(Sense("a", "KA10"));
  a.AddSense(Sense("b", "KA30"));
  TSenseWord b(a);
  // `b` shares its senses with `a` until here; AddSense sees two users and grows a copy, which
  // leaves `a` at two.
  b.AddSense(Sense("c", "KD10"));
  EXPECT_EQ(a.GetSenseCount(), 2);
  EXPECT_EQ(b.GetSenseCount(), 3);
  EXPECT_EQ(b.TestedReadings().size(), 3u);
  TSenseWord c;
  c.AddSense(Sense("x", "KA10"));
  c = b;
  EXPECT_EQ(c.GetSenseCount(), 3);
  EXPECT_EQ(c.GetSense(2).GetD(), "c");
  c = TSenseWord();
  EXPECT_EQ(c.GetSenseCount(), 0);
  // With no senses left, the one reading tested is the word itself.
  EXPECT_EQ(c.TestedReadings().size(), 1u);
  // A word that takes a sense word's texts and marks as a plain word takes none of its senses.
  TSenseWord d;
  // The cast selects the plain word's assignment, which leaves Senses and Marks alone. The sense
  // count must stay behind too: a count of 2 beside null Senses would make the next look-up read
  // through a null pointer.
  static_cast<TWord&>(d) = a;
  EXPECT_EQ(d.GetSenseCount(), 0);
  EXPECT_EQ(d.IsT(), 0);
  const TWord plain = a;
  TSenseWord e;
  e.AddSense(Sense("y", "KA10", 7));
  static_cast<TWord&>(e) = plain;
  EXPECT_EQ(e.GetSenseCount(), 1);
  EXPECT_EQ(e.IsT(), 1);
  // A copy of the senses as plain words counts none of them.
  const TWordArray senses{a.GetSense(0), a.GetSense(1)};
  TSenseWord f;
  static_cast<TWord&>(f) = senses[1];
  EXPECT_EQ(f.GetSenseCount(), 0);
}

TEST(WordKinds, Descriptions) {
  TEomiWord ending;
  ending.SetS(Ks("고"));
  ending.SetFormCode(8);
  EXPECT_EQ(ending.Get_SSS(), Ks("고") + "(8)");
  ending.SetFormCode(19);
  EXPECT_EQ(ending.Get_PPP(), Ks("어미(명사형)"));
  ending.Init();
  EXPECT_EQ(ending.GetFormCode(), -1);

  TYongunWord verb;
  verb.SetS(Ks("먹"));
  verb.SetP("KD10");
  EXPECT_EQ(verb.Get_SSS(), Ks("먹다"));
  EXPECT_EQ(verb.Get_PPP(), Ks("동사"));

  TYongunWord adjective;
  adjective.SetP("KF10");
  // Each direction of the link is set by its own call, and the class name of a predicate depends
  // on its neighbours: the verb is named an auxiliary after the adjective.
  adjective.SetNextW(&verb);
  verb.SetPrevW(&adjective);
  verb.SetExtra(Ks("ㅁ"));
  TEomiWord tail;
  tail.SetP("KJ10");
  verb.SetNextW(&tail);
  EXPECT_EQ(verb.GetPredClassName(), Ks("보조용언"));
  EXPECT_EQ(adjective.GetPredClassName(), Ks("형용사"));
  EXPECT_EQ(verb.Get_PPP(), "+" + Ks("보조용언+어미(명사형)"));
  EXPECT_EQ(verb.Get_SSS(), "+" + Ks("먹다+ㅁ"));

  TJosaWord particle;
  particle.SetP("KJ21");
  EXPECT_EQ(particle.Get_PPP(), Ks("격조사(목적격)"));
  particle.SetP("KJ91");
  EXPECT_EQ(particle.GetJosaClassName(), "");
}

}  // namespace
