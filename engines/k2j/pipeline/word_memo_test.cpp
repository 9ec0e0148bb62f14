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
  TSegment* noun = ctx.NewSegment();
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

  auto verb = std::make_unique<TSegment>(&ctx);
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
  ctx.Text = "after";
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

TEST(WordFormMemo, EachReplayLinksItsOwnCopies) {
  TAnalysisContext reader;
  ReadTwoWays(reader);
  k2j::WordFormMemo::Reading kept;
  ASSERT_TRUE(k2j::WordFormMemo::Capture(reader, nullptr, &kept));

  k2j::WordFormMemo memo;
  TAnalysisContext ctx;
  memo.Replay(kept, ctx);
  memo.Replay(kept, ctx);
  EXPECT_EQ(ctx.Text, "after");
  TSegment* first = ctx.FirstSegment;
  ASSERT_NE(first, nullptr);
  TSegment* second = first->Next;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second, ctx.LastSegment);
  EXPECT_EQ(second->Prev, first);
  ExpectOwnLinks(first, kept);
  ExpectOwnLinks(second, kept);
  EXPECT_NE(first->Down->EndingWord->GetRelated(), second->Down->PredicateWord);

  // What the rule stage does to a replayed reading stays in it.
  first->SenseWord->SetS("changed");
  first->SenseWord->GetSense(0).SetS("changed");
  static_cast<TEomiWord*>(first->Down->EndingWord)->SetRelated(nullptr);
  TAnalysisContext again;
  memo.Replay(kept, again);
  ExpectOwnLinks(again.FirstSegment, kept);
}

// A reading assigned over another frees the segments the other held (the sanitizer build
// reports them otherwise) and answers as the one it took.
TEST(WordFormMemo, AReadingAssignedOverFreesWhatItHeld) {
  TAnalysisContext reader;
  ReadTwoWays(reader);
  k2j::WordFormMemo::Reading kept;
  ASSERT_TRUE(k2j::WordFormMemo::Capture(reader, nullptr, &kept));
  k2j::WordFormMemo::Reading other;
  ASSERT_TRUE(k2j::WordFormMemo::Capture(reader, nullptr, &other));
  kept = std::move(other);
  EXPECT_TRUE(other.heads.empty());
  k2j::WordFormMemo memo;
  TAnalysisContext ctx;
  memo.Replay(kept, ctx);
  EXPECT_EQ(ctx.Text, "after");
  ASSERT_NE(ctx.FirstSegment, nullptr);
  ExpectOwnLinks(ctx.FirstSegment, kept);
}

}  // namespace
