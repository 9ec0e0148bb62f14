// Tests of the sentence's segments: clearing a sentence, the segments kept for the next one.
#include "engines/k2j/words/sentence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engines/k2j/words/recycled_storage.h"
#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/sense_word.h"

namespace {

TEST(SentenceSegments, ClearingTheSentenceGivesBackEverySegmentAndWord) {
  k2j::StorageRecycler recycler;
  k2j::StorageRecycler::Scope scope(&recycler);
  {
    TSentence sentence;
    // Three heads; the second with two equal readings hung below it; two words in each.
    for (const char* text : {"a", "b", "b", "b", "c"}) {
      TSegment* seg = sentence.NewSegment();
      seg->SetSingleWord(std::make_unique<TSenseWord>());
      seg->AppendWord(std::make_unique<TWord>());
      sentence.SetSegmentText(seg, std::string(text));
    }
    ASSERT_NE(sentence.FirstSegment->Next->Down, nullptr);
    ASSERT_NE(sentence.FirstSegment->Next->Down->Down, nullptr);
    ASSERT_EQ(recycler.KeptOfSize(sizeof(TSegment)), 0u);

    sentence.ClearSegments();
    EXPECT_EQ(sentence.FirstSegment, nullptr);
    EXPECT_EQ(sentence.LastSegment, nullptr);
    EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 5u);
    EXPECT_EQ(recycler.KeptOfSize(sizeof(TWord)), 5u);
    // The segments stay with the sentence for the next sentence, which takes them again.
    EXPECT_EQ(recycler.KeptOfSize(sizeof(TSegment)), 0u);
    for (int i = 0; i < 5; ++i) sentence.NewSegment();
    EXPECT_EQ(recycler.KeptOfSize(sizeof(TSegment)), 0u);
    sentence.ClearSegments();
  }
  // The sentence gives back what it kept when it goes.
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSegment)), 5u);
}

// A segment of a cleared sentence comes back as a new one, whatever the sentence left in it,
// and in the order of the sentence.
TEST(SentenceSegments, AKeptSegmentComesBackAsNew) {
  TSentence sentence;
  TSegment* first = sentence.NewSegment();
  TSegment* used = sentence.NewSegment();
  used->SetSingleWord(std::make_unique<TSenseWord>());
  used->AppendWord(std::make_unique<TWord>());
  used->Kind = kSegmentPredicate;
  used->BlankMark = -1;
  used->SourceStart = 3;
  used->SourceLength = 7;
  used->Text = "text";
  used->Output = std::string(500, 'x');
  used->Suffix = std::string("suffix");
  used->Note = std::string("note");
  TSegment* below = sentence.NewSegment();
  sentence.SetSegmentText(used, "same");
  sentence.SetSegmentText(below, "same");  // hung below `used`
  ASSERT_EQ(used->Down, below);
  sentence.ClearSegments();

  EXPECT_EQ(sentence.NewSegment(), first);
  TSegment* again = sentence.NewSegment();
  EXPECT_EQ(again, used);  // the head, given back after the reading below it
  TSegment fresh(&sentence);
  for (TSegment* s : {first, again}) {
    EXPECT_EQ(s->Owner, &sentence);
    EXPECT_EQ(s->Up, nullptr);
    EXPECT_EQ(s->Down, nullptr);
    EXPECT_EQ(s->Kind, fresh.Kind);
    EXPECT_EQ(s->BlankMark, fresh.BlankMark);
    EXPECT_EQ(s->FirstWord, nullptr);
    EXPECT_EQ(s->LastWord, nullptr);
    EXPECT_EQ(s->SenseWord, nullptr);
    EXPECT_EQ(s->PredicateWord, nullptr);
    EXPECT_EQ(s->EndingWord, nullptr);
    EXPECT_EQ(s->JosaWord, nullptr);
    EXPECT_EQ(s->SourceStart, 0);
    EXPECT_EQ(s->SourceLength, 0);
    EXPECT_EQ(s->Text, "");
    EXPECT_EQ(s->Output, "");
    EXPECT_LE(s->Output.capacity(), 64u);  // a long output's storage is not kept
    EXPECT_TRUE(s->Suffix.empty());
    EXPECT_TRUE(s->Note.empty());
  }
  // Linked as new ones are: the sentence is the two of them.
  EXPECT_EQ(sentence.FirstSegment, first);
  EXPECT_EQ(first->Prev, nullptr);
  EXPECT_EQ(first->Next, again);
  EXPECT_EQ(again->Next, nullptr);
  EXPECT_EQ(again->Prev, first);
  EXPECT_EQ(sentence.LastSegment, again);
}

// No more segments are kept than kSpareSegments: the rest of a long sentence is deleted.
TEST(SentenceSegments, AClearedLongSentenceKeepsOnlyTheSpares) {
  k2j::StorageRecycler recycler;
  k2j::StorageRecycler::Scope scope(&recycler);
  constexpr int kSpares = TSentence::kSpareSegments;
  {
    TSentence sentence;
    for (int i = 0; i < kSpares + 40; ++i) sentence.NewSegment();
    sentence.ClearSegments();
    EXPECT_EQ(recycler.KeptOfSize(sizeof(TSegment)), 40u);
  }
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSegment)), static_cast<std::size_t>(kSpares + 40));
}

// A long sentence's segments from the sentence arena are not kept as spares past it: the
// arena's memory goes back to the system only once every piece of it is back.
TEST(SentenceSegments, SegmentsOfTheSentenceArenaAreNotKeptAsSpares) {
  if (!k2j::StorageRecycler::ArenaInUse()) GTEST_SKIP() << "every piece is the C library's here";
  k2j::StorageRecycler recycler;
  k2j::StorageRecycler::Scope scope(&recycler);
  constexpr int kSpares = TSentence::kSpareSegments;
  TSentence sentence;
  const int count = static_cast<int>(k2j::StorageRecycler::kArenaFrom) + kSpares;
  for (int i = 0; i < count; ++i) sentence.NewSegment();
  ASSERT_TRUE(k2j::StorageRecycler::FromArena(sentence.LastSegment));
  sentence.ClearSegments();
  // The spares are taken first: none is the arena's.
  for (int i = 0; i < kSpares; ++i)
    EXPECT_FALSE(k2j::StorageRecycler::FromArena(sentence.NewSegment()));
  sentence.ClearSegments();
}

}  // namespace
