#include "engines/common/spare_slot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the objects alive, so a test sees what the slot frees.
struct Tracked {
  explicit Tracked(int id, int* alive) : id(id), alive(alive) { ++*alive; }
  ~Tracked() { --*alive; }
  int id;
  int* alive;
};

TEST(SpareSlot, KeepsOneObjectAndHandsItOutOnce) {
  int alive = 0;
  tav::SpareSlot<Tracked> slot;
  EXPECT_EQ(slot.Take(), nullptr);
  slot.Keep(std::make_unique<Tracked>(1, &alive));
  // A second object while one is kept is freed, not kept over the first.
  slot.Keep(std::make_unique<Tracked>(2, &alive));
  EXPECT_EQ(alive, 1);
  std::unique_ptr<Tracked> taken = slot.Take();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->id, 1);
  EXPECT_EQ(slot.Take(), nullptr);
  slot.Keep(nullptr);
  EXPECT_EQ(slot.Take(), nullptr);
}

TEST(SpareSlot, AClosedSlotKeepsNothingMore) {
  int alive = 0;
  {
    tav::SpareSlot<Tracked> slot;
    slot.Keep(std::make_unique<Tracked>(1, &alive));
    slot.Close();
    // What was kept before the close is still handed out once.
    std::unique_ptr<Tracked> taken = slot.Take();
    ASSERT_NE(taken, nullptr);
    slot.Keep(std::move(taken));
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(slot.Take(), nullptr);
    slot.Keep(std::make_unique<Tracked>(2, &alive));
    EXPECT_EQ(alive, 0);
  }
  EXPECT_EQ(alive, 0);
}

TEST(SpareSlot, FreesWhatItKeepsWhenFreed) {
  int alive = 0;
  {
    tav::SpareSlot<Tracked> slot;
    slot.Keep(std::make_unique<Tracked>(1, &alive));
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

}  // namespace
