// Tests of the word-form memo's kept readings: a replay makes segments and words of their own,
// linked to each other as the kept ones are, and leaves the kept reading as it was.
#include "engines/k2j/pipeline/word_memo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/rule_phase.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

namespace {

template <typename W>
std::unique_ptr<W> Named(const char* s) {
  auto w = std::make_unique<W>();
  w->SetS(s);
  return w;
}

// A word read two ways: a noun with its particle, and below it a predicate with its ending,
// the ending pointing at its predicate.
void ReadTwoWays(TAnalysisContext& ctx) {
  TSegment* noun = ctx.Sentence.NewSegment();
  noun->Kind = kSegmentNounParticle;
  noun->Text = "noun+particle";
  auto sense = Named<TSenseWord>("noun");
  TWord sensePick;
  sensePick.SetS("sense");
  sense->AddSense(sensePick);
  noun->SenseWord = sense.get();
  noun->AppendWord(std::move(sense));
  auto particle = Named<TJosaWord>("particle");
  noun->JosaWord = particle.get();
  noun->AppendWord(std::move(particle));

  auto verb = std::make_unique<TSegment>(&ctx.Sentence);
  verb->Kind = kSegmentPredicate;
  verb->Text = "stem+ending";
  auto stem = Named<TYongunWord>("stem");
  auto ending = Named<TEomiWord>("ending");
  ending->SetRelated(stem.get());
  verb->PredicateWord = stem.get();
  verb->EndingWord = ending.get();
  verb->AppendWord(std::move(stem));
  verb->AppendWord(std::move(ending));
  verb->AppendWord(Named<TWord>("plain"));
  noun->Down = verb.get();
  verb->Up = noun;
  verb.release();
  ctx.WordText = "after";
}

// The chain of the replayed noun reading, with every link checked against its own words.
void ExpectOwnLinks(const TSegment* noun, const k2j::WordFormMemo::Reading& kept) {
  ASSERT_NE(noun, nullptr);
  EXPECT_EQ(noun->Kind, kSegmentNounParticle);
  EXPECT_EQ(noun->Text, "noun+particle");
  ASSERT_NE(noun->FirstWord, nullptr);
  EXPECT_EQ(noun->SenseWord, noun->FirstWord);
  EXPECT_EQ(noun->JosaWord, noun->LastWord);
  EXPECT_EQ(noun->SenseWord->GetS(), "noun");
  ASSERT_EQ(noun->SenseWord->GetSenseCount(), 1);
  EXPECT_EQ(noun->SenseWord->GetSense(0).GetS(), "sense");
  EXPECT_EQ(noun->JosaWord->GetParent(), noun);
  EXPECT_NE(noun->SenseWord, kept.heads[0]->SenseWord);

  const TSegment* verb = noun->Down;
  ASSERT_NE(verb, nullptr);
  EXPECT_EQ(verb->Up, noun);
  EXPECT_EQ(verb->Down, nullptr);
  EXPECT_EQ(verb->Text, "stem+ending");
  ASSERT_NE(verb->PredicateWord, nullptr);
  ASSERT_NE(verb->EndingWord, nullptr);
  EXPECT_EQ(verb->PredicateWord, verb->FirstWord);
  EXPECT_EQ(verb->EndingWord, verb->FirstWord->GetNextW());
  EXPECT_EQ(verb->EndingWord->GetRelated(), verb->PredicateWord);
  EXPECT_EQ(verb->LastWord->GetS(), "plain");
  EXPECT_EQ(typeid(*verb->LastWord), typeid(TWord));
  EXPECT_EQ(verb->LastWord->GetPrevW(), verb->EndingWord);
  EXPECT_EQ(verb->LastWord->GetParent(), verb);
}

// Replays `kept` twice into `ctx`: the first copy and the one after it (null where missing).
std::pair<TSegment*, TSegment*> ReplayTwice(k2j::WordFormMemo& memo,
                                            const k2j::WordFormMemo::Reading& kept,
                                            TAnalysisContext& ctx) {
  memo.Replay(kept, ctx);
  memo.Replay(kept, ctx);
  TSegment* first = ctx.Sentence.FirstSegment;
  return {first, first != nullptr ? first->Next : nullptr};
}

TEST(WordFormMemo, EachReplayLinksItsOwnCopies) {
  TSentence readerSentence;
  TAnalysisContext reader{readerSentence};
  ReadTwoWays(reader);
  k2j::WordFormMemo::Reading kept;
  ASSERT_TRUE(k2j::WordFormMemo::Capture(reader, nullptr, &kept));

  k2j::WordFormMemo memo;
  TSentence sentence;
  TAnalysisContext ctx{sentence};
  const auto [first, second] = ReplayTwice(memo, kept, ctx);
  EXPECT_EQ(ctx.WordText, "after");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second, ctx.Sentence.LastSegment);
  EXPECT_EQ(second->Prev, first);
  ExpectOwnLinks(first, kept);
  ExpectOwnLinks(second, kept);
  EXPECT_NE(first->Down->EndingWord->GetRelated(), second->Down->PredicateWord);

  // What the rule stage does to a replayed reading stays in it.
  first->SenseWord->SetS("changed");
  static_cast<TEomiWord*>(first->Down->EndingWord)->SetRelated(nullptr);
  TSentence againSentence;
  TAnalysisContext again{againSentence};
  memo.Replay(kept, again);
  ExpectOwnLinks(again.Sentence.FirstSegment, kept);
}

// A replay into a context that cleared a sentence before takes the segments the context kept
// from it: they come as new ones, with nothing of the sentence before left on them.
TEST(WordFormMemo, AReplayAfterAClearedSentenceLeavesNothingOfItOnTheSegments) {
  TSentence readerSentence;
  TAnalysisContext reader{readerSentence};
  ReadTwoWays(reader);
  k2j::WordFormMemo::Reading kept;
  ASSERT_TRUE(k2j::WordFormMemo::Capture(reader, nullptr, &kept));

  TSentence sentence;

  TAnalysisContext ctx{sentence};
  for (int i = 0; i < 4; ++i) {
    TSegment* old = ctx.Sentence.NewSegment();
    old->Kind = kSegmentPredicate;
    old->Text = "old text";
    old->Output = "old output";
    old->Suffix = "old suffix";
    old->Note = "old note";
    old->BlankMark = 1;
    old->SourceStart = 7;
    old->SourceLength = 3;
    old->AppendWord(Named<TWord>("old word"));
  }
  ctx.Sentence.ClearSegments();

  k2j::WordFormMemo memo;
  memo.Replay(kept, ctx);
  const TSegment* noun = ctx.Sentence.FirstSegment;
  ASSERT_NE(noun, nullptr);
  EXPECT_EQ(noun, ctx.Sentence.LastSegment);
  EXPECT_EQ(noun->Prev, nullptr);
  EXPECT_EQ(noun->Next, nullptr);
  ExpectOwnLinks(noun, kept);
  for (const TSegment* s : {noun, static_cast<const TSegment*>(noun->Down)}) {
    EXPECT_EQ(s->Owner, &ctx.Sentence);
    EXPECT_EQ(s->Output, kept.heads[0]->Output);
    EXPECT_TRUE(s->Suffix.empty());
    EXPECT_TRUE(s->Note.empty());
    EXPECT_EQ(s->BlankMark, 0);
    EXPECT_EQ(s->SourceStart, 0);
    EXPECT_EQ(s->SourceLength, 0);
    EXPECT_EQ(s->LastWord->GetNextW(), nullptr);
  }
}

// What the later stages may change on a noun reading, as text: the sense word's own fields and
// marks, each sense with this word's marks of it, the particle and the segment's output.
std::string Later(const TSegment* s) {
  const TSenseWord* w = s->SenseWord;
  std::string out = w->GetS() + "/" + w->GetD() + "/" + w->GetP() + "/" + w->GetG() + " W" +
                    std::to_string(w->GetW()) + " P" + std::to_string(w->GetPoint()) + " T" +
                    std::to_string(w->GetTotPoint()) + " J" + std::to_string(w->GetJuckYuck());
  for (int i = 0; i < w->GetSenseCount(); ++i) {
    const TWord& sense = w->GetSense(i);
    const TSenseWord::SenseMarks& marks = w->GetSenseMarks(i);
    out += " | " + sense.GetS() + "/" + sense.GetD() + "/" + sense.GetP() + "/" + sense.GetG() +
           " W" + std::to_string(marks.W) + " P" + std::to_string(marks.Point) + " T" +
           std::to_string(marks.TotPoint);
  }
  return out + " | " + s->JosaWord->GetD() + " | " + s->Output;
}

// Two replays of one kept reading share what no later stage writes: the rule tests on the
// first copy's senses (which mark them and, in the special-rule phase, adopt one), the texts
// a rule sets, a sense added and the output written leave the second copy and the kept
// reading as they were.
TEST(WordFormMemo, WhatLaterStagesChangeOnOneCopyStaysInIt) {
  TSentence readerSentence;
  TAnalysisContext reader{readerSentence};
  ReadTwoWays(reader);
  TSenseWord* noun = reader.Sentence.FirstSegment->SenseWord;
  for (const char* d : {"d-heavy", "d-light"}) {
    TWord sense;
    sense.SetS("noun");
    sense.SetD(d);
    sense.SetP(d[2] == 'h' ? "KA10" : "KA30");
    sense.SetG("KACn");
    for (int w = d[2] == 'h' ? 2 : 1; w > 0; --w) sense.Inc_W();
    noun->AddSense(sense);
  }
  noun->SetAll(noun->GetSense(0));
  k2j::WordFormMemo::Reading kept;
  ASSERT_TRUE(k2j::WordFormMemo::Capture(reader, nullptr, &kept));
  const std::string before = Later(kept.heads[0]);

  k2j::WordFormMemo memo;
  TSentence sentence;
  TAnalysisContext ctx{sentence};
  const auto [first, second] = ReplayTwice(memo, kept, ctx);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(Later(first), before);

  TSenseWord* changed = first->SenseWord;
  RulePhase = 1;
  EXPECT_EQ(changed->DoComp(0, 3, "KA30"), 1);  // adopts the light sense
  EXPECT_EQ(changed->DoComp(0, 5, "KACn"), 1);  // marks every sense, their W set to 0
  RulePhase = 0;
  EXPECT_EQ(changed->GetD(), "d-light");
  changed->SetField(2, "set by a rule");
  changed->SetField(1, "other");
  changed->SetJuckYuck(1);
  TWord added;  // the heaviest: it goes first
  added.SetS("added");
  for (int w = 0; w < 3; ++w) added.Inc_W();
  changed->AddSense(added);
  first->JosaWord->SetD("particle changed");
  first->Output = "output";
  EXPECT_NE(Later(first), before);

  EXPECT_EQ(Later(second), before);
  EXPECT_EQ(Later(kept.heads[0]), before);
  TSentence againSentence;
  TAnalysisContext again{againSentence};
  memo.Replay(kept, again);
  EXPECT_EQ(Later(again.Sentence.FirstSegment), before);
}

// A reading assigned over another frees the segments the other held (the sanitizer build
// reports them otherwise) and answers as the one it took.
TEST(WordFormMemo, AReadingAssignedOverFreesWhatItHeld) {
  TSentence readerSentence;
  TAnalysisContext reader{readerSentence};
  ReadTwoWays(reader);
  k2j::WordFormMemo::Reading kept;
  ASSERT_TRUE(k2j::WordFormMemo::Capture(reader, nullptr, &kept));
  k2j::WordFormMemo::Reading other;
  ASSERT_TRUE(k2j::WordFormMemo::Capture(reader, nullptr, &other));
  kept = std::move(other);
  EXPECT_TRUE(other.heads.empty());
  k2j::WordFormMemo memo;
  TSentence sentence;
  TAnalysisContext ctx{sentence};
  memo.Replay(kept, ctx);
  EXPECT_EQ(ctx.WordText, "after");
  ASSERT_NE(ctx.Sentence.FirstSegment, nullptr);
  ExpectOwnLinks(ctx.Sentence.FirstSegment, kept);
}

// A reading of many segments (a long word read as several) is kept whole and replayed in its
// order, each segment with its own word; one that begins after a segment of the sentence keeps
// only what came after it.
TEST(WordFormMemo, AReadingOfManySegmentsIsKeptInItsOrder) {
  for (const int count : {1, 8, 9, 20}) {
    SCOPED_TRACE(count);
    TSentence readerSentence;
    TAnalysisContext reader{readerSentence};
    TSegment* before = reader.Sentence.NewSegment();
    before->Text = "before";
    for (int k = 0; k < count; ++k) {
      TSegment* seg = reader.Sentence.NewSegment();
      seg->Kind = kSegmentWord;
      seg->Text = "part" + std::to_string(k);
      auto sense = Named<TSenseWord>(seg->Text.c_str());
      seg->SenseWord = sense.get();
      seg->AppendWord(std::move(sense));
    }
    k2j::WordFormMemo::Reading kept;
    ASSERT_TRUE(k2j::WordFormMemo::Capture(reader, before, &kept));
    ASSERT_EQ(kept.heads.size(), static_cast<std::size_t>(count));

    k2j::WordFormMemo memo;
    TSentence sentence;
    TAnalysisContext ctx{sentence};
    memo.Replay(kept, ctx);
    int k = 0;
    for (const TSegment* s = ctx.Sentence.FirstSegment; s != nullptr; s = s->Next, ++k) {
      EXPECT_EQ(s->Text, "part" + std::to_string(k));
      ASSERT_NE(s->SenseWord, nullptr);
      EXPECT_EQ(s->SenseWord->GetS(), s->Text);
      EXPECT_EQ(s->SenseWord->GetParent(), s);
      EXPECT_NE(s->SenseWord, kept.heads[static_cast<std::size_t>(k)]->SenseWord);
    }
    EXPECT_EQ(k, count);
  }
}

// An ending's predicate and a segment's slots point at the replayed copies whichever way the
// words lie: the ending after its predicate (linked as the words are made), before it, or a
// slot naming a word of the reading below (linked once all are made).
TEST(WordFormMemo, LinksPointAtTheCopiesWhereverTheirWordsLie) {
  for (const bool endingFirst : {false, true}) {
    for (const bool slotBelow : {false, true}) {
      SCOPED_TRACE(std::to_string(endingFirst) + std::to_string(slotBelow));
      TSentence readerSentence;
      TAnalysisContext reader{readerSentence};
      TSegment* verb = reader.Sentence.NewSegment();
      verb->Kind = kSegmentPredicate;
      auto stem = Named<TYongunWord>("stem");
      auto ending = Named<TEomiWord>("ending");
      ending->SetRelated(stem.get());
      verb->PredicateWord = stem.get();
      verb->EndingWord = ending.get();
      if (endingFirst) {
        verb->AppendWord(std::move(ending));
        verb->AppendWord(std::move(stem));
      } else {
        verb->AppendWord(std::move(stem));
        verb->AppendWord(std::move(ending));
      }
      auto below = std::make_unique<TSegment>(&reader.Sentence);
      auto particle = Named<TJosaWord>("particle");
      below->JosaWord = particle.get();
      if (slotBelow) verb->JosaWord = particle.get();
      below->AppendWord(std::move(particle));
      verb->Down = below.get();
      below->Up = verb;
      below.release();
      k2j::WordFormMemo::Reading kept;
      ASSERT_TRUE(k2j::WordFormMemo::Capture(reader, nullptr, &kept));

      k2j::WordFormMemo memo;
      TSentence sentence;
      TAnalysisContext ctx{sentence};
      memo.Replay(kept, ctx);
      memo.Replay(kept, ctx);
      for (const TSegment* s = ctx.Sentence.FirstSegment; s != nullptr; s = s->Next) {
        ASSERT_NE(s->PredicateWord, nullptr);
        ASSERT_NE(s->EndingWord, nullptr);
        EXPECT_EQ(s->PredicateWord->GetS(), "stem");
        EXPECT_EQ(s->PredicateWord->GetParent(), s);
        EXPECT_EQ(s->EndingWord->GetParent(), s);
        EXPECT_EQ(s->EndingWord->GetRelated(), s->PredicateWord);
        ASSERT_NE(s->Down, nullptr);
        EXPECT_EQ(s->Down->JosaWord, s->Down->FirstWord);
        EXPECT_EQ(s->JosaWord, slotBelow ? s->Down->FirstWord : nullptr);
      }
      EXPECT_NE(ctx.Sentence.FirstSegment->PredicateWord, ctx.Sentence.LastSegment->PredicateWord);
      EXPECT_NE(ctx.Sentence.FirstSegment->EndingWord->GetRelated(), kept.heads[0]->PredicateWord);
    }
  }
}

// A segment's own texts come with every replay as they were kept, the suffix and the note
// only where the kept segment had one (the copy starts without them), each in storage of its
// own: changing a replayed copy's texts leaves the next replay as it was.
TEST(WordFormMemo, EachReplayTakesTheSegmentTextsThatWereKept) {
  struct Case {
    const char* suffix;
    const char* note;
  };
  for (const Case c : {Case{"", ""}, Case{"suffix", ""}, Case{"", "note"},
                       Case{"suffix", "note"}}) {
    SCOPED_TRACE(std::string(c.suffix) + "|" + c.note);
    TSentence readerSentence;
    TAnalysisContext reader{readerSentence};
    TSegment* seg = reader.Sentence.NewSegment();
    seg->Kind = kSegmentWord;
    seg->Text = "text";
    seg->Output = "output";
    seg->Suffix = std::string(c.suffix);
    seg->Note = std::string(c.note);
    auto sense = Named<TSenseWord>("word");
    seg->SenseWord = sense.get();
    seg->AppendWord(std::move(sense));
    k2j::WordFormMemo::Reading kept;
    ASSERT_TRUE(k2j::WordFormMemo::Capture(reader, nullptr, &kept));

    k2j::WordFormMemo memo;
    TSentence sentence;
    TAnalysisContext ctx{sentence};
    memo.Replay(kept, ctx);
    TSegment* first = ctx.Sentence.FirstSegment;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text, "text");
    EXPECT_EQ(first->Output, "output");
    EXPECT_EQ(first->Suffix.str(), c.suffix);
    EXPECT_EQ(first->Note.str(), c.note);
    EXPECT_EQ(first->Suffix.empty(), *c.suffix == '\0');
    EXPECT_EQ(first->Note.empty(), *c.note == '\0');
    first->Output = "changed";
    first->Suffix = std::string("changed");
    first->Note = std::string("changed");

    memo.Replay(kept, ctx);
    const TSegment* second = first->Next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Output, "output");
    EXPECT_EQ(second->Suffix.str(), c.suffix);
    EXPECT_EQ(second->Note.str(), c.note);
  }
}

// The answers about the beginnings of joins are kept by their four bytes: more beginnings
// than the memo has places each keep their own answer (two that share a place do not take each
// other's), and a beginning asked again is not asked of the stem tables again.
TEST(WordFormMemo, JoinBeginningsKeepTheirOwnAnswers) {
  k2j::WordFormMemo memo;
  auto textOf = [](int n) {
    std::string start(4, '\0');
    start[0] = static_cast<char>(0xB0 + n % 23);
    start[1] = static_cast<char>(0xA1 + n / 23 % 94);
    start[2] = static_cast<char>(0xB0 + n / (23 * 94));
    start[3] = static_cast<char>(0xA1 + n % 7);
    return start;
  };
  auto answer = [](int n) { return n % 3 == 0; };
  constexpr int kStarts = 6000;
  int asked = 0;
  for (int n = 0; n < kStarts; ++n) {
    const bool may = memo.JoinMayBegin(textOf(n), [&] {
      ++asked;
      return answer(n);
    });
    EXPECT_EQ(may, answer(n)) << n;
  }
  EXPECT_EQ(asked, kStarts);
  int wrong = 0;
  for (int n = 0; n < kStarts; ++n)
    if (memo.JoinMayBegin(textOf(n), [&] { return answer(n); }) != answer(n)) ++wrong;
  EXPECT_EQ(wrong, 0);
  asked = 0;
  for (int again = 0; again < 3; ++again)
    EXPECT_EQ(memo.JoinMayBegin(textOf(kStarts - 1), [&] {
      ++asked;
      return answer(kStarts - 1);
    }), answer(kStarts - 1));
  EXPECT_LE(asked, 1);
}

// The answers about the beginnings of joins hold only for the dictionaries they were read from:
// a memo brought up to date with other dictionaries asks again.
TEST(WordFormMemo, JoinBeginningsAreAskedAgainForOtherDictionaries) {
  k2j::WordFormMemo memo;
  const std::string start = "\xB0\xA1\xB0\xA2";
  int asked = 0;
  auto ask = [&] {
    ++asked;
    return true;
  };
  EXPECT_TRUE(memo.JoinMayBegin(start, ask));
  EXPECT_TRUE(memo.JoinMayBegin(start, ask));
  EXPECT_EQ(asked, 1);
  // A memo never validated holds answers of no known dictionaries: the first validation
  // empties it.
  CDicManager dic{std::string()};
  memo.Validate(dic);
  EXPECT_TRUE(memo.JoinMayBegin(start, ask));
  EXPECT_EQ(asked, 2);
  memo.Validate(dic);
  EXPECT_TRUE(memo.JoinMayBegin(start, ask));
  EXPECT_EQ(asked, 2);
}

}  // namespace
