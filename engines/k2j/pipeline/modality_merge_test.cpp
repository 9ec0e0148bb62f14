// Tests of the Japanese generation of segments and of merging a modality pattern's segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/generation/ks_to_sjis.h"
#include "engines/k2j/pipeline/modality.h"
#include "engines/k2j/pipeline/output_bridge.h"
#include "engines/k2j/pipeline/segment_output.h"
#include "engines/k2j/pipeline/modality_merge.h"
#include "engines/k2j/rules/sense_rule_table.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/rule_table_fixture.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"
#include "platform/codepage.h"
#include "platform/test_texts.h"

namespace {

using plat::test::Ks;
using plat::test::Sj;

std::unique_ptr<TWord> Word(const std::string& d, const std::string& p = "KA10") {
  auto w = std::make_unique<TWord>();
  w->SetD(d);
  w->SetP(p);
  return w;
}

TEST(SegmentOutput, NegationMarkerConjugatesTheWordBefore) {
  TSentence sentence;
  TAnalysisContext ctx{sentence};
  TSegment* s = ctx.Sentence.NewSegment();
  s->Kind = 1;
  s->AppendWord(Word(Sj("書くiない")));
  s->AppendWord(Word(Sj("から")));
  EXPECT_EQ(k2j::GenerateOutput(*s, 0), Sj("書かないから"));
  EXPECT_EQ(s->Output, Sj("書かないから"));
}

// The negation marker moved before an ending whose own D is coded: both codes apply, in
// order, and no code letter reaches the output.
TEST(SegmentOutput, MovedMarkerBeforeACodedEnding) {
  struct Case {
    const char* predicate;
    const char* ending;
    const char* expected;
  };
  const Case cases[] = {
      {"食べるiない", "aです", "食べないです"},
      {"するiない", "gです", "しなかったです"},
      {"飲むeない", "aです", "飲めないです"},
      {"食べるeない", "gです", "食べられなかったです"},
      {"するeない", "aです", "できないです"},
      {"書くiない", "から", "書かないから"},
  };
  for (const Case& c : cases) {
    TSentence sentence;
    TAnalysisContext ctx{sentence};
    TSegment* s = ctx.Sentence.NewSegment();
    s->Kind = 9;
    s->AppendWord(Word(Sj(c.predicate), "KD10"));
    s->AppendWord(Word(Sj(c.ending), "KN11"));
    EXPECT_EQ(k2j::GenerateOutput(*s, 0), Sj(c.expected)) << c.predicate << " + " << c.ending;
  }
}

TEST(SegmentOutput, KindZeroAndEmptySegmentsGiveOnlyTheSuffix) {
  TSentence sentence;
  TAnalysisContext ctx{sentence};
  TSegment* s = ctx.Sentence.NewSegment();
  s->AppendWord(Word("x"));
  s->Suffix = ".";
  EXPECT_EQ(k2j::GenerateOutput(*s, 0), ".");
  TSegment* empty = ctx.Sentence.NewSegment();
  empty->Kind = 1;
  EXPECT_EQ(k2j::GenerateOutput(*empty, 0), "");
}

TEST(SegmentOutput, AlternativesSkipTheChosenD) {
  TSentence sentence;
  TAnalysisContext ctx{sentence};
  TSegment* s = ctx.Sentence.NewSegment();
  s->Kind = 1;
  auto wMade = std::make_unique<TSenseWord>();
  auto* w = wMade.get();
  TWord a;
  a.SetS("k");
  a.SetD("A");
  TWord b = a;
  b.SetD("B");
  TWord c = a;
  w->AddSense(a);
  w->AddSense(b);
  w->AddSense(c);
  w->SetAll(a);
  s->SetSingleWord(std::move(wMade));
  s->Suffix = "!";
  EXPECT_EQ(k2j::GenerateAlternatives(*s), "^B!");
}

class ModalityMerge : public ::testing::Test {
 protected:
  void SetUp() override { ctx.SetDicManager(&manager); }

  // A predicate segment: predicate word S/D and ending word S with a form code.
  TSegment* Predicate(const std::string& text, const std::string& stem, const std::string& d,
                      const std::string& ending, int form, int start, int length) {
    return FillPredicate(ctx.Sentence.NewSegment(), text, stem, d, ending, form, start, length);
  }

  // The same, as an alternative reading hung at the bottom of `head`'s chain.
  TSegment* PredicateBelow(TSegment* head, const std::string& text, const std::string& stem,
                           const std::string& d, const std::string& ending, int form) {
    TSegment* bottom = head;
    while (bottom->Down != nullptr) bottom = bottom->Down;
    auto* s = new TSegment(&ctx.Sentence);
    bottom->Down = s;
    s->Up = bottom;
    return FillPredicate(s, text, stem, d, ending, form, head->SourceStart, head->SourceLength);
  }

  TSegment* FillPredicate(TSegment* s, const std::string& text, const std::string& stem,
                          const std::string& d, const std::string& ending, int form, int start,
                          int length) {
    s->Kind = 9;
    s->Text = text;
    s->SourceStart = start;
    s->SourceLength = length;
    auto yMade = std::make_unique<TYongunWord>();
    auto* y = yMade.get();
    y->SetS(stem);
    y->SetD(d);
    y->SetP("KD10");
    s->AppendWord(std::move(yMade));
    s->PredicateWord = y;
    auto eMade = std::make_unique<TEomiWord>();
    auto* e = eMade.get();
    e->SetS(ending);
    e->SetP("KN10");
    e->SetFormCode(form);
    s->AppendWord(std::move(eMade));
    s->EndingWord = e;
    return s;
  }

  void AddEntry(const std::string& first, const std::string& second, const std::string& third,
                const std::string& d) {
    CCYang y;
    y.code = "3";
    y.part1 = first;
    y.part2 = second;
    y.part3 = third;
    y.tail = "T";
    y.SetD(d);
    manager.yang_sang()->Add(0, y);
  }

  // An expression entry with its own predicate word (S, D, P), filed under the Japanese
  // ending class `cls` of the predicate before it.
  void AddExpression(int cls, const char* code, const std::string& first,
                     const std::string& second, const std::string& d, const char* tag) {
    CCYang y;
    y.code = code;
    y.part1 = first;
    y.part2 = second;
    y.SetS(second);
    y.SetD(d);
    y.SetP(tag);
    manager.yang_sang()->Add(cls, y);
  }

  // The merge runs the sense rules of the merged words, from the generated table.
  k2j::test::HandedSenseRules rules{SenseRuleTable, SenseRuleWindow};
  CDicManager manager;
  TSentence sentence;
  TAnalysisContext ctx{sentence};
};

TEST_F(ModalityMerge, TwoSegmentsBecomeOne) {
  TSegment* m = Predicate(Ks("할"), Ks("하"), Sj("する"), Ks("ㄹ"), 3, 0, 2);
  TSegment* q = Predicate(Ks("수있다."), Ks("수있"), Sj("できる"), Ks("다."), 0, 3, 7);
  AddEntry(Ks("ㄹ"), Ks("수있"), "", Sj("ことができる"));
  q->SenseWord = nullptr;
  k2j::ModalityMerge(ctx).Run(ctx.Sentence.FirstSegment);
  EXPECT_EQ(ctx.Sentence.FirstSegment, m);
  EXPECT_EQ(ctx.Sentence.LastSegment, m);
  EXPECT_EQ(m->Next, nullptr);
  EXPECT_EQ(m->Text, Ks("할") + " " + Ks("수있다."));
  EXPECT_EQ(m->SourceStart, 0);
  EXPECT_EQ(m->Note, "T");
  // The note goes on the segment's own predicate; the expression's word follows it.
  EXPECT_EQ(m->PredicateWord->GetExtra(), Ks("ㄹ") + "(3)");
  ASSERT_NE(m->PredicateWord->GetNextW(), nullptr);
  EXPECT_EQ(m->PredicateWord->GetNextW()->GetD(), Sj("ことができる"));
}

// However many segments stand before it, a phrase is merged as it is in a short sentence: a
// text with no sentence end is one sentence, and its length must not change its words.
TEST_F(ModalityMerge, APhraseAfterAHundredThousandSegmentsIsMergedToo) {
  for (int i = 0; i < 100005; ++i) ctx.Sentence.NewSegment()->Kind = kSegmentPlain;
  TSegment* m = Predicate(Ks("할"), Ks("하"), Sj("する"), Ks("ㄹ"), 3, 0, 2);
  Predicate(Ks("수있다."), Ks("수있"), Sj("できる"), Ks("다."), 0, 3, 7)->SenseWord = nullptr;
  AddEntry(Ks("ㄹ"), Ks("수있"), "", Sj("ことができる"));
  k2j::ModalityMerge(ctx).Run(ctx.Sentence.FirstSegment);
  EXPECT_EQ(ctx.Sentence.LastSegment, m);
  EXPECT_EQ(m->Next, nullptr);
  EXPECT_EQ(m->Text, Ks("할") + " " + Ks("수있다."));
}

// A chain that has gone round in a circle (a fault of an earlier stage) ends the walk instead
// of holding the translation for ever.
TEST_F(ModalityMerge, AChainGoneRoundInACircleEndsTheWalk) {
  for (int i = 0; i < 5; ++i) ctx.Sentence.NewSegment()->Kind = kSegmentPlain;
  Predicate(Ks("할"), Ks("하"), Sj("する"), Ks("ㄹ"), 3, 0, 2);
  for (int i = 0; i < 6; ++i) ctx.Sentence.NewSegment()->Kind = kSegmentPlain;
  TSegment* last = ctx.Sentence.LastSegment;
  last->Next = ctx.Sentence.FirstSegment->Next->Next;
  k2j::ModalityMerge(ctx).Run(ctx.Sentence.FirstSegment);
  last->Next = nullptr;
  EXPECT_EQ(ctx.Sentence.LastSegment, last);
}

// The expression's predicate joins the merged segment's chain, so its Japanese is output:
// 비싸지 않아요 is 高い + ない + です.
TEST_F(ModalityMerge, MergedSegmentOutputsTheExpression) {
  TSegment* m = Predicate(Ks("비싸지"), Ks("비싸"), Sj("高い"), Ks("지"), 1, 0, 6);
  m->PredicateWord->SetP("KF10");
  TSegment* q = Predicate(Ks("않아요."), Ks("않"), Sj("ない"), Ks("요"), 6, 7, 7);
  q->PredicateWord->SetP("KF15");
  q->EndingWord->SetD(Sj("aです"));
  q->SenseWord = nullptr;
  AddExpression(1, "1", Ks("지"), Ks("않"), Sj("iない"), "KF15");  // after a Japanese い
  k2j::ModalityMerge(ctx).Run(ctx.Sentence.FirstSegment);
  ASSERT_EQ(m->Next, nullptr);
  m->Kind = 9;
  EXPECT_EQ(k2j::GenerateOutput(*m, 0), Sj("高くないです"));
}

// The follower's predicate (する) ends otherwise than the expression (ならない): the ending is
// made again for the expression, here the connective 아/어 with a word after it (가야 해 그래서).
TEST_F(ModalityMerge, EndingIsRemadeForTheExpressionsJapaneseEnding) {
  TSegment* m = Predicate(Ks("가야"), Ks("가"), Sj("行く"), Ks("야"), 6, 0, 4);
  TSegment* q = Predicate(Ks("해"), Ks("하"), Sj("する"), "", 6, 5, 2);
  q->EndingWord->SetD("h");
  q->EndingWord->SetRuleNumber(8);  // the old ending's rule goes with it
  q->SenseWord = nullptr;
  TSegment* after = ctx.Sentence.NewSegment();
  after->Kind = 1;
  after->Text = Ks("그래서");
  after->SourceStart = 8;
  after->SourceLength = 6;
  AddExpression(0, "6", Ks("야"), Ks("하"), Sj("iなければならない"), "KF1G");
  k2j::ModalityMerge(ctx).Run(ctx.Sentence.FirstSegment);
  ASSERT_EQ(m->Next, after);
  EXPECT_EQ(k2j::GenerateOutput(*m, 0), Sj("行かなければならなくて"));
  EXPECT_EQ(m->EndingWord->GetRuleNumber(), 0);
}

// The casual 아/어 that ends the sentence after an expression in い states or asks in the plain
// form (가야 해 行かなければならない, 앉아도 돼? 座ってもいい？), not in the connective て; said
// casually, 良い is いい.
TEST_F(ModalityMerge, CasualEndingOfTheSentenceIsThePlainForm) {
  struct Case {
    const char* first;
    const char* stem;
    const char* d;
    const char* connective;
    const char* follower;
    const char* auxiliary;
    const char* expression;
    const char* mark;
    const char* expected;
  };
  const Case cases[] = {
      {"가야", "가", "行く", "야", "해", "하", "iなければならない", "", "行かなければならない"},
      {"앉아도", "앉", "座る", "도", "돼", "되", "hも良い", "?", "座ってもいい"},
      {"누르면", "누르", "押す", "면", "돼", "되", "dいい", ".", "押せばいい"},
  };
  for (const Case& c : cases) {
    ctx.Sentence.ClearSegments();
    TSegment* m = Predicate(Ks(c.first), Ks(c.stem), Sj(c.d), Ks(c.connective), 6, 0, 4);
    TSegment* q = Predicate(Ks(c.follower), Ks(c.auxiliary), Sj("する"), "", 6, 5, 2);
    q->PredicateWord->SetP("KD0G");
    q->EndingWord->SetD("h");
    q->SenseWord = nullptr;
    if (*c.mark != '\0') {
      TSegment* mark = ctx.Sentence.NewSegment();
      mark->Kind = kSegmentPlain;
      mark->Text = c.mark;
      mark->SourceStart = 7;
      mark->SourceLength = 1;
    }
    AddExpression(0, "6", Ks(c.connective), Ks(c.auxiliary), Sj(c.expression), "KF1G");
    k2j::ModalityMerge(ctx).Run(ctx.Sentence.FirstSegment);
    EXPECT_EQ(k2j::GenerateOutput(*m, 0), Sj(c.expected)) << c.first << " " << c.follower;
  }
}

// 고 있다 (ている) after a predicate whose Japanese already is a state adds nothing: 살고
// 있어요 is 住んでいます, not 住んでいています; after any other predicate it is ている.
TEST_F(ModalityMerge, ProgressiveOfAStateAddsNothing) {
  struct Case {
    const char* stem;
    const char* d;
    const char* expected;
  };
  const Case cases[] = {{"살", "住んでいる", "住んでいます"}, {"먹", "食べる", "食べています"}};
  for (const Case& c : cases) {
    ctx.Sentence.ClearSegments();
    TSegment* m = Predicate(Ks(c.stem) + Ks("고"), Ks(c.stem), Sj(c.d), Ks("고"), 1, 0, 4);
    TSegment* q = Predicate(Ks("있어요"), Ks("있"), Sj("いる"), Ks("어요"), 1, 5, 6);
    q->EndingWord->SetD(Sj("kます"));
    q->SenseWord = nullptr;
    AddExpression(0, "1", Ks("고"), Ks("있"), Sj("hいる"), "KD05");
    k2j::ModalityMerge(ctx).Run(ctx.Sentence.FirstSegment);
    ASSERT_EQ(m->Next, nullptr) << c.stem;
    EXPECT_EQ(k2j::GenerateOutput(*m, 0), Sj(c.expected)) << c.stem;
  }
}

// A follower that is itself a merged expression (봐도 돼 of 입어 봐도 돼: 見る + 良い) ends in
// that expression's Japanese: the ending stays for 良い and is not remade for みる, which
// gave 着てみても良く.
TEST_F(ModalityMerge, EndingFollowsTheLastPredicateOfAMergedFollower) {
  TSegment* m = Predicate(Ks("입어"), Ks("입"), Sj("着る"), "", 6, 0, 4);
  TSegment* q = Predicate(Ks("봐도 돼"), Ks("보"), Sj("見る"), "", 6, 5, 7);
  q->SenseWord = nullptr;
  auto* good = new TYongunWord();
  good->SetS(Ks("되"));
  good->SetD(Sj("hも良い"));
  good->SetP("KF11");
  good->SetPrevW(q->PredicateWord);
  good->SetNextW(q->EndingWord);
  q->PredicateWord->SetNextW(good);
  q->EndingWord->SetPrevW(good);
  q->EndingWord->SetD("a");
  AddExpression(0, "6", "", Ks("보"), Sj("hみる"), "KD01");
  k2j::ModalityMerge(ctx).Run(ctx.Sentence.FirstSegment);
  ASSERT_EQ(m->Next, nullptr);
  EXPECT_EQ(k2j::GenerateOutput(*m, 0), Sj("着てみても良い"));
}

// The words of both segments lose their rules, number as well as text, except the ending:
// it keeps the follower ending's rule when the ending stays as it was, and takes the rule of
// the entry it is remade from when the expression ends otherwise (a rule of the old ending,
// ますか, must not run on an ending remade for です).
TEST_F(ModalityMerge, MergedWordsLoseTheirRulesButTheEndingsOwn) {
  TSegment* m = Predicate(Ks("할"), Ks("하"), Sj("する"), Ks("ㄹ"), 3, 0, 2);
  TSegment* q = Predicate(Ks("수있어요"), Ks("수있"), Sj("できる"), Ks("어요"), 1, 3, 8);
  q->SenseWord = nullptr;
  m->PredicateWord->SetRuleNumber(7);
  m->EndingWord->SetT("rule text");
  q->PredicateWord->SetRuleNumber(7);
  q->EndingWord->SetRuleNumber(8);
  AddEntry(Ks("ㄹ"), Ks("수있"), "", Sj("ことができる"));
  k2j::ModalityMerge(ctx).Run(ctx.Sentence.FirstSegment);
  ASSERT_EQ(m->Next, nullptr);
  int words = 0;
  for (TWord* w = m->FirstWord; w != nullptr; w = w->GetNextW(), ++words) {
    if (w == m->EndingWord) {
      EXPECT_EQ(w->GetRuleNumber(), 8);
      EXPECT_TRUE(w->GetTText().empty());
    } else {
      EXPECT_EQ(w->IsT(), 0) << w->GetD();
    }
  }
  EXPECT_EQ(words, 3);
}

// Entries share their first part (ㄹ + 수있, ㄹ + 것같): an entry whose follower does not fit
// leaves the later ones to be tried.
TEST_F(ModalityMerge, LaterEntryWithTheSameFirstPartIsTried) {
  TSegment* m = Predicate(Ks("할"), Ks("하"), Sj("する"), Ks("ㄹ"), 3, 0, 2);
  TSegment* q = Predicate(Ks("것같다."), Ks("것같"), Sj("ようだ"), Ks("다."), 0, 3, 7);
  q->SenseWord = nullptr;
  AddEntry(Ks("ㄹ"), Ks("수있"), "", Sj("ことができる"));
  AddEntry(Ks("ㄹ"), Ks("것같"), "", Sj("ようだ"));
  k2j::ModalityMerge(ctx).Run(ctx.Sentence.FirstSegment);
  EXPECT_EQ(m->Next, nullptr);
  EXPECT_EQ(m->Text, Ks("할") + " " + Ks("것같다."));
  ASSERT_NE(m->PredicateWord->GetNextW(), nullptr);
  EXPECT_EQ(m->PredicateWord->GetNextW()->GetD(), Sj("ようだ"));
}

TEST_F(ModalityMerge, NoMatchingFollowerLeavesTheChain) {
  TSegment* m = Predicate(Ks("할"), Ks("하"), Sj("する"), Ks("ㄹ"), 3, 0, 2);
  TSegment* q = Predicate(Ks("먹다"), Ks("먹"), Sj("食べる"), Ks("다"), 0, 3, 4);
  AddEntry(Ks("ㄹ"), Ks("수있"), "", Sj("ことができる"));
  k2j::ModalityMerge(ctx).Run(ctx.Sentence.FirstSegment);
  EXPECT_EQ(m->Next, q);
  EXPECT_EQ(m->Text, Ks("할"));
  EXPECT_EQ(q->Text, Ks("먹다"));
}

// Only the chosen reading takes a follower: the counter 개 of 3개 있어요 has the verb 개다 + 어
// below it, and 개어 있다 must not swallow 있어요 into a segment that outputs 個 alone.
TEST_F(ModalityMerge, AlternativeBelowTheChosenReadingTakesNoFollower) {
  TSegment* counter = ctx.Sentence.NewSegment();
  counter->Kind = 1;
  counter->Text = Ks("개");
  counter->SourceStart = 1;
  counter->SourceLength = 2;
  PredicateBelow(counter, Ks("개"), Ks("개"), Sj("畳む"), Ks("어"), 6);
  TSegment* q = Predicate(Ks("있어요."), Ks("있"), Sj("ある"), Ks("어요."), 1, 4, 7);
  q->SenseWord = nullptr;
  AddExpression(0, "6", Ks("어"), Ks("있"), Sj("hいる"), "KD05");
  k2j::ModalityMerge(ctx).Run(ctx.Sentence.FirstSegment);
  ASSERT_EQ(ctx.Sentence.FirstSegment, counter);
  EXPECT_EQ(counter->Next, q);
  EXPECT_EQ(counter->Text, Ks("개"));
  EXPECT_EQ(q->Text, Ks("있어요."));
  ASSERT_NE(counter->Down, nullptr);
  EXPECT_EQ(counter->Down->Text, Ks("개"));
}

TEST_F(ModalityMerge, EndingMatchIgnoresTrailingMarks) {
  TSentence otherSentence;
  TAnalysisContext other{otherSentence};
  TSegment* s = other.Sentence.NewSegment();
  auto eMade = std::make_unique<TEomiWord>();
  auto* e = eMade.get();
  e->SetS(Ks("겠다."));
  s->AppendWord(std::move(eMade));
  s->EndingWord = e;
  EXPECT_TRUE(k2j::MatchEnding(*s, Ks("겠다")));
  EXPECT_FALSE(k2j::MatchEnding(*s, Ks("겠")));
}

// The entries found for an ending are all those whose first part is it, marks after either
// left off, in the order the item keeps them; a longer or shorter first part is another ending.
TEST_F(ModalityMerge, EntriesFoundForAnEndingAreAllThatMatchInItemOrder) {
  AddEntry(Ks("겠다"), Ks("나"), "", "1");
  AddEntry(Ks("겠"), Ks("나"), "", "2");
  AddEntry(Ks("겠다."), Ks("나"), "", "3");
  AddEntry(Ks("겠다?,"), Ks("나"), "", "4");
  AddEntry(Ks("겠다요"), Ks("나"), "", "5");
  AddEntry(Ks("겠다"), Ks("가"), "", "6");
  AddEntry("", Ks("나"), "", "7");
  AddEntry(".,", Ks("나"), "", "8");
  AddEntry(Ks("가다"), Ks("나"), "", "9");  // begun with the same byte as 겠다
  const CCacheYItem* item = manager.yang_sang()->Find(0, 3);
  ASSERT_NE(item, nullptr);
  const auto inItemOrder = [&](const std::vector<std::string>& matching) {
    std::vector<std::string> expected;
    for (int i = 0; i < item->GetSize(); ++i) {
      const std::string& d = item->At(i).GetD();
      if (std::find(matching.begin(), matching.end(), d) != matching.end()) expected.push_back(d);
    }
    EXPECT_EQ(expected.size(), matching.size());
    return expected;
  };
  const auto found = [&](const std::string& ending) {
    std::vector<std::string> d;
    for (const k2j::ModalityEntry& e :
         k2j::FindModalityEntries(&manager, 0, 3, k2j::EndingKey(ending)))
      d.push_back(e.word.GetD());
    return d;
  };
  const std::vector<std::string> expected = inItemOrder({"1", "3", "4", "6"});
  for (const char* ending : {"겠다", "겠다,", "겠다.?"}) EXPECT_EQ(found(Ks(ending)), expected) << ending;
  // An ending of marks alone has the empty key, as a first part of marks alone has.
  EXPECT_EQ(found("?"), inItemOrder({"7", "8"}));
  EXPECT_EQ(found(Ks("가다")), inItemOrder({"9"}));
  // Another ending, and the same ending in another item, find nothing.
  EXPECT_TRUE(k2j::FindModalityEntries(&manager, 0, 3, k2j::EndingKey(Ks("다"))).empty());
  EXPECT_TRUE(k2j::FindModalityEntries(&manager, 1, 3, k2j::EndingKey(Ks("겠다"))).empty());
  EXPECT_TRUE(k2j::FindModalityEntries(&manager, 0, 4, k2j::EndingKey(Ks("겠다"))).empty());
}

}  // namespace

namespace {

// A chunk of ASCII skips the code-page conversion: it must come out as the conversion would
// make it, for every byte, alone, in runs and after a kana.
TEST(ChunkConversion, AsciiChunksComeOutAsTheConversionMakesThem) {
  std::vector<std::string> chunks = {" ", "  ", "abc123", "2026-12-15", "%d", "&#CS", "a/b"};
  std::string every;
  for (int c = 1; c < 0x80; ++c) {
    chunks.push_back(std::string(1, static_cast<char>(c)));
    chunks.push_back(std::string(3, static_cast<char>(c)));
    every += static_cast<char>(c);
  }
  chunks.push_back(every);
  chunks.push_back(Ks("파일") + every);
  chunks.push_back(plat::Utf8ToKs("アー-.,"));
  for (const std::string& chunk : chunks)
    EXPECT_EQ(k2j::ChunkToSjis(chunk), KsToSjisText(chunk)) << chunk;
}

}  // namespace
