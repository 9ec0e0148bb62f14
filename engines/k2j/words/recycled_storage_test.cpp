// Tests of the recycler of segment and word storage: what it keeps, for how long, and that
// storage outside a translation is the C library's.
#include "engines/k2j/words/recycled_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <thread>
#include <utility>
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

TEST(StorageRecyclerTest, ATranslationEndsKeepingWhatItHadInUseAtOnceOrTheReserve) {
  constexpr std::size_t kReserve = StorageRecycler::kReserve;
  constexpr int kLong = static_cast<int>(3 * kReserve);
  constexpr int kShorter = static_cast<int>(kReserve + 20);
  StorageRecycler recycler;
  {
    StorageRecycler::Scope scope(&recycler);
    Words(kLong);
  }
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 3 * kReserve);
  {
    // A shorter text: what the long one left beyond its own need goes.
    StorageRecycler::Scope scope(&recycler);
    for (int i = 0; i < 5; ++i) Words(kShorter);
  }
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), kReserve + 20);
  {
    // Texts that need less than the reserve leave it as it is.
    StorageRecycler::Scope scope(&recycler);
    Words(5);
  }
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), kReserve);
  {
    StorageRecycler::Scope scope(&recycler);
  }
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), kReserve);
}

TEST(StorageRecyclerTest, ALineAfterAShorterOneTakesTheStorageOfTheLongerOneBefore) {
  // Line by line: a short line between two longer ones does not send the longer one's
  // storage back to the C library.
  StorageRecycler recycler;
  std::set<const void*> used;
  {
    StorageRecycler::Scope scope(&recycler);
    for (const auto& w : Words(30)) used.insert(w.get());
  }
  {
    StorageRecycler::Scope scope(&recycler);
    Words(10);
  }
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 30u);
  StorageRecycler::Scope scope(&recycler);
  for (const auto& w : Words(30)) EXPECT_EQ(used.count(w.get()), 1u);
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

TEST(StorageRecyclerTest, EachSizeKeepsAndHandsBackEveryPieceOfItsOwn) {
  // Sizes of all shapes, several hundred pieces of some (the list of kept pieces grows many
  // times over); the recycler keeps eight sizes, and storage of a ninth goes back to the C
  // library.
  const std::size_t sizes[] = {8, 24, 25, 1016, 1024, 4096, 264, 272, 280};
  constexpr std::size_t kKeptSizes = 8;
  auto countOf = [](std::size_t i) { return 40 * i + 1; };
  StorageRecycler recycler;
  std::vector<std::set<void*>> given(std::size(sizes));
  {
    StorageRecycler::Scope scope(&recycler);
    std::vector<std::pair<void*, std::size_t>> pieces;
    for (std::size_t i = 0; i < std::size(sizes); ++i)
      for (std::size_t n = 0; n < countOf(i); ++n)
        pieces.emplace_back(StorageRecycler::Allocate(sizes[i]), sizes[i]);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const std::size_t size = pieces[i].second;
      given[static_cast<std::size_t>(std::find(std::begin(sizes), std::end(sizes), size) -
                                     std::begin(sizes))]
          .insert(pieces[i].first);
      StorageRecycler::Release(pieces[i].first, size);
    }
  }
  for (std::size_t i = 0; i < std::size(sizes); ++i)
    EXPECT_EQ(recycler.KeptOfSize(sizes[i]), i < kKeptSizes ? countOf(i) : 0u) << sizes[i];
  StorageRecycler::Scope scope(&recycler);
  for (std::size_t i = 0; i < kKeptSizes; ++i) {
    std::set<void*> taken;
    for (std::size_t n = 0; n < countOf(i); ++n) taken.insert(StorageRecycler::Allocate(sizes[i]));
    EXPECT_EQ(taken, given[i]) << sizes[i];
    for (void* piece : taken) StorageRecycler::Release(piece, sizes[i]);
  }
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

// The pieces a long sentence takes beyond the first kArenaFrom of a size come from the sentence
// arena, cut one after another in the order they are asked for; they are the first to go when
// a shorter text lets storage go, and once all of them are back the arena cuts from its start
// again.
class SentenceArenaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!StorageRecycler::ArenaInUse()) GTEST_SKIP() << "every piece is the C library's here";
    // Nothing else in this program holds pieces of the arena.
    ASSERT_EQ(StorageRecycler::ArenaPiecesOut(), 0);
  }
  static constexpr int kFirst = static_cast<int>(StorageRecycler::kArenaFrom);
};

TEST_F(SentenceArenaTest, ALongSentenceTakesThePiecesBeyondTheFirstFromTheArenaInOrder) {
  StorageRecycler recycler;
  const void* firstOfArena = nullptr;
  {
    StorageRecycler::Scope scope(&recycler);
    auto words = Words(kFirst + 300);
    for (int i = 0; i < kFirst + 300; ++i)
      ASSERT_EQ(StorageRecycler::FromArena(words[static_cast<std::size_t>(i)].get()), i >= kFirst)
          << i;
    // One after another, each a whole number of 16 bytes past the one before.
    const auto step = static_cast<std::ptrdiff_t>((sizeof(TSenseWord) + 15) / 16 * 16);
    for (int i = kFirst + 1; i < kFirst + 300; ++i)
      ASSERT_EQ(reinterpret_cast<const char*>(words[static_cast<std::size_t>(i)].get()) -
                    reinterpret_cast<const char*>(words[static_cast<std::size_t>(i - 1)].get()),
                step);
    firstOfArena = words[static_cast<std::size_t>(kFirst)].get();
    EXPECT_EQ(StorageRecycler::ArenaPiecesOut(), 300);
  }
  // Kept for a next long sentence, arena pieces and all.
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), static_cast<std::size_t>(kFirst + 300));
  EXPECT_EQ(StorageRecycler::ArenaPiecesOut(), 300);
  {
    // A short text: the recycler keeps its reserve, and the arena's pieces are the ones to go.
    StorageRecycler::Scope scope(&recycler);
    Words(5);
  }
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), StorageRecycler::kReserve);
  EXPECT_EQ(StorageRecycler::ArenaPiecesOut(), 0);
  StorageRecycler::Scope scope(&recycler);
  auto reserve = Words(static_cast<int>(StorageRecycler::kReserve));
  for (const auto& w : reserve) EXPECT_FALSE(StorageRecycler::FromArena(w.get()));
  // Every piece came back: the next long sentence is cut from the arena's start again (its
  // first piece from the arena is the one that makes kFirst in use).
  auto more = Words(kFirst + 1 - static_cast<int>(StorageRecycler::kReserve));
  EXPECT_TRUE(StorageRecycler::FromArena(more.back().get()));
  EXPECT_EQ(more.back().get(), firstOfArena);
  more.clear();
  reserve.clear();
}

TEST_F(SentenceArenaTest, APieceFreedWhereNoRecyclerIsCurrentGoesBackToTheArena) {
  StorageRecycler recycler;
  std::vector<std::unique_ptr<TSenseWord>> outliving;
  {
    StorageRecycler::Scope scope(&recycler);
    outliving = Words(kFirst + 10);
  }
  EXPECT_EQ(StorageRecycler::ArenaPiecesOut(), 10);
  // After the translation, on this thread or another: the arena's pieces go back to it, the
  // others to the C library.
  std::thread([&outliving] { outliving.clear(); }).join();
  EXPECT_EQ(StorageRecycler::ArenaPiecesOut(), 0);
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 0u);
}

TEST_F(SentenceArenaTest, StorageForWhatOutlivesTheTranslationIsNeverTheArenas) {
  StorageRecycler recycler;
  StorageRecycler::Scope scope(&recycler);
  auto sentence = Words(kFirst + 20);
  // Twenty of the arena's pieces kept, on top of the recycler's list.
  sentence.resize(static_cast<std::size_t>(kFirst));
  ASSERT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 20u);
  std::vector<std::unique_ptr<TSenseWord>> lasting;
  {
    StorageRecycler::Lasting guard;
    lasting = Words(5);
  }
  for (const auto& w : lasting) EXPECT_FALSE(StorageRecycler::FromArena(w.get()));
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 20u);
  // Without the guard the kept pieces are taken again.
  auto more = Words(20);
  for (const auto& w : more) EXPECT_TRUE(StorageRecycler::FromArena(w.get()));
  EXPECT_EQ(recycler.KeptOfSize(sizeof(TSenseWord)), 0u);
}

}  // namespace
