// Tests of the sentence's segments on the analysis context: clearing a sentence.
#include "engines/k2j/analysis/analysis_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engines/k2j/words/recycled_storage.h"
#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/sense_word.h"

namespace {

TEST(AnalysisContextSegments, ClearingTheSentenceGivesBackEverySegmentAndWord) {
  k2j::StorageRecycler recycler;
  k2j::StorageRecycler::Scope scope(&recycler);
  TAnalysisContext ctx;
  // Three heads; the second with two equal readings hung below it; two words in each.
  for (const char* text : {"a", "b", "b", "b", "c"}) {
    TSegment* seg = ctx.NewSegment();
    seg->SetSingleWord(std::make_unique<TSenseWord>());
    seg->AppendWord(std::make_unique<TWord>());
    ctx.SetSegmentText(seg, std::string(text));
  }
  ASSERT_NE(ctx.FirstSegment->Next->Down, nullptr);
  ASSERT_NE(ctx.FirstSegment->Next->Down->Down, nullptr);
  ASSERT_EQ(recycler.KeptOfSize(sizeof(TSegment)), 0u);

  ctx.ClearSegments();
  EXPECT_EQ(ctx.FirstSegment, nullptr);
  EXPECT_EQ(ctx.LastSegment, nullptr);
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSegment)), 5u);
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 5u);
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TWord)), 5u);
}

}  // namespace
