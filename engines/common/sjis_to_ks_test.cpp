#include "engines/common/sjis_to_ks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/common/test_texts.h"

namespace {

struct Case {
  const char* japanese;  // UTF-8, converted to Shift_JIS
  const char* korean;    // UTF-8 of the expected KS X 1001
};

class SjisToKsTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(SjisToKsTextTest, Converts) {
  EXPECT_EQ(FromKs(SjisToKsText(Sjis(GetParam().japanese))), GetParam().korean)
      << GetParam().japanese;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SjisToKsTextTest,
    ::testing::Values(
        Case{"日本、", "日本, "}, Case{"終わり。", "終わり. "}, Case{"・ー", "·―"},
        Case{"abc", "abc"}, Case{"かなカナＡ", "かなカナＡ"},
        // Kanji Korean lacks: the traditional form, else the Korean reading.
        Case{"亜悪圧", "亞惡壓"}, Case{"経検", "經檢"}, Case{"挨茜", "애천"},
        // Half-width katakana.
        Case{"ｶﾀｶﾅ", "カタカナ"}, Case{"｡", ". "}, Case{"｢ｱ｣", "「ア」"}, Case{"･", "·"},
        Case{"ﾞﾟ", "″˚"}, Case{"ｰ", "―"}));

TEST(SjisToKsText, OutputStaysWithinTwiceTheInput) {
  std::string in(1000, '\xB1');  // half-width ｱ: each becomes two bytes
  std::vector<char> out(2 * in.size() + 1, 'Z');
  std::size_t n = SjisToKsText(in.data(), in.size(), out.data());
  EXPECT_EQ(n, 2 * in.size());
  EXPECT_EQ(out[n], '\0');
}

// A byte that begins no character never reaches Korean text raw, where it would take the byte
// after it into a character of its own: it becomes the white square, and its neighbours stay.
TEST(SjisToKsText, BadInputBecomesTheWhiteSquare) {
  EXPECT_EQ(SjisToKsText(std::string("a\x82")), "a\xA1\xE0");     // lone lead byte at the end
  EXPECT_EQ(SjisToKsText(std::string("\x82\x20")), "\xA1\xE0 ");  // no trail
  EXPECT_EQ(SjisToKsText(std::string("\xF0\x40")), "\xA1\xE0");   // user-defined area
  EXPECT_EQ(SjisToKsText(std::string("")), "");
}

}  // namespace
