/*
 * Checks that the byte coding is one-to-one and keeps its exact values. One test takes the
 * storable bytes through TrieCode and back through TrieInvCode. The other compares chosen bytes
 * with literal codes, which catches a reordering that is still one-to-one.
 */
#include "engines/common/trie_code.h"

#include <gtest/gtest.h>

#include <set>

namespace tav {
namespace {

TEST(TrieCodeTest, PermutesThePrintableBytesOntoOneTo223) {
  std::set<int> seen;
  for (int b = 0x20; b <= 0xFE; ++b) {
    const int c = TrieCode(static_cast<unsigned char>(b));
    ASSERT_GE(c, 1) << std::hex << b;
    ASSERT_LE(c, kCodeMax) << std::hex << b;
    seen.insert(c);
    EXPECT_EQ(TrieInvCode(c), b);
  }
  // 0x20..0xFE is 223 bytes, so 223 distinct codes within 1..223 leave no gap.
  EXPECT_EQ(seen.size(), 223u);
}

TEST(TrieCodeTest, TableValues) {
  struct Case {
    unsigned char byte;
    int code;
  };
  const Case cases[] = {
      {0x00, 0},  {0x1F, 0},  {0xFF, 0},   {0x7F, 1},   {0xA4, 2},   {0xBB, 3},
      {0xFE, 42}, {0xA1, 38}, {0xB0, 19},  {0x2D, 96},  {0xA0, 97},  {0x20, 98},
      {0x30, 103}, {0x39, 112}, {0x41, 113}, {0x7A, 164}, {0x21, 165}, {0x2F, 176},
      {0x60, 187}, {0x7E, 191}, {0x81, 192}, {0x9F, 222}, {0x80, 223},
  };
  for (const Case& c : cases) EXPECT_EQ(TrieCode(c.byte), c.code) << std::hex << int(c.byte);
  EXPECT_EQ(TrieInvCode(0), 0);
  EXPECT_EQ(TrieInvCode(224), 0);
}

}  // namespace
}  // namespace tav
