// The rule window and the sense-rule stage on hand-built segments, with test rules in a rule
// table of their own.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/common/literal.h"
#include "engines/common/stop_request.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/sentence.h"
#include "engines/k2j/words/rule_phase.h"
#include "engines/k2j/words/rule_table_fixture.h"
#include "engines/k2j/words/rule_words.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/word_cursor.h"
#include "engines/k2j/words/yongun_word.h"

namespace {

using k2j::Ks;
using k2j::Sjis;

constexpr int kRecord = 100;  // records the window, fails
constexpr int kHolds = 101;   // holds when the word at +1 is "alt"
constexpr int kScribble = 102;  // changes the anchor and its right neighbour, fails
constexpr int kAlways = 103;  // holds
constexpr int kNever = 104;   // fails

std::vector<std::string> seen;  // one line per reading: S of window words -2 .. +2

// The rules read the window as the generated ones do, through the one cursor the stage sets.
std::string At(int n) {
  TWord* w = RuleWindowWords().At(n);
  return w ? w->GetS() : "-";
}

int RecordRule() {
  seen.push_back(At(-2) + " " + At(-1) + " " + At(0) + " " + At(1) + " " + At(2));
  return 0;
}

int HoldsRule() {
  seen.push_back(At(0) + " " + At(1));
  return rule_words::EqualS(RuleWindowWords().At(1), "alt");
}

int ScribbleRule() {
  const RuleWindowWords w;
  rule_words::SetD(w.At(0), "changed");
  rule_words::SetD(w.At(1), "changed");
  return 0;
}

int AlwaysRule() {
  seen.push_back(At(0));
  return 1;
}

int NeverRule() {
  seen.push_back(At(0));
  return 0;
}

std::atomic<int> stopFlag{0};

// Records the anchor and asks the translation to stop; fails.
int StopRule() {
  seen.push_back(At(0));
  stopFlag = 1;
  return 0;
}

class RuleStage : public ::testing::Test {
 protected:
  void SetUp() override {
    table.rules[kRecord] = RecordRule;
    table.rules[kHolds] = HoldsRule;
    table.rules[kScribble] = ScribbleRule;
    table.rules[kAlways] = AlwaysRule;
    table.rules[kNever] = NeverRule;
    seen.clear();
  }
  void TearDown() override {
    RulePhase = 0;
  }

  // A segment at the end of the main chain.
  TSegment* Seg(const std::string& text = "x", int kind = 1) {
    auto* s = Own(new TSegment(&ctx), text, kind);
    s->Prev = ctx.LastSegment;
    if (ctx.LastSegment) {
      ctx.LastSegment->Next = s;
    } else {
      ctx.FirstSegment = s;
    }
    ctx.LastSegment = s;
    return s;
  }
  // An alternative hung at the bottom of head's chain.
  TSegment* Alt(TSegment* head, const std::string& text = "x") {
    auto* s = Own(new TSegment(&ctx), text, 1);
    TSegment* bottom = head;
    while (bottom->Down) bottom = bottom->Down;
    bottom->Down = s;
    s->Up = bottom;
    return s;
  }
  TSegment* Own(TSegment* s, const std::string& text, int kind) {
    s->Text = text;
    s->Kind = kind;
    owned.emplace_back(s);
    return s;
  }
  // A sense word (the segment's first one becomes its sense word).
  TSenseWord* Noun(TSegment* s, const std::string& surface, const std::string& p = "KA10",
                   int rule = 0) {
    auto wMade = std::make_unique<TSenseWord>();
    auto* w = wMade.get();
    w->SetS(surface);
    w->SetD("d-" + surface);
    w->SetP(p);
    w->SetRuleNumber(rule);
    s->AppendWord(std::move(wMade));
    if (!s->SenseWord) s->SenseWord = w;
    return w;
  }
  template <class W>
  W* Word(TSegment* s, const std::string& surface, const std::string& p, int rule = 0) {
    auto wMade = std::make_unique<W>();
    auto* w = wMade.get();
    w->SetS(surface);
    w->SetD("d-" + surface);
    w->SetP(p);
    w->SetRuleNumber(rule);
    s->AppendWord(std::move(wMade));
    return w;
  }

  int Apply(TWord* anchor, TSegment* s, int rule, int left, int right, int third) {
    ctx.BuildRuleWindow(anchor, s, s->PrevSegment(), s->NextSegment(), left, right, third);
    int result = 0;
    return ctx.ApplySenseRule(left, right, anchor, result, rule);
  }

  TSentence ctx;
  std::vector<std::unique_ptr<TSegment>> owned;
  // The test rules' table: no rule and a window of 0/0/-1 in every entry it does not set.
  k2j::test::TestSenseRuleTable table;
};

TEST_F(RuleStage, WindowTakesHeadsToTheLeftAndEveryAlternativeToTheRight) {
  TSegment* a = Seg();
  Noun(a, "a");
  TSegment* a2 = Alt(a);
  Noun(a2, "a-alt");
  TSegment* b = Seg();
  Noun(b, "b");
  TSegment* c = Seg();
  TWord* anchor = Noun(c, "c");
  TSegment* d = Seg();
  Noun(d, "d");
  Noun(Alt(d), "d1");
  Noun(Alt(d), "d2");

  EXPECT_EQ(Apply(anchor, c, kRecord, 2, 1, -1), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"a b c d -", "a b c d1 -", "a b c d2 -"}));
}

// The context keeps the storage of its windows and its copy of the anchor from one rule to the
// next: each window and each restored anchor is still the rule's own.
TEST_F(RuleStage, EachWindowAndEachRestoredAnchorIsItsOwn) {
  TSegment* a = Seg();
  Noun(a, "a");
  TSegment* b = Seg();
  TWord* wide = Noun(b, "b");
  TSegment* c = Seg();
  TWord* narrow = Noun(c, "c");
  Noun(Alt(c), "c1");
  TSegment* d = Seg();
  TWord* last = Noun(d, "d");
  Noun(Alt(d), "d1");

  EXPECT_EQ(Apply(wide, b, kRecord, 1, 2, -1), 0);
  EXPECT_EQ(Apply(narrow, c, kRecord, 0, 0, -1), 0);
  EXPECT_EQ(Apply(wide, b, kRecord, 0, 1, -1), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"- a b c d", "- a b c1 d", "- a b c d1",
                                            "- a b c1 d1", "- - c - -", "- - b c -",
                                            "- - b c1 -"}));

  EXPECT_EQ(Apply(wide, b, kScribble, 0, 1, -1), 0);
  EXPECT_EQ(Apply(last, d, kScribble, 0, 1, -1), 0);
  EXPECT_EQ(wide->GetD(), "d-b");
  EXPECT_EQ(last->GetD(), "d-d");
  EXPECT_EQ(last->GetS(), "d");
}

TEST_F(RuleStage, LeftIsCutToTheWordsFound) {
  TSegment* b = Seg();
  Noun(b, "b");
  TSegment* c = Seg();
  TWord* anchor = Noun(c, "c");
  int left = 3;
  ctx.BuildRuleWindow(anchor, c, c->PrevSegment(), c->NextSegment(), left, 0, -1);
  EXPECT_EQ(left, 1);
  ASSERT_EQ(ctx.Readings.size(), 1u);
  EXPECT_EQ(ctx.Readings[0].Words.size(), 2u);
}

TEST_F(RuleStage, WindowWordsStayInTextOrderOnBothSides) {
  TSegment* a = Seg();
  Noun(a, "a1");
  Noun(a, "a2");
  TSegment* c = Seg();
  Noun(c, "c1");
  Noun(c, "c2");
  TWord* anchor = Noun(c, "c3");
  Noun(c, "c4");
  TSegment* d = Seg();
  Noun(d, "d1");
  Noun(d, "d2");
  auto words = [&] {
    std::string out;
    for (TWord* w : ctx.Readings.at(0).Words) out += w->GetS() + " ";
    return out;
  };

  int left = 4;
  ctx.BuildRuleWindow(anchor, c, c->PrevSegment(), c->NextSegment(), left, 3, -1);
  ASSERT_EQ(ctx.Readings.size(), 1u);
  EXPECT_EQ(words(), "a1 a2 c1 c2 c3 c4 d1 d2 ");
  EXPECT_EQ(left, 4);

  // A narrower window built next holds none of the wider one's words.
  left = 1;
  ctx.BuildRuleWindow(anchor, c, c->PrevSegment(), c->NextSegment(), left, 0, -1);
  ASSERT_EQ(ctx.Readings.size(), 1u);
  EXPECT_EQ(words(), "c2 c3 ");
}

// A predicate that only continues the one before it takes no window place: a reading that
// found no place for it fills none to the right either, though the words there are walked.
TEST_F(RuleStage, AReadingWithNoPlaceLeftTakesNoFollowingWords) {
  TSegment* c = Seg();
  Word<TYongunWord>(c, "v1", "KD10");
  TWord* anchor = Word<TYongunWord>(c, "v2", "KD10");
  anchor->SetD("-v2");
  TSegment* d = Seg();
  TWord* next = Noun(d, "d");

  int left = 1;
  ctx.BuildRuleWindow(anchor, c, c->PrevSegment(), c->NextSegment(), left, 1, 1);
  ASSERT_EQ(ctx.Readings.size(), 1u);
  ASSERT_EQ(ctx.Readings[0].Words.size(), 1u);
  EXPECT_EQ(ctx.Readings[0].Words[0]->GetS(), "v1");
  EXPECT_EQ(next->GetParent(), d);
}

TEST_F(RuleStage, NumeralNeighboursArePassedOverOnlyWithThirdMinusOne) {
  TSegment* c = Seg(Ks("책"));
  TWord* anchor = Noun(c, "c");
  TSegment* digits = Seg("12");
  Noun(digits, "12")->SetG("KACa");
  TSegment* e = Seg(Ks("권"));
  Noun(e, "e");

  EXPECT_EQ(Apply(anchor, c, kRecord, 0, 1, -1), 0);
  EXPECT_EQ(Apply(anchor, c, kRecord, 0, 1, 1), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"- - c e -", "- - c 12 -"}));

  // A Hangul text is never passed over, whatever its class.
  digits->Text = Ks("열");
  seen.clear();
  EXPECT_EQ(Apply(anchor, c, kRecord, 0, 1, -1), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"- - c 12 -"}));
}

TEST_F(RuleStage, BlankSegmentsAreSteppedOver) {
  TSegment* c = Seg();
  TWord* anchor = Noun(c, "c");
  TSegment* blank = Seg(" ", 0);
  blank->BlankMark = -1;
  TSegment* e = Seg();
  Noun(e, "e");
  EXPECT_EQ(Apply(anchor, c, kRecord, 0, 1, -1), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"- - c e -"}));
}

TEST_F(RuleStage, HoldingOnTheSecondReadingMakesItsAlternativeTheHead) {
  TSegment* c = Seg();
  TWord* anchor = Noun(c, "c");
  TSegment* d = Seg();
  Noun(d, "d");
  TSegment* alt = Alt(d);
  Noun(alt, "alt");
  TSegment* f = Seg();
  Noun(f, "f");

  EXPECT_EQ(Apply(anchor, c, kHolds, 0, 1, -1), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"c d", "c alt"}));
  EXPECT_EQ(c->Next, alt);
  EXPECT_EQ(alt->Prev, c);
  EXPECT_EQ(alt->Next, f);
  EXPECT_EQ(f->Prev, alt);
  EXPECT_EQ(alt->Up, nullptr);
  EXPECT_EQ(alt->Down, d);
  EXPECT_EQ(d->Up, alt);
  EXPECT_EQ(d->Next, nullptr);
  EXPECT_EQ(ctx.LastSegment, f);
}

TEST_F(RuleStage, FailedRuleRestoresOnlyTheAnchor) {
  TSegment* c = Seg();
  TWord* anchor = Noun(c, "c");
  TSegment* d = Seg();
  TWord* next = Noun(d, "d");
  EXPECT_EQ(Apply(anchor, c, kScribble, 0, 1, -1), 0);
  EXPECT_EQ(anchor->GetD(), "d-c");
  EXPECT_EQ(next->GetD(), "changed");
}

TEST_F(RuleStage, EndingAnchorSeesTheWordBeforeIt) {
  TSegment* c = Seg();
  TWord* verb = Word<TYongunWord>(c, "v", "KD10");
  TWord* ending = Word<TEomiWord>(c, "e", "KN16");
  TSegment* d = Seg();
  Noun(d, "n");
  EXPECT_EQ(Apply(ending, c, kRecord, 0, 1, -1), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"- - v n -"}));
  EXPECT_EQ(verb->GetParent(), c);
}

TEST_F(RuleStage, EndingTriesEveryReadingAndKeepsChanges) {
  TSegment* c = Seg();
  Word<TYongunWord>(c, "v", "KD10");
  TWord* ending = Word<TEomiWord>(c, "e", "KN16");
  TSegment* d = Seg();
  Noun(d, "d");
  Noun(Alt(d), "d1");
  int left = 0;
  ctx.BuildRuleWindow(ending, c, nullptr, d, left, 1, -1);
  int result = 0;
  EXPECT_EQ(ctx.ApplySenseRule(left, 1, ending, result, kAlways), 0);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(RuleStage, NounTakesTheFirstSenseWhoseRuleHolds) {
  TSegment* c = Seg();
  TSenseWord* noun = Noun(c, "c");
  TWord first;
  first.SetS("c");
  first.SetD("first");
  first.SetP("KA10");
  first.SetRuleNumber(kNever);
  TWord second = first;
  second.SetD("second");
  second.SetRuleNumber(kAlways);
  noun->AddSense(first);
  noun->AddSense(second);

  RulePhase = 2;
  EXPECT_EQ(c->RunSenseRules(nullptr, nullptr), 1);
  EXPECT_EQ(noun->GetD(), "second");
  EXPECT_EQ(noun->GetRuleNumber(), kAlways);
  EXPECT_EQ(noun->GetJuckYuck(), 1);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(RuleStage, VerbKeepsItsTextsAndIsMarkedDecided) {
  TSegment* c = Seg();
  TWord* verb = Word<TYongunWord>(c, "v", "KD10", kAlways);
  RulePhase = 2;
  EXPECT_EQ(c->RunSenseRules(nullptr, nullptr), 1);
  EXPECT_EQ(verb->GetD(), "d-v");
  EXPECT_EQ(verb->GetJuckYuck(), 1);
}

TEST_F(RuleStage, AfterOneWordHeldLaterWordsGetOnePass) {
  TSegment* c = Seg();
  TSenseWord* first = Noun(c, "n1");
  TSenseWord* second = Noun(c, "n2");
  for (TSenseWord* w : {first, second}) {
    TWord a;
    a.SetS(w->GetS());
    a.SetP("KA10");
    a.SetRuleNumber(kAlways);
    TWord b = a;
    b.SetRuleNumber(kNever);
    if (w == second) std::swap(a, b);  // the second noun's first sense fails
    w->AddSense(a);
    w->AddSense(b);
  }
  RulePhase = 2;
  EXPECT_EQ(c->RunSenseRules(nullptr, nullptr), 1);
  // n1: its first sense holds. n2: only its first candidate is tried, and fails.
  EXPECT_EQ(seen, (std::vector<std::string>{"n1", "n2"}));
  EXPECT_EQ(second->GetJuckYuck(), 0);
}

TEST_F(RuleStage, CompoundNounsRunNoSenseRules) {
  TSegment* c = Seg();
  TSenseWord* noun = Noun(c, "c", "KA10", kAlways);
  noun->SetCompound(1);
  EXPECT_EQ(c->RunSenseRules(nullptr, nullptr), 0);
  EXPECT_TRUE(seen.empty());
}

TEST_F(RuleStage, ParticleRoBeforeAMotionVerbIsNi) {
  TSegment* c = Seg(Ks("학교로"));
  TSenseWord* noun = Noun(c, Ks("학교"));
  noun->SetM("QCT");
  TJosaWord* ro = Word<TJosaWord>(c, Ks("로"), "KJ31");
  TSegment* v = Seg(Ks("가"));
  v->PredicateWord = Word<TYongunWord>(v, Ks("가"), "KD10");
  EXPECT_EQ(c->ResolveParticleRo(ro, nullptr, v), 1);
  EXPECT_EQ(ro->GetD(), Sjis("に"));

  // Without the place code the verb list decides; a verb outside it changes nothing.
  noun->SetM("");
  ro->SetD("d");
  v->PredicateWord->SetS(Ks("먹"));
  EXPECT_EQ(c->ResolveParticleRo(ro, nullptr, v), 0);
  EXPECT_EQ(ro->GetD(), "d");
  v->PredicateWord->SetS(Ks("바뀌"));
  EXPECT_EQ(c->ResolveParticleRo(ro, nullptr, v), 1);
  // A segment without text or predicate never matches the noun list.
  v->PredicateWord = nullptr;
  v->Text.clear();
  ro->SetD("d");
  EXPECT_EQ(c->ResolveParticleRo(ro, nullptr, v), 0);
  v->Text = Ks("여행을");
  EXPECT_EQ(c->ResolveParticleRo(ro, nullptr, v), 1);
}

TEST_F(RuleStage, AnAuxiliaryPredicateTakesAWindowPlaceOnlyWithAnOutputCode) {
  // 먹고 있 + 다, then a noun: the auxiliary after the verb is passed over when its D is
  // Japanese text, and counted when its D is an output code (a letter).
  TSegment* c = Seg();
  TWord* verb = Word<TYongunWord>(c, "v", "KD10");
  TWord* aux = Word<TYongunWord>(c, "x", "KD10");
  Word<TEomiWord>(c, "e", "KN16");
  Noun(Seg(), "d");
  aux->SetD(Sjis("いる"));
  EXPECT_EQ(Apply(verb, c, kRecord, 0, 2, -1), 0);
  aux->SetD("a");
  EXPECT_EQ(Apply(verb, c, kRecord, 0, 2, -1), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"- - v d -", "- - v x d"}));
}

TEST_F(RuleStage, ParticleRoLooksOneSegmentFurtherOnlyPastAKindThreeSegment) {
  // 학교로 빨리 가: the verb stands two segments on; the search passes the segment between
  // only when that one is of kind 3.
  TSegment* c = Seg(Ks("학교로"));
  Noun(c, Ks("학교"))->SetM("QCT");
  TJosaWord* ro = Word<TJosaWord>(c, Ks("로"), "KJ31");
  TSegment* between = Seg(Ks("빨리"));
  between->Kind = 3;
  TSegment* v = Seg(Ks("가"));
  v->PredicateWord = Word<TYongunWord>(v, Ks("가"), "KD10");
  EXPECT_EQ(c->ResolveParticleRo(ro, nullptr, between), 1);
  EXPECT_EQ(ro->GetD(), Sjis("に"));

  between->Kind = 1;
  ro->SetD("d");
  EXPECT_EQ(c->ResolveParticleRo(ro, nullptr, between), 0);
  EXPECT_EQ(ro->GetD(), "d");
}

// The stage asks for a stop before every segment: one raised by the time a segment is done
// keeps the rest from being tried.
TEST_F(RuleStage, AStopRaisedDuringTheStageEndsItAtTheNextSegment) {
  table.rules[kNever] = StopRule;
  Word<TYongunWord>(Seg(), "a", "KD10", kNever);
  Word<TYongunWord>(Seg(), "b", "KD10", kNever);
  stopFlag = 0;
  {
    tav::StopFlagScope scope(stopFlag);
    ctx.ApplyRules();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
  seen.clear();
  ctx.ApplyRules();  // outside a run nothing stops it
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

// A rule that holds on an alternative makes it the head: the stage goes on from the new head
// (and then its alternatives), not from the segment that was the head before.
TEST_F(RuleStage, AfterAnAlternativeBecomesTheHeadTheStageGoesOnFromIt) {
  table.windows[kHolds] = {0, 1, -1};
  TSegment* c = Seg();
  Word<TYongunWord>(c, "v", "KD10", kHolds);
  TSegment* d = Seg();
  Word<TYongunWord>(d, "d", "KD10", kNever);
  Word<TYongunWord>(Alt(d), "alt", "KD10", kNever);
  TSegment* f = Seg();
  Word<TYongunWord>(f, "f", "KD10", kNever);
  ctx.ApplyRules();
  EXPECT_EQ(seen, (std::vector<std::string>{"v d", "v alt", "alt", "d", "f"}));
}

TEST_F(RuleStage, ApplyRulesRunsBothPhases) {
  TSegment* c = Seg();
  TWord* verb = Word<TYongunWord>(c, "v", "KD10", kAlways);
  Seg("skip", 0);
  ctx.ApplyRules();
  EXPECT_EQ(RulePhase, 2);
  EXPECT_EQ(verb->GetJuckYuck(), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"v"}));
}

TEST(WindowWord, ReadsTheCurrentReadingOnly) {
  TSentence ctx;
  TWord a, b, c;
  ctx.Readings.assign(1, RuleWindowReading{0, {&a, &b, &c}});
  ctx.AnchorPosition = 1;
  ctx.CurrentReading = 0;
  EXPECT_EQ(ctx.GetWindowWord(0), &b);
  EXPECT_EQ(ctx.GetWindowWord(65536), &b);  // a signed 16-bit offset
  EXPECT_EQ(ctx.GetWindowWord(65535), &a);
  EXPECT_EQ(ctx.GetWindowWord(2), nullptr);
  EXPECT_EQ(ctx.GetWindowGovernor(0), nullptr);  // no segment
  ctx.CurrentReading = 1;
  EXPECT_EQ(ctx.GetWindowWord(0), nullptr);
  ctx.CurrentReading = 0;
  ctx.AnchorPosition = 3;
  EXPECT_EQ(ctx.GetWindowWord(-1), nullptr);
}

TEST(WordCursors, MissingWordsAreFalseAndInitKeepsCurrentWords) {
  TSentence ctx;
  TWord a;
  a.SetS("a");
  ctx.Readings.assign(1, RuleWindowReading{0, {&a}});
  EXPECT_EQ(InitWordCursors(0, &ctx), &a);
  WordCursor moved = WordCursors[kCursorS].MoveRight(1);
  EXPECT_EQ(moved.Current, nullptr);
  EXPECT_EQ(moved.EqualS("a"), 0);
  EXPECT_EQ(moved.NotEqualS("a"), 0);
  EXPECT_EQ(moved.SetD("x"), 0);
  EXPECT_EQ(moved.EqualMWith(WordCursors[kCursorMPartner].MoveRight(0)), 0);
  WordCursors[kCursorS].MoveRight(0);
  InitWordCursors(1, &ctx);
  EXPECT_EQ(WordCursors[kCursorS].Current, &a);  // left from the last move
  EXPECT_EQ(WordCursors[kCursorS].Anchor, nullptr);
  EXPECT_EQ(WordCursors[kCursorS].MoveRight(0).SetD("x"), 0);
}

// A list of tests is the tests one after the other: alternatives stop at the first that holds,
// a negated list makes every test. A sense word shows which tests were made: each one it fails
// ends its run of tests (its TotPoint back to 0).
TEST(WordCursors, ListsMakeTheirTestsInOrder) {
  RulePhase = 1;
  auto senseWord = [] {
    TSenseWord w;
    w.SetD("d");
    for (const char* d : {"a", "b"}) {
      TWord sense;
      sense.SetD(d);
      sense.SetP("KA10");
      w.AddSense(sense);
    }
    return w;
  };
  constexpr std::string_view kAB[] = {"a", "b"};
  WordCursor c;

  TSenseWord any = senseWord();
  c.Current = &any;
  EXPECT_EQ(c.EqualDAny(kAB), 1);
  EXPECT_EQ(any.GetTotPoint(), 1);  // "b" not tried

  TSenseWord all = senseWord();
  c.Current = &all;
  EXPECT_EQ(c.NotEqualDAll(kAB), 0);
  EXPECT_EQ(all.GetTotPoint(), 0);  // "b" tried after "a" held

  TWord plain;
  plain.SetS("b");
  plain.SetP("KD10");
  c.Current = &plain;
  constexpr std::string_view kXY[] = {"x", "y"};
  constexpr std::string_view kTags[] = {"KA**", "KD1*"};
  EXPECT_EQ(c.EqualSAny(kAB), 1);
  EXPECT_EQ(c.EqualSAny(kXY), 0);
  EXPECT_EQ(c.NotEqualSAll(kXY), 1);
  EXPECT_EQ(c.NotEqualSAll(kAB), 0);
  EXPECT_EQ(c.EqualPAny(kTags), 1);
  EXPECT_EQ(c.NotEqualPAll(kTags), 0);

  c.Current = nullptr;  // without a word every list is false
  EXPECT_EQ(c.EqualSAny(kAB), 0);
  EXPECT_EQ(c.NotEqualSAll(kXY), 0);
  RulePhase = 0;
}

// A list of the rules keeps, from when the rules compile, the keys of the texts it compares
// whole and whether it has a pattern of a part, to turn most words away without a comparison.
// Those answers must change no result: each case compares the list of S texts with the single
// tests, on texts that share a key with a pattern but differ, and patterns that compare a part.
TEST(WordCursors, AListOfTextsAnswersAsItsSingleTests) {
  struct Case {
    const char* s;
    std::vector<std::string_view> texts;
  };
  const Case cases[] = {
      {"abc", {"x", "abc"}},          // the whole text, second
      {"abc", {"xbc", "abd"}},        // same length and last letter, another text
      {"abc", {"xyc", "ayc", "xbc"}}, // the same, other first and middle letters
      {"abc", {"acc", "abc"}},        // first and middle letters of the second text only
      {"ab", {"xb", "ab"}},           // two letters
      {"a", {"b", "a"}},              // one letter
      {"abc", {"Rbc"}},               // the end
      {"abc", {"x", "La"}},           // the start
      {"abc", {"Fb"}},                // a part
      {"abc", {"Fz", "Lb", "Ra"}},    // parts that are not there
      {"abc", {"Lb", "Ra"}},          // the same without a find
      {"abc", {"Lab", "Rbc"}},        // both ends
      {"abc", {"Rxc"}},               // an end with the same last letter only
      {"abc", {"Lax"}},               // a start with the same first letter only
      {"R", {"R"}},                   // a mark letter alone is a whole text
      {"", {"", "x"}},                // the empty text
      {"", {"x"}},
      {"abcdefghi", {"a"}},           // lengths eight apart share a key's length part
      {"\xB0\xA1", {"R\xB0\xA1", "\xB0\xA2"}},
      {"abc", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("S \"") + c.s + "\"");
    TWord w;
    w.SetS(c.s);
    bool any = false;
    for (std::string_view t : c.texts) any = any || w.EqualS(t);
    const rule_words::TextList list(c.texts);
    EXPECT_EQ(rule_words::EqualSAny(&w, list), any ? 1 : 0);
    EXPECT_EQ(rule_words::NotEqualSAll(&w, list), any ? 0 : 1);
    // The D of a word's own reading through the same list.
    TWord d;
    d.SetD(c.s);
    EXPECT_EQ(rule_words::EqualDAny(&d, list), any ? 1 : 0);
    EXPECT_EQ(rule_words::NotEqualDAll(&d, list), any ? 0 : 1);
  }
  // The generated rules' lists are made when the rules compile.
  static constexpr std::string_view kTexts[] = {"xbc", "Rbc"};
  static constexpr rule_words::TextList kList{kTexts};
  static_assert(kList.anyPart && kList.wholeKeys == rule_words::TextKey("xbc") &&
                kList.wholeKeys2 == rule_words::TextKey2("xbc"));
  // A list of exact texts turns a word away where either of its key sets misses the word's.
  static constexpr std::string_view kExact[] = {"xbc", "abd"};
  static constexpr rule_words::TextList kExactList{kExact};
  static_assert(!kExactList.anyPart &&
                kExactList.MayMatch(rule_words::TextKey("xbc"), rule_words::TextKey2("xbc")) &&
                kExactList.MayMatch(rule_words::TextKey("abd"), rule_words::TextKey2("abd")));
  TWord d;
  for (const char* text : {"xbc", "abd", "abc", "xbd", "zzz"}) {
    d.SetD(text);
    EXPECT_EQ(rule_words::EqualDAny(&d, kExactList), d.EqualD("xbc") || d.EqualD("abd"))
        << text;
  }
  TWord w;
  w.SetS("abc");
  EXPECT_EQ(rule_words::EqualSAny(&w, kList), 1);
}

// A list decides at once where no reading of the word matches any of its texts; the word must
// then be left exactly as the tests made one by one leave it, and where a reading matches, the
// tests are made one by one. Each case runs the list on one word and the single tests on a
// copy, and compares the answers and every mark the tests leave.
TEST(WordCursors, ListsLeaveTheWordAsTheirTestsOneByOne) {
  struct Senses {
    const char* d;
    const char* p;
    const char* g;
  };
  auto senseWord = [](std::initializer_list<Senses> senses, int fixed) {
    TSenseWord w;
    w.SetD("own");
    w.SetP("KZ00");
    w.SetG("KZZZ");
    for (const Senses& s : senses) {
      TWord sense;
      sense.SetD(s.d);
      sense.SetP(s.p);
      sense.SetG(s.g);
      sense.Inc_W();
      w.AddSense(sense);
    }
    // A run of tests under way: the word and its senses carry streak marks and weights.
    w.SetTotPoint(3);
    w.SetPoint(1);
    w.Inc_W();
    for (int i = 0; i < w.GetSenseCount(); ++i) {
      w.GetSenseMarks(i).Point = i == 0 ? 2 : 4;
      w.GetSenseMarks(i).TotPoint = 2;
      w.GetSenseMarks(i).W = 5;
    }
    w.SetJuckYuck(fixed);
    return w;
  };
  auto state = [](TSenseWord& w) {
    std::string out = std::to_string(w.GetTotPoint()) + "/" + std::to_string(w.GetPoint()) + "/" +
                      std::to_string(w.GetW()) + " " + w.GetD() + " " + w.GetP() + ":";
    for (int i = 0; i < w.GetSenseCount(); ++i) {
      const TSenseWord::SenseMarks& m = w.GetSenseMarks(i);
      out += " " + std::to_string(m.W) + "," + std::to_string(m.Point) + "," +
             std::to_string(m.TotPoint);
    }
    return out;
  };
  using ListTest = int (WordCursor::*)(WordCursor::Literals) const;
  using OneTest = int (TWord::*)(std::string_view);
  struct Case {
    const char* name;
    ListTest list;
    OneTest one;
    bool negated;
    std::vector<std::string_view> literals;
  };
  const Case cases[] = {
      {"D none", &WordCursor::EqualDAny, &TWord::EqualD, false, {"x", "Ry", "Lz"}},
      {"D later sense, later text", &WordCursor::EqualDAny, &TWord::EqualD, false, {"x", "Rb"}},
      {"D own field", &WordCursor::EqualDAny, &TWord::EqualD, false, {"x", "own"}},
      {"D later sense, exact text", &WordCursor::EqualDAny, &TWord::EqualD, false, {"xy", "c"}},
      {"D start mark", &WordCursor::EqualDAny, &TWord::EqualD, false, {"x", "Lb"}},
      {"D find mark", &WordCursor::EqualDAny, &TWord::EqualD, false, {"Fc"}},
      {"D mark letter alone", &WordCursor::EqualDAny, &TWord::EqualD, false, {"R", "L", "F"}},
      {"not D later sense", &WordCursor::NotEqualDAll, &TWord::EqualD, true, {"xy", "c"}},
      {"P none", &WordCursor::EqualPAny, &TWord::EqualP, false, {"KD**", "KF1*"}},
      {"P first sense", &WordCursor::EqualPAny, &TWord::EqualP, false, {"KD**", "KA1*"}},
      {"G none", &WordCursor::EqualGAny, &TWord::EqualG, false, {"KACo", "KAJ2"}},
      {"G later sense", &WordCursor::EqualGAny, &TWord::EqualG, false, {"KACo", "KACb"}},
      {"not D none", &WordCursor::NotEqualDAll, &TWord::EqualD, true, {"x", "Ry"}},
      {"not D one", &WordCursor::NotEqualDAll, &TWord::EqualD, true, {"Ra", "x", "b"}},
      {"not P none", &WordCursor::NotEqualPAll, &TWord::EqualP, true, {"KD**", "KF**"}},
      {"not G one", &WordCursor::NotEqualGAll, &TWord::EqualG, true, {"KAJ2", "KACa"}},
      {"empty list", &WordCursor::EqualDAny, &TWord::EqualD, false, {}},
      {"empty negated list", &WordCursor::NotEqualDAll, &TWord::EqualD, true, {}},
  };
  for (int phase : {1, 2}) {
    RulePhase = phase;
    for (int fixed : {0, 1}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " phase " + std::to_string(phase) + " fixed " +
                     std::to_string(fixed));
        const auto senses = {Senses{"a", "KA10", "KACa"}, Senses{"b", "KA30", "KACb"},
                             Senses{"c", "KD10", "KACc"}};
        TSenseWord listed = senseWord(senses, fixed);
        TSenseWord oneByOne = senseWord(senses, fixed);
        WordCursor cursor;
        cursor.Current = &listed;
        const int got = (cursor.*c.list)(c.literals);
        int held = 0;
        for (std::string_view l : c.literals) {
          if ((oneByOne.*c.one)(l)) {
            ++held;
            if (!c.negated) break;
          }
        }
        const int want = c.negated ? (held == 0 ? 1 : 0) : (held > 0 ? 1 : 0);
        EXPECT_EQ(got, want);
        EXPECT_EQ(state(listed), state(oneByOne));
      }
    }
  }
  // A plain word: its own fields, no marks but the weight.
  TWord plain;
  plain.SetD("text");
  plain.Inc_W();
  WordCursor cursor;
  cursor.Current = &plain;
  constexpr std::string_view kNone[] = {"x", "Ly"};
  constexpr std::string_view kEnd[] = {"x", "Rxt"};
  EXPECT_EQ(cursor.EqualDAny(kNone), 0);
  EXPECT_EQ(plain.GetW(), 1);
  EXPECT_EQ(cursor.NotEqualDAll(kNone), 1);
  EXPECT_EQ(cursor.EqualDAny(kEnd), 1);
  EXPECT_EQ(plain.GetW(), 0);  // the test that held took the weight
  RulePhase = 0;
}

// The rules' S test decides a whole text of another length before its call: every kind of
// pattern must answer as the word's own test, the marked ones whatever their length.
TEST(WordCursors, RuleSTestsAnswerAsTheWordsOwn) {
  const char* const texts[] = {"", "a", "ab", "abc", "Fb", "R"};
  const char* const patterns[] = {"",   "a",  "ab", "abc", "abd", "xbc", "Fb", "Fbc", "Lab",
                                  "La", "Rc", "Rbc", "R",  "L",   "F",   "Fz", "Lx",  "abcd"};
  for (const char* text : texts) {
    TWord w;
    w.SetS(text);
    for (const char* pattern : patterns) {
      SCOPED_TRACE(std::string("S \"") + text + "\" pattern \"" + pattern + "\"");
      EXPECT_EQ(rule_words::EqualS(&w, pattern), w.EqualS(pattern));
      EXPECT_EQ(rule_words::NotEqualS(&w, pattern), w.EqualS(pattern) ? 0 : 1);
      EXPECT_EQ(rule_words::EqualS(nullptr, pattern), 0);
      EXPECT_EQ(rule_words::NotEqualS(nullptr, pattern), 0);
    }
  }
}

// An M list passes over the readings without a code (an M shorter than three letters), which
// no pattern matches: words and senses with and without codes must answer, and be left, as by
// the single tests.
TEST(WordCursors, MListsAnswerAsTheirTestsOnWordsWithoutCodes) {
  auto marks = [](TWord& w) {
    std::string out = std::to_string(w.GetTotPoint()) + "/" + std::to_string(w.GetPoint()) + "/" +
                      std::to_string(w.GetW()) + " " + w.GetM() + ":";
    if (auto* sense = dynamic_cast<TSenseWord*>(&w)) {
      for (int i = 0; i < sense->GetSenseCount(); ++i) {
        const TSenseWord::SenseMarks& m = sense->GetSenseMarks(i);
        out += " " + std::to_string(m.W) + "," + std::to_string(m.Point);
      }
    }
    return out;
  };
  auto senseWord = [](std::initializer_list<const char*> codes) {
    auto w = std::make_unique<TSenseWord>();
    w->SetM("");
    for (const char* m : codes) {
      TWord sense;
      sense.SetM(m);
      sense.SetP("KA10");
      sense.Inc_W();
      w->AddSense(sense);
    }
    w->SetTotPoint(2);
    for (int i = 0; i < w->GetSenseCount(); ++i) w->GetSenseMarks(i).Point = 1;
    return w;
  };
  auto plainWord = [](const char* m) {
    auto w = std::make_unique<TWord>();
    w->SetM(m);
    w->Inc_W();
    return w;
  };
  using Make = std::function<std::unique_ptr<TWord>()>;
  const std::pair<const char*, Make> words[] = {
      {"plain, no code", [&] { return plainWord(""); }},
      {"plain, short", [&] { return plainWord("QC"); }},
      {"plain, code", [&] { return plainWord("QCT"); }},
      {"senses, none with a code", [&] { return senseWord({"", "QC"}); }},
      {"senses, a later one with a code", [&] { return senseWord({"", "QC", "QCT"}); }},
  };
  const std::vector<std::string_view> lists[] = {
      {"ZZZ"}, {"QCT"}, {"ZZZ", "Q*T"}, {"Q*T", "QCT"}, {}};
  for (int phase : {1, 2}) {
    RulePhase = phase;
    for (const auto& [name, make] : words) {
      for (const std::vector<std::string_view>& list : lists) {
        for (bool negated : {false, true}) {
          SCOPED_TRACE(std::string(name) + " phase " + std::to_string(phase) + " list of " +
                       std::to_string(list.size()) + (negated ? " negated" : ""));
          std::unique_ptr<TWord> listed = make();
          std::unique_ptr<TWord> oneByOne = make();
          const rule_words::TextList texts(list);
          const int got = negated ? rule_words::NotEqualMAll(listed.get(), texts)
                                  : rule_words::EqualMAny(listed.get(), texts);
          int held = 0;
          for (std::string_view l : list) {
            if (oneByOne->EqualM(l)) {
              ++held;
              if (!negated) break;
            }
          }
          EXPECT_EQ(got, negated ? (held == 0 ? 1 : 0) : (held > 0 ? 1 : 0));
          EXPECT_EQ(marks(*listed), marks(*oneByOne));
        }
      }
    }
  }
  RulePhase = 0;
}

// The generated rules read the window as the cursors do: window word n of the current reading,
// nothing past its ends or without a reading, and every test and the action false without a
// word.
TEST(RuleWindowWordsTest, ReadTheCurrentReadingAsTheCursors) {
  TSentence ctx;
  TWord a, b, c, d;
  ctx.Readings.assign(1, RuleWindowReading{0, {&a, &b, &c}});
  ctx.Readings.push_back(RuleWindowReading{0, {&d, &c}});
  struct Case {
    int reading;
    int anchorAt;
  };
  for (const Case& k : {Case{0, 1}, Case{0, 0}, Case{0, 2}, Case{1, 1}, Case{0, 3}, Case{2, 0},
                        Case{-1, 0}, Case{0, -1}}) {
    ctx.CurrentReading = k.reading;
    InitWordCursors(k.anchorAt, &ctx);
    ctx.AnchorPosition = k.anchorAt;
    const RuleWindowWords w;
    for (int n = -3; n <= 3; ++n) {
      EXPECT_EQ(w.At(n), n < 0 ? WordCursors[kCursorS].MoveLeft(-n).Current
                                : WordCursors[kCursorS].MoveRight(n).Current)
          << k.reading << " " << k.anchorAt << " " << n;
    }
    // The rule stage sets the first cursor alone: the rules see the same window through it.
    TWord* const anchor = InitWordCursors(k.anchorAt, &ctx);
    const RuleWindowWords all;
    InitWordCursors(0, nullptr);
    EXPECT_EQ(InitRuleWindowCursor(k.anchorAt, &ctx), anchor);
    const RuleWindowWords first;
    for (int n = -3; n <= 3; ++n) {
      EXPECT_EQ(first.At(n), all.At(n)) << k.reading << " " << k.anchorAt << " " << n;
    }
  }
  InitWordCursors(0, nullptr);
  const RuleWindowWords none;
  EXPECT_EQ(none.At(0), nullptr);
  EXPECT_EQ(none.At(1), nullptr);
  EXPECT_EQ(none.EndingOf(0), nullptr);

  constexpr std::string_view kList[] = {"x"};
  using One = int (*)(TWord*, std::string_view);
  using List = int (*)(TWord*, const rule_words::TextList&);
  EXPECT_EQ(rule_words::NotEqualS(nullptr, "x"), 0);
  for (One test : {One{&rule_words::EqualD},
                   One{&rule_words::NotEqualD}, One{&rule_words::EqualP},
                   One{&rule_words::NotEqualP}, One{&rule_words::EqualM},
                   One{&rule_words::NotEqualM}, One{&rule_words::EqualG},
                   One{&rule_words::NotEqualG}, One{&rule_words::SetD}}) {
    EXPECT_EQ(test(nullptr, "x"), 0);
  }
  EXPECT_EQ(rule_words::EqualS(nullptr, "x"), 0);
  for (List test : {List{&rule_words::EqualSAny}, List{&rule_words::EqualDAny},
                    List{&rule_words::EqualPAny}, List{&rule_words::EqualMAny},
                    List{&rule_words::EqualGAny}, List{&rule_words::NotEqualSAll},
                    List{&rule_words::NotEqualDAll}, List{&rule_words::NotEqualPAll},
                    List{&rule_words::NotEqualMAll}, List{&rule_words::NotEqualGAll}}) {
    EXPECT_EQ(test(nullptr, WordCursor::Literals(kList)), 0);
  }
  EXPECT_EQ(rule_words::EqualMWith(nullptr, &a), 0);
  EXPECT_EQ(rule_words::EqualMWith(&a, nullptr), 0);
}

}  // namespace
