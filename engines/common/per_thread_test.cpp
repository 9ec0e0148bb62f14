#include "engines/common/per_thread.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engines/common/kept_blocks.h"

namespace {

// What the threads of a test leave behind, read once they have been joined.
std::vector<std::string> g_log;

struct Counted {
  Counted() { g_log.push_back("made"); }
  ~Counted() { g_log.push_back("destroyed " + std::to_string(value)); }
  int value = 0;
};

TEST(PerThread, EachThreadAndEachUseHasItsOwnObjectUntilTheThreadEnds) {
  g_log.clear();
  Counted* first = nullptr;
  std::thread([&] {
    first = &tav::PerThread<Counted, struct FirstUse>();
    first->value = 1;
    EXPECT_EQ((&tav::PerThread<Counted, struct FirstUse>()), first);
    Counted& second = tav::PerThread<Counted, struct SecondUse>();
    EXPECT_NE(&second, first);
    EXPECT_EQ(second.value, 0);
    second.value = 2;
  }).join();
  // Destroyed at the thread's end, the one made last first.
  EXPECT_EQ(g_log, (std::vector<std::string>{"made", "made", "destroyed 2", "destroyed 1"}));

  g_log.clear();
  std::thread([&] {
    Counted& again = tav::PerThread<Counted, struct FirstUse>();
    EXPECT_EQ(again.value, 0);  // a new thread starts with a new object
  }).join();
  EXPECT_EQ(g_log, (std::vector<std::string>{"made", "destroyed 0"}));
}

TEST(AtThreadEnd, TasksRunLastFirstAndATaskMayRegisterAnother) {
  g_log.clear();
  std::thread([] {
    EXPECT_TRUE(tav::AtThreadEnd([] { g_log.push_back("first"); }));
    EXPECT_TRUE(tav::AtThreadEnd([] {
      g_log.push_back("second");
      EXPECT_TRUE(tav::AtThreadEnd([] { g_log.push_back("registered while ending"); }));
    }));
    g_log.push_back("body");
  }).join();
  EXPECT_EQ(g_log, (std::vector<std::string>{"body", "second", "registered while ending", "first"}));
}

// A thread-local made before the thread's first task is destroyed after the tasks have run: what
// it frees then must not be kept for a thread that no longer hands anything back (the leak check
// of the sanitizer build sees such a block).
struct KeptItem {
  static void* operator new(std::size_t n) { return tav::KeptBlocks<KeptItem, 4>::Take(n); }
  static void operator delete(void* p, std::size_t n) noexcept { tav::KeptBlocks<KeptItem, 4>::Give(p, n); }
  long value = 0;
};

struct FreesLate {
  KeptItem* item = nullptr;
  ~FreesLate() {
    g_log.push_back(tav::AtThreadEnd([] { g_log.push_back("never run"); }) ? "taken" : "refused");
    delete item;
    g_log.push_back(tav::KeptBlocks<KeptItem, 4>::KeptCount() == 0 ? "nothing kept" : "kept");
  }
};

TEST(AtThreadEnd, IsRefusedOnceTheTasksHaveRunAndBlocksFreedThenAreNotKept) {
  g_log.clear();
  std::thread([] {
    thread_local FreesLate late;
    late.item = new KeptItem;
    delete new KeptItem;  // the first block kept registers the task that hands it back
    EXPECT_EQ((tav::KeptBlocks<KeptItem, 4>::KeptCount()), 1);
  }).join();
  EXPECT_EQ(g_log, (std::vector<std::string>{"refused", "nothing kept"}));
}

}  // namespace
