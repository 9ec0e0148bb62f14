// The special rules on hand-built segments.
#include "engines/k2j/words/special_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engines/common/literal.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/sentence.h"
#include "engines/k2j/words/rule_phase.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

namespace {

using k2j::Ks;
using k2j::Sjis;

class SpecialRules : public ::testing::Test {
 protected:
  void SetUp() override { RulePhase = 1; }
  void TearDown() override { RulePhase = 0; }

  TSegment* Seg(const std::string& text) {
    auto* s = new TSegment(&ctx);
    s->Text = text;
    s->Kind = 1;
    owned.emplace_back(s);
    s->Prev = ctx.LastSegment;
    if (ctx.LastSegment) {
      ctx.LastSegment->Next = s;
    } else {
      ctx.FirstSegment = s;
    }
    ctx.LastSegment = s;
    return s;
  }
  template <class W>
  W* Word(TSegment* s, const std::string& surface, const std::string& p,
          const std::string& d = "") {
    auto wMade = std::make_unique<W>();
    auto* w = wMade.get();
    w->SetS(surface);
    w->SetP(p);
    w->SetD(d);
    s->AppendWord(std::move(wMade));
    return w;
  }
  TEomiWord* Ending(TSegment* s, const std::string& p) {
    TEomiWord* e = Word<TEomiWord>(s, "", p);
    s->EndingWord = e;
    return e;
  }
  int Run(TSegment* s) { return s->RunSpecialRules(s->PrevSegment(), s->NextSegment()); }
  // 시대 as the sense word of `s`, reading as a verb ("verb", KD10), with a noun sense 時代 (KA10).
  TSenseWord* Sidae(TSegment* s) {
    auto* noun = Word<TSenseWord>(s, Ks("시대"), "KD10", "verb");
    TWord verb;
    verb.SetS(Ks("시대"));
    verb.SetP("KD10");
    verb.SetD("verb");
    TWord era = verb;
    era.SetP("KA10");
    era.SetD(Sjis("時代"));
    noun->AddSense(verb);
    noun->AddSense(era);
    s->SenseWord = noun;
    return noun;
  }

  TSentence ctx;
  std::vector<std::unique_ptr<TSegment>> owned;
};

TEST_F(SpecialRules, Rule02SelectsTheNounSenseAndChangesNothingElse) {
  TSegment* s = Seg(Ks("시대가"));
  TSenseWord* noun = Sidae(s);
  TJosaWord* ga = Word<TJosaWord>(s, Ks("가"), "KJ11", Sjis("が"));

  EXPECT_EQ(Run(s), 1);
  EXPECT_EQ(noun->GetD(), Sjis("時代"));
  EXPECT_EQ(noun->GetP(), "KA10");
  EXPECT_EQ(ga->GetD(), Sjis("が"));
}

// A test of a sense word makes it read as the sense that passes it; when the rule then fails,
// the anchor reads as it did before (a plain word's texts no rule can change).
TEST_F(SpecialRules, FailedRuleLeavesASenseAnchorReadingAsBefore) {
  TSegment* s = Seg(Ks("시대를"));
  TSenseWord* noun = Sidae(s);
  Word<TJosaWord>(s, Ks("를"), "KJ11", Sjis("を"));

  // Row 02: S of 시대 ends in 대, its tag test adopts the noun sense, then 를 is no 가 or 와.
  const SpecialRuleRow& row = SpecialRuleTable[1];
  ASSERT_EQ(std::string(row.Identifier), "02");
  int left = row.Left;
  ctx.BuildRuleWindow(noun, s, nullptr, nullptr, left, row.Right, row.Third);
  int result = 0;
  EXPECT_EQ(ctx.ApplySpecialRule(left, row.Right, noun, result, 1), 0);
  EXPECT_EQ(noun->GetP(), "KD10");
  EXPECT_EQ(noun->GetD(), "verb");
}

// The anchor tests skip a D or P test that no reading can pass, leaving the word as that test
// would: its streak ended, no sense marked. Here 데 (a noun ending of rule 02) has two noun
// senses with marks of an earlier streak: row 01 fails on it, row 02 is tried and its tag test
// marks both senses, then the verb rows fail on it; at the end no mark may be left.
TEST_F(SpecialRules, AnchorTestsThatCannotHoldLeaveTheWordAsTheTestWould) {
  TSegment* s = Seg(Ks("데"));
  auto* noun = Word<TSenseWord>(s, Ks("데"), "KA10", "first");
  for (const char* p : {"KA10", "KA20"}) {
    TWord sense;
    sense.SetS(Ks("데"));
    sense.SetP(p);
    sense.SetD(p);
    sense.SetPoint(4);
    sense.SetTotPoint(4);
    noun->AddSense(sense);
  }
  noun->SetTotPoint(4);
  s->SenseWord = noun;

  EXPECT_EQ(Run(s), 0);
  EXPECT_EQ(noun->GetTotPoint(), 0);
  for (int i = 0; i < noun->GetSenseCount(); ++i) EXPECT_EQ(noun->GetSenseMarks(i).Point, 0) << i;
  EXPECT_EQ(noun->GetD(), "first");
}

TEST(AnchorFactsTest, ASkippedTestLeavesWhatTheMadeTestLeaves) {
  RulePhase = 1;
  // A sense word in the middle of a streak over noun senses, fixed or not, with or without
  // senses.
  struct Case {
    const char* name;
    int fixed;
    bool senses;
  };
  for (const Case& c : {Case{"open", 0, true}, Case{"fixed", 1, true}, Case{"bare", 0, false}}) {
    TSenseWord made;
    made.SetP("KA10");
    made.SetJuckYuck(c.fixed);
    if (c.senses) {
      for (int point : {3, 2}) {
        TWord sense;
        sense.SetP("KA1" + std::to_string(point));
        sense.SetPoint(point);
        made.AddSense(sense);
      }
    }
    made.SetTotPoint(3);
    made.SetPoint(1);
    TSenseWord skipped = made;

    AnchorFacts facts(skipped);
    ASSERT_FALSE(facts.May(AnchorFacts::kVerb)) << c.name;
    facts.Failed();
    EXPECT_EQ(made.DoComp(0, 3, "KD**"), 0) << c.name;

    EXPECT_EQ(skipped.GetTotPoint(), made.GetTotPoint()) << c.name;
    EXPECT_EQ(skipped.GetPoint(), made.GetPoint()) << c.name;
    for (int i = 0; i < made.GetSenseCount(); ++i) {
      EXPECT_EQ(skipped.GetSenseMarks(i).Point, made.GetSenseMarks(i).Point) << c.name << i;
    }
  }
  RulePhase = 0;
}

// Each answer is what the word's own test gives, for tags of every length.
TEST(AnchorFactsTest, AnswersAgreeWithTheTestsOnEveryTag) {
  struct Question {
    AnchorFacts::Question q;
    int field;
    std::string pattern;
  };
  const std::vector<Question> questions = {{AnchorFacts::kTagKA30, 3, "KA30"},
                                           {AnchorFacts::kVerb, 3, "KD**"},
                                           {AnchorFacts::kVerbClass2, 3, "KD2*"},
                                           {AnchorFacts::kAdjective, 3, "KF**"},
                                           {AnchorFacts::kEndsInDa, 2, Sjis("Rだ")}};
  const std::vector<std::string> tags = {"",     "K",    "X",    "KD",   "KF",  "KA",
                                         "KD2",  "KD1",  "KA3",  "KA30", "KA31", "KA300",
                                         "KD20", "KD10", "KF2a", "XD20", "KN16", "KDX"};
  const std::vector<std::string> ds = {"", Sjis("だ"), Sjis("静かだ"), Sjis("だね"), "R"};
  for (const std::string& tag : tags) {
    for (const std::string& d : ds) {
      TWord word;
      word.SetP(tag);
      word.SetD(d);
      AnchorFacts facts(word);
      for (const Question& q : questions) {
        TWord tested = word;
        EXPECT_EQ(facts.May(q.q), tested.DoComp(0, q.field, q.pattern) == 1)
            << "P " << tag << " D " << d << " " << q.pattern;
      }
    }
  }
}

TEST(AnchorFactsTest, EachQuestionAsksTheReadingsTheTestTries) {
  TSenseWord word;
  word.SetP("KD20");  // its own fields: tried only when it is fixed
  word.SetD(Sjis("静かだ"));
  TWord sense;
  sense.SetP("KA30");
  word.AddSense(sense);
  sense.SetP("KF10");
  word.AddSense(sense);

  AnchorFacts open(word);
  EXPECT_TRUE(open.May(AnchorFacts::kTagKA30));
  EXPECT_TRUE(open.May(AnchorFacts::kAdjective));
  EXPECT_FALSE(open.May(AnchorFacts::kVerb));
  EXPECT_FALSE(open.May(AnchorFacts::kVerbClass2));
  EXPECT_FALSE(open.May(AnchorFacts::kEndsInDa));

  word.SetJuckYuck(1);
  open.Forget();
  EXPECT_FALSE(open.May(AnchorFacts::kTagKA30));
  EXPECT_FALSE(open.May(AnchorFacts::kAdjective));
  EXPECT_TRUE(open.May(AnchorFacts::kVerb));
  EXPECT_TRUE(open.May(AnchorFacts::kVerbClass2));
  EXPECT_TRUE(open.May(AnchorFacts::kEndsInDa));
}

// The rows FirstRowThatMayHold passes by are rows whose anchor tests, made in order, all fail
// on the word, and the word is left as those tests leave it; it passes by rows only for words
// no such test can hold on.
// The answers outlive the tests made through them (in this phase a test that holds may adopt
// a sense, but the senses the answers come from stay as they are); what a failed test leaves
// does not: after a test was made, the next failed test leaves the word anew.
TEST(AnchorFactsTest, AfterAMadeTestAFailedTestLeavesTheWordAnew) {
  RulePhase = 1;
  TSenseWord made;
  made.SetP("KA10");
  for (const char* tag : {"KA10", "KA30"}) {
    TWord sense;
    sense.SetP(tag);
    sense.SetD(tag);
    made.AddSense(sense);
  }
  made.SetTotPoint(2);
  TSenseWord skipped = made;
  AnchorFacts facts(skipped);
  auto verb = SpecialRuleTable[2].AnchorTest;
  auto ka30 = SpecialRuleTable[0].AnchorTest;
  ASSERT_TRUE(verb && ka30);

  EXPECT_FALSE(verb(facts));
  EXPECT_EQ(made.DoComp(0, 3, "KD**"), 0);
  EXPECT_TRUE(ka30(facts));
  EXPECT_EQ(made.DoComp(0, 3, "KA30"), 1);
  EXPECT_EQ(skipped.GetTotPoint(), made.GetTotPoint());
  EXPECT_EQ(skipped.GetP(), "KA30");  // adopted
  EXPECT_FALSE(verb(facts));
  EXPECT_EQ(made.DoComp(0, 3, "KD**"), 0);

  EXPECT_EQ(skipped.GetTotPoint(), made.GetTotPoint());
  EXPECT_EQ(skipped.GetPoint(), made.GetPoint());
  EXPECT_EQ(skipped.GetP(), made.GetP());
  for (int i = 0; i < made.GetSenseCount(); ++i) {
    EXPECT_EQ(skipped.GetSenseMarks(i).Point, made.GetSenseMarks(i).Point) << i;
  }
  AnchorFacts fresh(skipped);
  for (auto q : {AnchorFacts::kTagKA30, AnchorFacts::kVerb, AnchorFacts::kVerbClass2,
                 AnchorFacts::kAdjective, AnchorFacts::kEndsInDa}) {
    EXPECT_EQ(facts.May(q), fresh.May(q)) << q;
  }
  RulePhase = 0;
}

TEST(AnchorFactsTest, RowsPassedByAreRowsWhoseTestsAllFail) {
  RulePhase = 1;
  struct Case {
    const char* name;
    std::string s, p, d;
    std::vector<std::string> senseTags;  // the senses' P; none: a word without senses
    int fixed;
    bool passedBy;  // expected: rows passed by
  };
  const std::vector<Case> cases = {
      {"particle", Ks("가"), "KJ11", Sjis("が"), {}, 0, true},
      {"noun senses", Ks("학교"), "KA10", "a", {"KA10", "KA20"}, 0, true},
      {"fixed noun", Ks("학교"), "KA10", "a", {"KD10"}, 1, true},
      {"noun ending of row 02", Ks("시대"), "KA10", "a", {"KA10"}, 0, false},
      {"ending of row 43", Ks("공부하"), "KA10", "a", {}, 0, false},
      {"verb sense", Ks("학교"), "KA10", "a", {"KA10", "KD10"}, 0, false},
      {"verb", Ks("먹"), "KD10", "a", {}, 0, false},
      {"adjective", Ks("작"), "KF10", "a", {}, 0, false},
      {"KA30", Ks("학교"), "KA30", "a", {}, 0, false},
      {"ends in da", Ks("조용"), "KA10", Sjis("静かだ"), {}, 0, false},
  };
  for (const Case& c : cases) {
    TSenseWord made;
    made.SetS(c.s);
    made.SetP(c.p);
    made.SetD(c.d);
    made.SetJuckYuck(c.fixed);
    for (const std::string& tag : c.senseTags) {
      TWord sense;
      sense.SetS(c.s);
      sense.SetP(tag);
      sense.SetD(tag);
      sense.SetPoint(2);
      made.AddSense(sense);
    }
    made.SetTotPoint(2);
    made.SetPoint(1);
    TSenseWord skipped = made;

    AnchorFacts skippedFacts(skipped);
    const int first = FirstRowThatMayHold(skippedFacts);
    EXPECT_EQ(first > 0, c.passedBy) << c.name;
    AnchorFacts madeFacts(made);
    for (int row = 0; row < first; ++row) {
      ASSERT_NE(SpecialRuleTable[row].AnchorTest, nullptr) << c.name << " row " << row;
      EXPECT_FALSE(SpecialRuleTable[row].AnchorTest(madeFacts)) << c.name << " row " << row;
    }
    EXPECT_EQ(skipped.GetTotPoint(), made.GetTotPoint()) << c.name;
    EXPECT_EQ(skipped.GetPoint(), made.GetPoint()) << c.name;
    EXPECT_EQ(skipped.GetD(), made.GetD()) << c.name;
    EXPECT_EQ(skipped.GetP(), made.GetP()) << c.name;
    for (int i = 0; i < made.GetSenseCount(); ++i) {
      EXPECT_EQ(skipped.GetSenseMarks(i).Point, made.GetSenseMarks(i).Point) << c.name << i;
    }
  }
  RulePhase = 0;
}

// For a word whose tests change nothing the rows it passes are found at once: each row's bit
// must be what the row's own anchor test answers, on every tag, ending and surface the tests
// read.
TEST(AnchorFactsTest, RowsFoundAtOnceAreTheRowsWhoseTestsHold) {
  const std::vector<std::string> tags = {"",     "K",    "KD",   "KF",   "KA30", "KA31",
                                         "KD20", "KD10", "KF2a", "KN16", "KDX",  "XD20"};
  const std::vector<std::string> ds = {"", Sjis("だ"), Sjis("静かだ"), "R"};
  // Besides the listed endings: a listed syllable that must be the whole surface (데), the same
  // syllable after others, surfaces whose last two bytes are no Hangul syllable, one byte.
  const std::vector<std::string> ss = {Ks("학교"), Ks("시대"), Ks("공부하"), Ks("가"),
                                       Ks("나가"),  "",         Ks("데"),     Ks("그런데"),
                                       "ab",        "a",        Ks("a가"),    Ks("가a")};
  for (const std::string& tag : tags) {
    for (const std::string& d : ds) {
      for (const std::string& s : ss) {
        TYongunWord word;
        word.SetP(tag);
        word.SetD(d);
        word.SetS(s);
        AnchorFacts facts(word);
        const unsigned rows = RowsAnchorPasses(facts);
        for (int row = 0; row < kSpecialRuleCount; ++row) {
          TYongunWord tested = word;
          AnchorFacts own(tested);
          const AnchorTestFn test = SpecialRuleTable[row].AnchorTest;
          EXPECT_EQ((rows >> row) & 1u, !test || test(own) ? 1u : 0u)
              << "P " << tag << " D " << d << " row " << row;
        }
        EXPECT_EQ(rows >> kSpecialRuleCount, 0u);
      }
    }
  }
}

TEST_F(SpecialRules, Rule02NeedsAParticleTag) {
  TSegment* s = Seg(Ks("시대가"));
  Word<TSenseWord>(s, Ks("시대"), "KA10");
  Word<TJosaWord>(s, Ks("가"), "KA10");
  EXPECT_EQ(Run(s), 0);
}

// 하 + する with an empty ending surface, ending tag KN1B, a preceding word without KACo.
class Rule43 : public SpecialRules {
 protected:
  void SetUp() override {
    SpecialRules::SetUp();
    TSegment* before = Seg(Ks("공부"));
    prevWord = Word<TSenseWord>(before, Ks("공부"), "KA10");
    before->SenseWord = static_cast<TSenseWord*>(prevWord);
    seg = Seg(Ks("하"));
    Word<TYongunWord>(seg, Ks("하"), "KD10", Sjis("する"));
    ending = Ending(seg, "KN1B");
  }
  TWord* prevWord = nullptr;
  TSegment* seg = nullptr;
  TEomiWord* ending = nullptr;
};

TEST_F(Rule43, SetsTheEndingToOutputCodeA) {
  EXPECT_EQ(Run(seg), 1);
  EXPECT_EQ(ending->GetD(), "a");
}

TEST_F(Rule43, PrecedingCompoundBlocksIt) {
  prevWord->SetG("KACo");
  EXPECT_EQ(Run(seg), 0);
  EXPECT_EQ(ending->GetD(), "");
}

TEST_F(Rule43, WithoutAnEndingWordEveryEndingTestIsFalse) {
  seg->EndingWord = nullptr;
  EXPECT_EQ(Run(seg), 0);
  EXPECT_EQ(ending->GetD(), "");
}

// The stage sorts the rows out by the segment's ending tag before it tries them: it must agree
// with the rules' own tag test, letter by letter, '*' any letter, a tag shorter or longer than
// the pattern held only through a '*'.
TEST_F(SpecialRules, EndingTagsAreMatchedAsTheRulesMatchThem) {
  struct Case {
    const char* verb;   // 먹 fits row 92 alone (KN16), 조용하 row 91 alone (KN*6)
    const char* p;
    const char* d;
    const char* endingTag;
    int held;
  };
  const Case cases[] = {
      {"먹", "KD10", "食べる", "KN16", 1},    {"먹", "KD10", "食べる", "KN17", 0},
      {"먹", "KD10", "食べる", "KN1", 0},     {"먹", "KD10", "食べる", "KN16X", 0},
      {"먹", "KD10", "食べる", "KX16", 0},    {"조용하", "KF10", "静かだ", "KN26", 1},
      {"조용하", "KF10", "静かだ", "KN1", 1}, {"조용하", "KF10", "静かだ", "KN2", 1},
      {"조용하", "KF10", "静かだ", "KN17", 0}, {"조용하", "KF10", "静かだ", "KM16", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + " " + c.endingTag);
    for (TSegment* s = ctx.FirstSegment; s; s = s->Next) s->Owner = nullptr;
    ctx.FirstSegment = ctx.LastSegment = nullptr;
    TSegment* s = Seg(Ks(c.verb));
    s->PredicateWord = Word<TYongunWord>(s, Ks(c.verb), c.p, Sjis(c.d));
    TEomiWord* e = Ending(s, c.endingTag);
    TSegment* next = Seg("?");
    Word<TSenseWord>(next, "?", "KA10", "?")->SetG("KAJ3");
    EXPECT_EQ(Run(s), c.held);
    EXPECT_EQ(e->GetD() != "", c.held == 1);
  }
}

TEST_F(SpecialRules, Rule95LooksAtTheFollowingWord) {
  TSegment* s = Seg(Ks("말하"));
  Word<TYongunWord>(s, Ks("말하"), "KD10", Sjis("言う"));
  TEomiWord* e = Ending(s, "KN1K");
  TSegment* next = Seg(Ks("라는"));
  Word<TSenseWord>(next, Ks("라는"), "KA10", Sjis("という"));
  EXPECT_EQ(Run(s), 1);
  EXPECT_EQ(e->GetD(), "a");
}

TEST_F(SpecialRules, Rule93TakesTheSecondClause) {
  // 가 + KN16, 가 + KN16, 하: clause 1 needs a 가 before the anchor, clause 2 two after it.
  TSegment* a = Seg(Ks("가"));
  Word<TYongunWord>(a, Ks("가"), "KD10", Sjis("行く"));
  TEomiWord* e = Ending(a, "KN16");
  TSegment* b = Seg(Ks("가"));
  Word<TYongunWord>(b, Ks("가"), "KD10", Sjis("行く"));
  Ending(b, "KN16");
  TSegment* c = Seg(Ks("하"));
  Word<TYongunWord>(c, Ks("하"), "KD10", Sjis("する"));
  EXPECT_EQ(Run(a), 1);
  EXPECT_EQ(e->GetD(), Sjis("gり"));
}

// Rule 90 reads an adverb, a verb and the casual 아/어 as a request (빨리 가서 먹어 早く行って食べて);
// a verb named by 기 before the last one is what that verb is about (빨리 낫기를 바라 早く治る
// ことを願う) and makes no request: the statement of rule 92 stands.
TEST_F(SpecialRules, Rule90AsksOnlyAfterAnAct) {
  struct Case {
    const char* ending;
    const char* expected;
  };
  for (const Case& c : {Case{"", "h"}, Case{"기를", "a"}, Case{"기", "a"}}) {
    SCOPED_TRACE(c.ending);
    for (TSegment* s = ctx.FirstSegment; s; s = s->Next) s->Owner = nullptr;
    ctx.FirstSegment = ctx.LastSegment = nullptr;
    TSegment* adverb = Seg(Ks("빨리"));
    Word<TSenseWord>(adverb, Ks("빨리"), "KC10", Sjis("早く"));
    TSegment* named = Seg(Ks("낫"));
    Word<TYongunWord>(named, Ks("낫"), "KD10", Sjis("治る"));
    Ending(named, "KN11")->SetS(Ks(c.ending));
    TSegment* verb = Seg(Ks("바라"));
    Word<TYongunWord>(verb, Ks("바라"), "KD10", Sjis("願う"));
    TEomiWord* e = Ending(verb, "KN16");
    TSegment* mark = Seg(".");
    Word<TSenseWord>(mark, ".", "KA10", ".")->SetG("KAJ2");
    Run(verb);
    EXPECT_EQ(e->GetD(), Sjis(c.expected));
  }
}

// One sentence per rule, built so that only that rule can hold: the words of each segment
// (S and D in UTF-8), the segment the rules run on, and what its ending's D becomes (the rules
// 01 and 411 only report that they held).
struct RuleWord {
  char kind;  // N noun (sense word), Y predicate, J particle, E ending
  const char* s;
  const char* p;
  const char* d = "";
  const char* g = "";
  const char* m = "";
};
struct RuleCase {
  const char* rule;
  std::vector<std::vector<RuleWord>> segments;
  int anchor;
  const char* endingD;
};

TEST_F(SpecialRules, EachRuleHoldsOnItsConstruction) {
  const RuleCase cases[] = {
      {"01", {{{'N', "친구", "KA30", "友達", "", "QPN"}, {'J', "라고", "KJ11", "と"}},
              {{'Y', "하", "KD10", "する"}}}, 0, ""},
      {"42", {{{'Y', "하", "KD10", "する"}, {'E', "", "KN18"}}, {{'N', "지", "KA10", "こと"}}},
       0, "h"},
      {"411", {{{'N', "책", "KA10", "本"}, {'J', "을", "KJ21", "を"}},
               {{'Y', "읽", "KD20", "読む"}}}, 1, ""},
      {"90", {{{'N', "빨리", "KC10", "早く"}},
              {{'Y', "가", "KD10", "行く"}, {'E', "", "KN16"}},
              {{'N', ".", "KA10", ".", "KAJ2"}}}, 1, "h"},
      // Said, a predicate in だ is plain (静かだ); asked, it takes なの (静かなの？).
      {"91", {{{'Y', "조용하", "KF10", "静かだ"}, {'E', "", "KN16"}},
              {{'N', ".", "KA10", ".", "KAJ2"}}}, 0, "a"},
      {"91 after 야", {{{'Y', "조용하", "KF10", "静かだ"}, {'E', "야", "KN16"}},
                      {{'N', ".", "KA10", ".", "KAJ2"}}}, 0, "a"},
      {"91 asked", {{{'Y', "조용하", "KF10", "静かだ"}, {'E', "", "KN16"}},
                    {{'N', "?", "KA10", "?", "KAJ3"}}}, 0, "lなの"},
      {"91 of 싫다", {{{'Y', "싫", "KF10", "嫌だ"}, {'E', "", "KN16"}},
                     {{'N', ".", "KA10", ".", "KAJ2"}}}, 0, "a"},
      {"92", {{{'Y', "먹", "KD10", "食べる"}, {'E', "", "KN16"}},
              {{'N', "?", "KA10", "?", "KAJ3"}}}, 0, "a"},
      // A word before the verb in its segment, whose rows are found first.
      {"92 after a particle", {{{'J', "도", "KJ11", "も"}, {'Y', "먹", "KD10", "食べる"},
                               {'E', "", "KN16"}},
                              {{'N', "?", "KA10", "?", "KAJ3"}}}, 0, "a"},
      {"94", {{{'N', "밥", "KA10", "ご飯"}},
              {{'Y', "먹", "KD10", "食べる"}, {'E', "", "KN1B"}},
              {{'N', ".", "KA10", ".", "KAJ2"}}}, 1, "a"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.rule);
    for (TSegment* s = ctx.FirstSegment; s; s = s->Next) s->Owner = nullptr;
    ctx.FirstSegment = ctx.LastSegment = nullptr;
    std::vector<TSegment*> segs;
    for (const auto& words : c.segments) {
      TSegment* s = Seg(Ks(words[0].s));
      for (const RuleWord& w : words) {
        TWord* made = nullptr;
        switch (w.kind) {
          case 'N': made = s->SenseWord = Word<TSenseWord>(s, Ks(w.s), w.p, Sjis(w.d)); break;
          case 'Y': made = s->PredicateWord = Word<TYongunWord>(s, Ks(w.s), w.p, Sjis(w.d)); break;
          case 'J': made = s->JosaWord = Word<TJosaWord>(s, Ks(w.s), w.p, Sjis(w.d)); break;
          default:
            made = Ending(s, w.p);
            made->SetS(Ks(w.s));
            break;
        }
        made->SetG(w.g);
        made->SetM(w.m);
      }
      segs.push_back(s);
    }
    TSegment* anchor = segs[static_cast<std::size_t>(c.anchor)];
    EXPECT_EQ(Run(anchor), 1);
    // An anchor without an ending shows none; a case that names an ending must keep one.
    EXPECT_EQ(anchor->EndingWord ? anchor->EndingWord->GetD() : std::string(), Sjis(c.endingD));
  }
}

TEST_F(SpecialRules, TableOrderAndWindows) {
  const char* ids[] = {"01", "02", "42", "43", "411", "90", "91", "92", "93", "94", "95"};
  for (int i = 0; i < kSpecialRuleCount; ++i) {
    EXPECT_STREQ(SpecialRuleTable[i].Identifier, ids[i]);
    EXPECT_NE(SpecialRuleTable[i].Third, -1);
  }
  EXPECT_EQ(SpecialRuleTable[5].Left, 2);
  EXPECT_EQ(SpecialRuleTable[8].Right, 2);
  SpecialRuleCursors cursors;
  EXPECT_EQ(DispatchSpecialRule(cursors, 11), 0);
}

}  // namespace
