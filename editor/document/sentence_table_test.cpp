#include "editor/document/sentence_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav::doc {
namespace {

TEST(TextPool, GrowsByWholeBlocksAndKeepsOrder) {
  CTextPool<char> pool;
  ASSERT_EQ(pool.Setup(100, 32000), kOk);
  EXPECT_EQ(pool.Get(1), nullptr);
  const std::string big(40000, 'x');
  // Fill until the gap is small, then insert the big text.
  const std::string filler(31900 - 16, 'f');
  pool.Insert(0, filler.c_str(), static_cast<int>(filler.size()) + 1);
  const int before = pool.Capacity();
  ASSERT_GE(pool.Insert(1, big.c_str(), 40001), 0);
  EXPECT_EQ(pool.Capacity() - before, 64000);
  EXPECT_EQ(std::string(pool.Get(2)), big);
  EXPECT_EQ(std::string(pool.Get(1)), filler);
  // Insertions and removals around the gap.
  pool.Insert(0, "a", 2);
  pool.Insert(3, "z", 2);
  pool.Remove(2);
  EXPECT_EQ(std::string(pool.Get(1)), "a");
  EXPECT_EQ(std::string(pool.Get(2)), big);
  EXPECT_EQ(std::string(pool.Get(3)), "z");
  EXPECT_EQ(pool.GetLength(3), 2);
  EXPECT_EQ(pool.Replace(1, "bb", 3), kOk);
  EXPECT_EQ(pool.Count(), 3);
  EXPECT_EQ(std::string(pool.Get(1)), "bb");
  EXPECT_EQ(pool.Remove(4), kErrArgument);
}

// Inserts, removals and replacements (growing, shrinking, emptying, past a full gap) in
// every order keep each string what a plain list of strings holds.
TEST(TextPool, ReplacementsAnywhereKeepEveryString) {
  CTextPool<char> pool;
  ASSERT_EQ(pool.Setup(10, 1024), kOk);
  std::vector<std::string> model;
  unsigned seed = 12345;
  auto next = [&](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  auto text = [&](std::size_t length) {
    std::string t(length, ' ');
    for (char& c : t) c = static_cast<char>('a' + next(26));
    return t;
  };
  for (int step = 0; step < 6000; ++step) {
    const unsigned op = next(10);
    if (model.empty() || op < 3) {
      const int after = static_cast<int>(next(static_cast<unsigned>(model.size()) + 1));
      const std::string t = text(next(40));
      ASSERT_EQ(pool.Insert(after, t.c_str(), static_cast<int>(t.size()) + 1), after + 1);
      model.insert(model.begin() + after, t);
    } else if (op < 4) {
      const int index = 1 + static_cast<int>(next(static_cast<unsigned>(model.size())));
      ASSERT_EQ(pool.Remove(index), kOk);
      model.erase(model.begin() + index - 1);
    } else {
      // Mostly down the pool one after another, as a translation run writes; now and then
      // far away, and now and then a long text that needs the pool to grow.
      const int index = 1 + static_cast<int>(next(static_cast<unsigned>(model.size())));
      const std::string t = text(next(8) == 0 ? 900 + next(3000) : next(60));
      ASSERT_EQ(pool.Replace(index, t.c_str(), static_cast<int>(t.size()) + 1), kOk);
      model[index - 1] = t;
    }
    if (step % 500 == 0 || step == 5999) {
      ASSERT_EQ(pool.Count(), static_cast<int>(model.size()));
      for (std::size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(pool.GetLength(static_cast<int>(i) + 1), static_cast<int>(model[i].size()) + 1);
        ASSERT_EQ(std::string(pool.Get(static_cast<int>(i) + 1)), model[i]) << "string " << i + 1;
      }
    }
  }
  EXPECT_EQ(pool.Replace(0, "x", 2), kErrArgument);
  EXPECT_EQ(pool.Replace(pool.Count() + 1, "x", 2), kErrArgument);
}

TEST(SentenceRows, NumberingAndLookup) {
  CSentenceRows rows;
  ASSERT_EQ(rows.Create(100), kOk);
  EXPECT_EQ(rows.Find(3, kBySentence), 0);
  for (int i = 0; i < 5; ++i) rows.Insert(rows.Count(), 0, 0, -1);
  EXPECT_EQ(rows.Find(0, kBySentence), 1);
  EXPECT_EQ(rows.Find(9, kBySentence), 5);  // beyond the last maps to the last row
  rows.Insert(3, kFlagLineBreak, 0, -1);  // between sentences 3 and 4
  EXPECT_EQ(rows.Row(5).number, 4);
  rows.Insert(3, 0, 0, -1);  // a sentence there renumbers the old sentence 4
  EXPECT_EQ(rows.Row(6).number, 5);
  EXPECT_EQ(rows.SentenceCount(), 6);
  rows.SetFlags(2, kFlagLineBreak);
  EXPECT_EQ(rows.Row(4).number, 3);
  EXPECT_EQ(rows.SentenceCount(), 5);
  rows.SetFlags(2, 0);
  EXPECT_EQ(rows.Row(4).number, 4);
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(rows.Row(rows.Find(s, kBySentence)).number, s);
  for (int s = 6; s >= 1; --s) EXPECT_EQ(rows.Row(rows.Find(s, kBySentence)).number, s);
}

TEST(SentenceRows, GrowsWhenTenRowsAreLeft) {
  CSentenceRows rows;
  rows.Create(100);
  for (int i = 0; i < 91; ++i) rows.Insert(rows.Count(), 0, 0, -1);
  EXPECT_EQ(rows.Capacity(), 100);
  rows.Insert(rows.Count(), 0, 0, -1);
  EXPECT_EQ(rows.Capacity(), 200);
}

}  // namespace
}  // namespace tav::doc
