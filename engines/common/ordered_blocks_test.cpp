#include "engines/common/ordered_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace {

// Small chunks, so that a few dozen objects fill several of them.
constexpr std::size_t kChunkBytes = 1024;

// A class that takes its memory from the ordered blocks, with a value its constructor sets;
// each tag has blocks of its own, so that no test sees another's. Align is the alignment the
// class asks for.
template <int Tag, std::size_t Align = alignof(void*)>
struct alignas(Align) Item {
  using Blocks = tav::OrderedBlocks<Item, kChunkBytes, 2>;
  explicit Item(int v) : value(v) {}
  virtual ~Item() = default;
  static void* operator new(std::size_t n) { return Blocks::Take(n); }
  static void operator delete(void* p, std::size_t n) noexcept { Blocks::Give(p, n); }
  int value;
  int spare[6] = {};
};
// Larger than Item: its blocks must never come from Item's chunks.
template <int Tag, std::size_t Align = alignof(void*)>
struct BigItem : Item<Tag, Align> {
  explicit BigItem(int v) : Item<Tag, Align>(v) { wide[0] = v; }
  long long wide[8] = {};
};

template <class T>
std::vector<T*> Make(int count, int first) {
  std::vector<T*> items;
  for (int i = 0; i < count; ++i) items.push_back(new T(first + i));
  return items;
}

template <class T>
void FreeAll(std::vector<T*>& items) {
  for (T* item : items) delete item;
  items.clear();
}

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(OrderedBlocks, ObjectsAreLaidOutInTheOrderMadeAndStartOverOnceAllAreFreed) {
  using T = Item<1>;
  const int perChunk = static_cast<int>(T::Blocks::kBlocksPerChunk);
  ASSERT_GE(perChunk, 4);
  auto items = Make<T>(3 * perChunk, 0);
  EXPECT_EQ(T::Blocks::ChunkCount(), 3u);
  EXPECT_EQ(T::Blocks::LiveCount(), 3 * perChunk);
  for (int i = 1; i < 3 * perChunk; ++i) {
    if (i % perChunk == 0) continue;  // a new chunk starts
    EXPECT_GT(Address(items[static_cast<std::size_t>(i)]), Address(items[static_cast<std::size_t>(i - 1)])) << i;
  }
  const std::vector<T*> before = items;
  FreeAll(items);  // freed first to last: a list of freed blocks would hand out the last first
  EXPECT_EQ(T::Blocks::LiveCount(), 0);
  // Starting over keeps the three chunks the last piece of work filled, and lays the objects
  // out from the first.
  items.push_back(new T(100));
  EXPECT_EQ(T::Blocks::ChunkCount(), 3u);
  for (int i = 1; i < 3 * perChunk; ++i) items.push_back(new T(100 + i));
  EXPECT_EQ(T::Blocks::ChunkCount(), 3u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i], before[i]) << i;
    EXPECT_EQ(items[i]->value, 100 + static_cast<int>(i));
  }
  FreeAll(items);
  // A smaller piece of work: the next start over keeps the two chunks it keeps at least.
  items = Make<T>(perChunk / 2, 200);
  FreeAll(items);
  items.push_back(new T(300));
  EXPECT_EQ(T::Blocks::ChunkCount(), 2u);
  EXPECT_EQ(items[0], before[0]);
  FreeAll(items);
}

TEST(OrderedBlocks, ABlockFreedWhileOthersLiveServesTheNextObject) {
  using T = Item<2>;
  auto items = Make<T>(5, 0);
  T* middle = items[2];
  const void* place = middle;
  delete middle;
  items[2] = new T(42);
  EXPECT_EQ(static_cast<const void*>(items[2]), place);
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->value, i == 2 ? 42 : static_cast<int>(i));
  FreeAll(items);
}

TEST(OrderedBlocks, NoBlockIsHandedOutTwiceWhileOneOfThemLives) {
  using T = Item<3>;
  const int perChunk = static_cast<int>(T::Blocks::kBlocksPerChunk);
  auto items = Make<T>(2 * perChunk, 0);
  // The first object stays; all the others come back, then as many again are made.
  T* kept = items.front();
  items.erase(items.begin());
  FreeAll(items);
  EXPECT_EQ(T::Blocks::LiveCount(), 1);
  items = Make<T>(4 * perChunk, 1000);
  std::set<const void*> places{kept};
  for (T* item : items) EXPECT_TRUE(places.insert(item).second) << item->value;
  EXPECT_EQ(kept->value, 0);
  FreeAll(items);
  delete kept;
  EXPECT_EQ(T::Blocks::LiveCount(), 0);
}

TEST(OrderedBlocks, ObjectsOfAnotherSizeUseTheHeap) {
  using T = Item<4>;
  T* small = new T(1);
  auto* big = new BigItem<4>(7);
  EXPECT_EQ(T::Blocks::LiveCount(), 1);
  const std::uintptr_t chunk = Address(small) & ~std::uintptr_t{kChunkBytes - 1};
  EXPECT_FALSE(Address(big) >= chunk && Address(big) < chunk + kChunkBytes);
  delete big;
  EXPECT_EQ(T::Blocks::LiveCount(), 1);
  delete small;
  EXPECT_EQ(T::Blocks::LiveCount(), 0);
}

TEST(OrderedBlocks, BlocksFreedByAnotherThreadGoBackToTheirMaker) {
  using T = Item<5>;
  // Made here, freed there: once they are all back, this thread starts over at its first block.
  auto items = Make<T>(10, 0);
  const void* first = items.front();
  std::thread([&] { FreeAll(items); }).join();
  EXPECT_EQ(T::Blocks::LiveCount(), 0);
  T* again = new T(5);
  EXPECT_EQ(static_cast<const void*>(again), first);
  delete again;

  // Made by a thread that ends before they are freed: they outlive the thread's store.
  std::vector<T*> orphans;
  std::thread([&] { orphans = Make<T>(20, 300); }).join();
  for (std::size_t i = 0; i < orphans.size(); ++i) EXPECT_EQ(orphans[i]->value, 300 + static_cast<int>(i));
  std::set<const void*> places(orphans.begin(), orphans.end());
  auto mine = Make<T>(20, 0);
  for (T* item : mine) EXPECT_EQ(places.count(item), 0u);
  FreeAll(orphans);
  FreeAll(mine);
}

// Blocks of a class that asks for more alignment than the heap's start where it asks, in every
// chunk, and so does an object of a larger derived class that the heap serves.
TEST(OrderedBlocks, BlocksAreAlignedAsTheClassAsks) {
  using T = Item<6, 64>;
  auto items = Make<T>(40, 0);  // several chunks
  std::set<std::uintptr_t> chunks;
  for (const T* item : items) {
    EXPECT_EQ(Address(item) % alignof(T), 0u);
    chunks.insert(Address(item) & ~std::uintptr_t{kChunkBytes - 1});
  }
  EXPECT_GT(chunks.size(), 1u);
  auto* big = new BigItem<6, 64>(1);
  EXPECT_EQ(Address(big) % alignof(T), 0u);
  EXPECT_EQ(big->value, 1);
  delete big;
  FreeAll(items);
  EXPECT_EQ(T::Blocks::LiveCount(), 0);
}

// Objects of two lines, one class aligned to the cache line and one not, each in chunks
// large enough for a long walk.
template <std::size_t Align>
struct alignas(Align) TwoLines {
  using Blocks = tav::OrderedBlocks<TwoLines, 64 * 1024, 2>;
  static void* operator new(std::size_t n) { return Blocks::Take(n); }
  static void operator delete(void* p, std::size_t n) noexcept { Blocks::Give(p, n); }
  char bytes[128] = {};
};

// A walk that reads the first line of each of many line-aligned objects finds those lines
// spread over every set of a 64-set cache (the first level's), not crowded into half of them;
// objects of a class aligned below the line lie packed as before.
TEST(OrderedBlocks, LineAlignedBlocksSpreadTheirFirstLinesOverAllCacheSets) {
  using Lined = TwoLines<64>;
  using Packed = TwoLines<8>;
  std::vector<Lined*> lined;
  std::vector<Packed*> packed;
  for (int i = 0; i < 128; ++i) {
    lined.push_back(new Lined);
    packed.push_back(new Packed);
  }
  std::set<std::uintptr_t> sets;
  for (const Lined* object : lined) {
    EXPECT_EQ(Address(object) % 64, 0u);
    sets.insert(Address(object) / 64 % 64);
  }
  EXPECT_EQ(sets.size(), 64u);
  EXPECT_EQ(Lined::Blocks::kBlocksPerChunk, (64u * 1024 - 64) / 192);
  for (std::size_t i = 1; i < packed.size(); ++i) EXPECT_EQ(Address(packed[i]) - Address(packed[i - 1]), 128u) << i;
  for (Lined* object : lined) delete object;
  for (Packed* object : packed) delete object;
  EXPECT_EQ(Lined::Blocks::LiveCount(), 0);
}

}  // namespace
