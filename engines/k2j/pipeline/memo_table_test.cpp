// Tests of the two-generation table: every key finds its own value (even when whole hashes are
// the same), what is not used goes within two generations, what is used again stays.
#include "engines/k2j/pipeline/memo_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

std::uint64_t SameHash(std::string_view) { return 0x1234567812345678ULL; }

// The value under `key`, or -1.
template <typename Table>
int ValueOf(Table& table, std::string_view key) {
  const int* found = table.Find(key);
  return found != nullptr ? *found : -1;
}

// Every byte of a key, at every length, goes into its hash: a key with one byte changed, or one
// byte longer, hashes differently (the memo's keys differ in a fact byte near their end).
TEST(MemoKeyHash, EveryByteCounts) {
  for (std::size_t length = 1; length <= 40; ++length) {
    std::string key(length, '\0');
    for (std::size_t k = 0; k < length; ++k) key[k] = static_cast<char>('a' + k % 26);
    const std::uint64_t hash = k2j::MemoKeyHash(key);
    for (std::size_t at = 0; at < length; ++at) {
      std::string changed = key;
      changed[at] = static_cast<char>(changed[at] ^ 0x40);
      EXPECT_NE(k2j::MemoKeyHash(changed), hash) << length << " " << at;
    }
    EXPECT_NE(k2j::MemoKeyHash(key + 'a'), hash) << length;
  }
}

// Where a byte stands counts too: keys made of the same eight-byte blocks in another order
// (two blocks taken side by side, rounds of sixteen swapped, a block moved into the tail)
// hash differently.
TEST(MemoKeyHash, BlocksInAnotherOrderHashDifferently) {
  const std::string a(8, 'a'), b(8, 'b'), c(8, 'c'), d(8, 'd');
  const std::pair<std::string, std::string> cases[] = {
      {a + b, b + a},
      {a + b + c + d, c + d + a + b},
      {a + b + c + d, b + a + d + c},
      {a + b + c, a + c + b},
      {a + b + c, c + b + a},
      {a + b + c + "x", a + c + b + "x"},
  };
  for (const auto& [one, other] : cases)
    EXPECT_NE(k2j::MemoKeyHash(one), k2j::MemoKeyHash(other)) << one << " " << other;
}

// Keys of one hash, or sharing their bytes up to their length, are told apart by their bytes.
TEST(GenerationTable, KeysOfOneHashFindTheirOwnValues) {
  k2j::GenerationTable<int, &SameHash> table(100);
  const std::string keys[] = {"", "a", "b", "ab", "ba", "abc", std::string("a\0c", 3),
                              std::string(40, 'x'), std::string(39, 'x')};
  for (int i = 0; i < 9; ++i) table.Store(keys[i], i);
  EXPECT_EQ(table.size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(ValueOf(table, keys[i]), i) << i;
  EXPECT_EQ(ValueOf(table, "c"), -1);
  EXPECT_EQ(ValueOf(table, "abcd"), -1);
  EXPECT_EQ(ValueOf(table, std::string(41, 'x')), -1);
}

// Many keys: the slots grow under them, and every key keeps its value.
TEST(GenerationTable, ManyKeysKeepTheirValuesAsTheTableGrows) {
  k2j::GenerationTable<int> table(10000);
  for (int i = 0; i < 5000; ++i) table.Store("key " + std::to_string(i), i);
  EXPECT_EQ(table.size(), 5000u);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(ValueOf(table, "key " + std::to_string(i)), i) << i;
  EXPECT_EQ(ValueOf(table, "key 5000"), -1);
}

// Two full generations, the most the table holds: the last entry made is found like the first.
TEST(GenerationTable, TwoFullGenerationsAreAllFound) {
  for (const std::size_t generation : {1, 2, 3, 16, 100, 8192}) {
    SCOPED_TRACE(generation);
    k2j::GenerationTable<int> table(generation);
    const int count = static_cast<int>(2 * generation);
    for (int i = 0; i < count; ++i) table.Store("form " + std::to_string(i), i);
    EXPECT_EQ(table.size(), 2 * generation);
    // The current generation, newest first (none of them moves, nothing is dropped).
    for (int i = count - 1; i >= static_cast<int>(generation); --i)
      ASSERT_EQ(ValueOf(table, "form " + std::to_string(i)), i) << i;
  }
}

// A value stored again under its key takes the place of the one before (freeing it).
TEST(GenerationTable, StoringAgainReplacesTheValue) {
  k2j::GenerationTable<std::unique_ptr<int>> table(4);
  table.Store("k", std::make_unique<int>(1));
  table.Store("k", std::make_unique<int>(2));
  EXPECT_EQ(table.size(), 1u);
  ASSERT_NE(table.Find("k"), nullptr);
  EXPECT_EQ(**table.Find("k"), 2);
}

// Generations of two: a full current generation becomes the older one, and the older one's
// entries not found since go. One found while the current generation is full stays, in the
// new current one.
TEST(GenerationTable, WhatIsNotUsedGoesWithinTwoGenerations) {
  k2j::GenerationTable<int> table(2);
  table.Store("a", 1);
  table.Store("b", 2);
  table.Store("c", 3);  // a and b are the older generation now
  EXPECT_EQ(table.size(), 3u);
  table.Store("d", 4);
  EXPECT_EQ(ValueOf(table, "a"), 1);  // the current one (c, d) is full: a moves to a new one
  EXPECT_EQ(ValueOf(table, "b"), -1);
  EXPECT_EQ(ValueOf(table, "c"), 3);  // the older one, found: joins a
  table.Store("e", 5);                // a and c become the older one; d goes
  EXPECT_EQ(ValueOf(table, "d"), -1);
  EXPECT_EQ(ValueOf(table, "a"), 1);
  EXPECT_EQ(ValueOf(table, "c"), 3);
  EXPECT_EQ(ValueOf(table, "e"), 5);
  EXPECT_EQ(table.size(), 3u);
}

// However many keys pass, the table holds at most two generations of them, and the last
// ones stored are all there.
TEST(GenerationTable, MemoryStaysBounded) {
  k2j::GenerationTable<int> table(16);
  for (int i = 0; i < 20000; ++i) {
    table.Store(std::to_string(i) + " a key of some length", i);
    ASSERT_LE(table.size(), 32u) << i;
    if (i % 7 == 0) ValueOf(table, std::to_string(i / 2) + " a key of some length");
  }
  for (int i = 19990; i < 20000; ++i)
    EXPECT_EQ(ValueOf(table, std::to_string(i) + " a key of some length"), i);
}

TEST(GenerationTable, ClearForgetsEverything) {
  k2j::GenerationTable<int> table(4);
  for (int i = 0; i < 6; ++i) table.Store(std::to_string(i), i);
  table.Clear();
  EXPECT_EQ(table.size(), 0u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ValueOf(table, std::to_string(i)), -1);
  table.Store("1", 10);
  EXPECT_EQ(ValueOf(table, "1"), 10);
  EXPECT_EQ(ValueOf(table, "2"), -1);
}

}  // namespace
