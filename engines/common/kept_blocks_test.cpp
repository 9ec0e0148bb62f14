#include "engines/common/kept_blocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int kLimit = 3;

// A class that takes its memory from the kept blocks, with a value its constructor sets.
struct KeptBlockItem {
  explicit KeptBlockItem(int v) : value(v) {}
  virtual ~KeptBlockItem() = default;
  static void* operator new(std::size_t n) { return tav::KeptBlocks<KeptBlockItem, kLimit>::Take(n); }
  static void operator delete(void* p, std::size_t n) noexcept { tav::KeptBlocks<KeptBlockItem, kLimit>::Give(p, n); }
  int value;
};
// Larger than KeptBlockItem: its blocks must never be kept with KeptBlockItem's.
struct BigKeptBlockItem : KeptBlockItem {
  explicit BigKeptBlockItem(int v) : KeptBlockItem(v) { wide[0] = v; }
  long long wide[8] = {};
};
using Kept = tav::KeptBlocks<KeptBlockItem, kLimit>;

void FreeAllKept(std::vector<KeptBlockItem*>& items) {
  for (KeptBlockItem* item : items) delete item;
  items.clear();
}

TEST(KeptBlocks, FreedBlocksServeTheNextObjectsUpToTheLimit) {
  std::vector<KeptBlockItem*> items;
  for (int i = 0; i < kLimit + 2; ++i) items.push_back(new KeptBlockItem(i));
  const std::set<const void*> freed(items.begin(), items.end());
  FreeAllKept(items);
  EXPECT_EQ(Kept::KeptCount(), kLimit);
  for (int i = 0; i < kLimit; ++i) {
    items.push_back(new KeptBlockItem(100 + i));
    EXPECT_EQ(freed.count(items.back()), 1u);
    EXPECT_EQ(items.back()->value, 100 + i);
  }
  EXPECT_EQ(Kept::KeptCount(), 0);
  FreeAllKept(items);
}

TEST(KeptBlocks, ObjectsOfAnotherSizeNeitherTakeNorGiveKeptBlocks) {
  // Room in this thread's list first: what an earlier test left there is taken.
  std::vector<std::unique_ptr<KeptBlockItem>> held;
  while (Kept::KeptCount() > 0) held.emplace_back(new KeptBlockItem(0));
  KeptBlockItem* small = new KeptBlockItem(1);
  const void* smallPlace = small;
  delete small;
  const int kept = Kept::KeptCount();
  ASSERT_EQ(kept, 1);
  auto* big = new BigKeptBlockItem(7);
  EXPECT_NE(static_cast<const void*>(big), smallPlace);
  EXPECT_EQ(Kept::KeptCount(), kept);
  big->wide[7] = 9;  // the whole object is its own memory
  delete static_cast<KeptBlockItem*>(big);  // freed through the base: the size is the derived one
  EXPECT_EQ(Kept::KeptCount(), kept);
  std::unique_ptr<KeptBlockItem> again(new KeptBlockItem(2));
  EXPECT_EQ(static_cast<const void*>(again.get()), smallPlace);
}

TEST(KeptBlocks, EachThreadKeepsTheBlocksItFreed) {
  std::vector<KeptBlockItem*> items;
  for (int i = 0; i < 2; ++i) items.push_back(new KeptBlockItem(i));
  const int here = Kept::KeptCount();
  int keptThere = -1;
  // Blocks made here and freed by another thread are kept by that thread, and go back to the
  // heap when it ends.
  std::thread other([&] {
    FreeAllKept(items);
    keptThere = Kept::KeptCount();
  });
  other.join();
  EXPECT_EQ(keptThere, 2);
  EXPECT_EQ(Kept::KeptCount(), here);
}

}  // namespace
