// Tests of the recycler of segment and word storage: what it keeps, for how long, and that
// storage outside a translation is the C library's.
#include "engines/k2j/words/recycled_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/sense_word.h"

namespace {

using k2j::StorageRecycler;

std::vector<std::unique_ptr<TSenseWord>> Words(int n) {
  std::vector<std::unique_ptr<TSenseWord>> words;
  for (int i = 0; i < n; ++i) words.push_back(std::make_unique<TSenseWord>());
  return words;
}

TEST(StorageRecyclerTest, TheNextSentenceReusesTheStorageOfTheLastOne) {
  StorageRecycler recycler;
  StorageRecycler::Scope scope(&recycler);
  auto first = Words(50);
  std::set<const void*> used;
  for (const auto& w : first) used.insert(w.get());
  first.clear();
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 50u);
  auto second = Words(50);
  for (const auto& w : second) EXPECT_EQ(used.count(w.get()), 1u);
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 0u);
}

TEST(StorageRecyclerTest, ATranslationEndsKeepingNoMoreThanItHadInUseAtOnce) {
  StorageRecycler recycler;
  {
    StorageRecycler::Scope scope(&recycler);
    Words(300);
  }
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 300u);
  {
    // A shorter text: what the long one left beyond its own need goes.
    StorageRecycler::Scope scope(&recycler);
    for (int i = 0; i < 5; ++i) Words(20);
  }
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 20u);
  {
    StorageRecycler::Scope scope(&recycler);
  }
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 0u);
}

TEST(StorageRecyclerTest, SegmentsAndEachKindOfWordAreKeptApart) {
  StorageRecycler recycler;
  {
    StorageRecycler::Scope scope(&recycler);
    auto words = Words(3);
    std::vector<std::unique_ptr<TSegment>> segments;
    for (int i = 0; i < 4; ++i) segments.push_back(std::make_unique<TSegment>());
    std::unique_ptr<TWord> plain = std::make_unique<TWord>();
  }
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 3u);
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSegment)), 4u);
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TWord)), 1u);
}

TEST(StorageRecyclerTest, StorageFreedOutsideAScopeIsNotKept) {
  StorageRecycler recycler;
  std::vector<std::unique_ptr<TSenseWord>> kept;
  {
    StorageRecycler::Scope scope(&recycler);
    kept = Words(10);
    // A word freed after the translation (a remembered reading) goes to the C library.
  }
  kept.clear();
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 0u);
}

TEST(StorageRecyclerTest, AnInnerScopeGivesTheOuterRecyclerBack) {
  StorageRecycler outer, inner;
  StorageRecycler::Scope a(&outer);
  {
    StorageRecycler::Scope none(nullptr);
    Words(4);
  }
  EXPECT_EQ(outer.KeptOfSize(sizeof(TSenseWord)), 0u);
  {
    StorageRecycler::Scope b(&inner);
    Words(2);
  }
  EXPECT_EQ(inner.KeptOfSize(sizeof(TSenseWord)), 2u);
  Words(6);
  EXPECT_EQ(outer.KeptOfSize(sizeof(TSenseWord)), 6u);
  EXPECT_EQ(inner.KeptOfSize(sizeof(TSenseWord)), 2u);
}

}  // namespace
