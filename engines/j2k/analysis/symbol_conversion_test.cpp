// Conversion of Japanese symbol and kanji text into KS X 1001, and code detection.
#include "engines/j2k/analysis/symbol_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/common/test_texts.h"

namespace {

struct Case {
  const char* japanese;  // UTF-8, converted to Shift_JIS
  const char* korean;    // UTF-8 of the expected KS X 1001 text
};

class ConvertJapaneseSymbolsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ConvertJapaneseSymbolsTest, Converts) {
  EXPECT_EQ(FromKs(ConvertJapaneseSymbols(Sjis(GetParam().japanese))), GetParam().korean)
      << GetParam().japanese;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConvertJapaneseSymbolsTest,
    ::testing::Values(
        // A leading symbol with a replacement stands for the whole token.
        Case{"？！", "?"}, Case{"！？", "!"}, Case{"／", "/"}, Case{"“", " \""},
        Case{"”", "\""}, Case{"％", "%"}, Case{"〒", "(우)"}, Case{"〒１２３", "(우)"},
        // Later in the token the same characters take their KS X 1001 forms.
        Case{"あ？", "あ？"},
        Case{"　", "　"}, Case{"、", ", "}, Case{"あ、い。", "あ, い. "}, Case{"ー", "―"},
        Case{"□○", "□○"}, Case{"あア", "あア"},
        // Kanji: the hanja of the same character, a traditional form, or the Korean reading.
        Case{"亜", "亞"}, Case{"日本", "日本"}, Case{"働", "動"}, Case{"込", "입"},
        Case{"辻", "십"},
        // Half-width katakana become full-width.
        Case{"ｱｲ", "アイ"}));

TEST(ConvertJapaneseSymbols, NamedTableEntriesHaveTheirBytes) {
  EXPECT_EQ(ConvertJapaneseSymbols(Sjis("亜")), "\xE4\xAC");
  EXPECT_EQ(ConvertJapaneseSymbols(Sjis("あ")), "\xAA\xA2");
  EXPECT_EQ(ConvertJapaneseSymbols(Sjis("ア")), "\xAB\xA2");
  EXPECT_EQ(ConvertJapaneseSymbols(Sjis("ー")), "\xA1\xAA");
  EXPECT_EQ(ConvertJapaneseSymbols(Sjis("□")), "\xA1\xE0");
  EXPECT_EQ(ConvertJapaneseSymbols(Sjis("○")), "\xA1\xDB");
  EXPECT_EQ(ConvertJapaneseSymbols(Sjis("　")), "\xA1\xA1");
}

TEST(ConvertJapaneseSymbols, BadBytesBecomeTheWhiteSquareAndTheBufferHolds) {
  EXPECT_EQ(ConvertJapaneseSymbols(std::string("\x81")), "\xA1\xE0");  // lone lead byte
  EXPECT_EQ(ConvertJapaneseSymbols(std::string("\xF0\x40")), "\xA1\xE0");  // user-defined
  EXPECT_EQ(ConvertJapaneseSymbols(std::string()), "");
  // The longest replacement needs no more room than the caller's twice-plus-one.
  std::vector<char> out(2 * 2 + 1, 'Z');
  const std::string postal = Sjis("〒");
  EXPECT_EQ(ConvertJapaneseSymbols(postal.data(), postal.size(), out.data()), 4u);
  EXPECT_EQ(out[4], '\0');
}

struct DetectCase {
  std::string bytes;
  int code;
};

TEST(DetectJapaneseTextCode, ClassifiesBuffers) {
  const std::string sjis = Sjis("日本語の文章です");
  std::string eucJpKana = "\xA4\xA2\xA4\xA4\xA4\xA6";  // あいう in EUC-JP
  std::string hangul = Ks("가나다라마바사");
  std::string hangulOpenBracket = hangul + "\xA1\xBC";
  const DetectCase cases[] = {
      {"plain ascii", 0},
      {"ascii \x1b$B with JIS", 3},
      {"ascii \x1b$@ with JIS", 4},
      {"ascii \x1bK", 5},
      {sjis, 2},
      {eucJpKana, 1},
      {hangul, 6},
      {hangulOpenBracket, 1},
  };
  for (const DetectCase& c : cases) {
    EXPECT_EQ(DetectJapaneseTextCode(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                     c.bytes.size()),
              c.code)
        << c.bytes;
  }
}

}  // namespace
