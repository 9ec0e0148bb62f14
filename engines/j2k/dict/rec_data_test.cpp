// Tests of where dictionary hits live: laid out by the thread that makes them, freed anywhere.
#include "engines/j2k/dict/rec_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace j2k {
namespace {

CRecList HitList(int count) {
  CRecList list;
  for (int i = count; i > 0; --i) {
    auto hit = std::make_unique<CRecData>("key", "korean", "N000", "", "", "GN", 0, 0, i);
    hit->next = std::move(list);
    list = std::move(hit);
  }
  return list;
}

// A long line's passes read its hits in the order they were made: a thread's hits lie one
// after another, each right after the one made before it, with nothing between them.
TEST(HitMemory, AThreadLaysItsHitsOutOneAfterAnotherInTheOrderMade) {
  std::vector<std::uintptr_t> places;
  std::thread maker([&] {
    std::vector<std::unique_ptr<CRecData>> hits;
    for (int i = 0; i < 40; ++i) {
      hits.push_back(std::make_unique<CRecData>("key", "korean", "N000", "", "", "GN", 0, 0, i));
      places.push_back(reinterpret_cast<std::uintptr_t>(hits.back().get()));
    }
  });
  maker.join();
  ASSERT_EQ(places.size(), 40u);
  int adjacent = 0;
  for (std::size_t i = 1; i < places.size(); ++i)
    adjacent += places[i] - places[i - 1] == sizeof(CRecData) ? 1 : 0;
  // A chunk may end among them, once at most.
  EXPECT_GE(adjacent, 38);
}

// A list made by a thread that has ended is freed by another, whole: the memory of its hits
// stays until the last of them is freed.
TEST(HitMemory, AListOutlivesTheThreadThatMadeIt) {
  CRecList list;
  std::thread maker([&] { list = HitList(500); });
  maker.join();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Count(), 500);
  int number = 0;
  for (const CRecData* hit = list.get(); hit != nullptr; hit = hit->next.get()) {
    EXPECT_EQ(hit->rec_num, ++number);
    EXPECT_EQ(hit->korean, "korean");
  }
  list.reset();
  // The freeing thread makes hits of its own afterwards as before.
  CRecList mine = HitList(3);
  EXPECT_EQ(mine->Count(), 3);
}

}  // namespace
}  // namespace j2k
