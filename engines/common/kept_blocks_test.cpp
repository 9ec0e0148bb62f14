#include "engines/common/kept_blocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int kLimit = 3;

// A class that takes its memory from the kept blocks, with a value its constructor sets.
struct Item {
  explicit Item(int v) : value(v) {}
  virtual ~Item() = default;
  static void* operator new(std::size_t n) { return tav::KeptBlocks<Item, kLimit>::Take(n); }
  static void operator delete(void* p, std::size_t n) noexcept { tav::KeptBlocks<Item, kLimit>::Give(p, n); }
  int value;
};
// Larger than Item: its blocks must never be kept with Item's.
struct BigItem : Item {
  explicit BigItem(int v) : Item(v) { wide[0] = v; }
  long long wide[8] = {};
};
using Kept = tav::KeptBlocks<Item, kLimit>;

void FreeAll(std::vector<Item*>& items) {
  for (Item* item : items) delete item;
  items.clear();
}

TEST(KeptBlocks, FreedBlocksServeTheNextObjectsUpToTheLimit) {
  std::vector<Item*> items;
  for (int i = 0; i < kLimit + 2; ++i) items.push_back(new Item(i));
  const std::set<const void*> freed(items.begin(), items.end());
  FreeAll(items);
  EXPECT_EQ(Kept::KeptCount(), kLimit);
  for (int i = 0; i < kLimit; ++i) {
    items.push_back(new Item(100 + i));
    EXPECT_EQ(freed.count(items.back()), 1u);
    EXPECT_EQ(items.back()->value, 100 + i);
  }
  EXPECT_EQ(Kept::KeptCount(), 0);
  FreeAll(items);
}

TEST(KeptBlocks, ObjectsOfAnotherSizeNeitherTakeNorGiveKeptBlocks) {
  // Room in this thread's list first: what an earlier test left there is taken.
  std::vector<std::unique_ptr<Item>> held;
  while (Kept::KeptCount() > 0) held.emplace_back(new Item(0));
  Item* small = new Item(1);
  const void* smallPlace = small;
  delete small;
  const int kept = Kept::KeptCount();
  ASSERT_EQ(kept, 1);
  auto* big = new BigItem(7);
  EXPECT_NE(static_cast<const void*>(big), smallPlace);
  EXPECT_EQ(Kept::KeptCount(), kept);
  big->wide[7] = 9;  // the whole object is its own memory
  delete static_cast<Item*>(big);  // freed through the base: the size is the derived one
  EXPECT_EQ(Kept::KeptCount(), kept);
  std::unique_ptr<Item> again(new Item(2));
  EXPECT_EQ(static_cast<const void*>(again.get()), smallPlace);
}

TEST(KeptBlocks, EachThreadKeepsTheBlocksItFreed) {
  std::vector<Item*> items;
  for (int i = 0; i < 2; ++i) items.push_back(new Item(i));
  const int here = Kept::KeptCount();
  int keptThere = -1;
  // Blocks made here and freed by another thread are kept by that thread, and go back to the
  // heap when it ends.
  std::thread other([&] {
    FreeAll(items);
    keptThere = Kept::KeptCount();
  });
  other.join();
  EXPECT_EQ(keptThere, 2);
  EXPECT_EQ(Kept::KeptCount(), here);
}

}  // namespace
