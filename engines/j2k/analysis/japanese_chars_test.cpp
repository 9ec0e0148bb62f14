// Character kinds, prefix tests, the Japanese-start test, trailing blanks and half-width widening.
#include "engines/j2k/analysis/japanese_chars.h"
#include "engines/j2k/analysis/sjis_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engines/common/test_texts.h"

namespace {

// A prefix matches only with every one of its bytes, wherever the first difference lies.
TEST(SjisText, StartsWithComparesEveryByte) {
  struct Case {
    std::string text, prefix;
    bool starts;
  } cases[] = {
      {"abcdef", "abcdef", true}, {"abcdef", "abc", true},    {"abcdef", "", true},
      {"", "", true},             {"abcdef", "a", true},      {"abcdef", "ab", true},
      {"abcdef", "xbc", false},   {"abcdef", "axc", false},   {"abcdef", "abx", false},
      {"abcdef", "abcdex", false}, {"abcdef", "abcdefg", false}, {"", "a", false},
      {"a", "ab", false},         {"\x82\xa0\x82\xa2", "\x82\xa0\x82\xa4", false},
      {"\x82\xa0\x82\xa2", "\x82\xa1", false}, {"\x82\xa0\x82\xa2", "\x82\xa0\x82", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(j2k::StartsWith(c.text, c.prefix), c.starts) << c.text << " / " << c.prefix;
  }
}

TEST(JapaneseCharKind, KindsByMask) {
  struct Case {
    const char* utf8;
    int kinds;
    int kind;
  } cases[] = {
      {"亜", kKindAll, kCharKanji},      {"腕", kKindAll, kCharKanji},
      {"〇", kKindKanji, kCharKanji},    {"あ", kKindAll, kCharHiragana},
      {"ん", kKindAll, kCharHiragana},   {"ア", kKindAll, kCharKatakana},
      {"ヶ", kKindAll, kCharKatakana},   {"ー", kKindKatakana, kCharKatakana},
      {"ー", kKindMarks, kCharKanji},    {"々", kKindAll, kCharKanji},
      {"・", kKindAll, kCharKanji},      {"・", kKindKatakana, kCharNone},
      {"あ", kKindKanji, kCharNone},     {"、", kKindAll, kCharNone},
      {"Ａ", kKindAll, kCharNone},       {"a", kKindAll, kCharNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JapaneseCharKind(Sjis(c.utf8).c_str(), c.kinds), c.kind) << c.utf8;
  }
  EXPECT_EQ(JapaneseCharKind("", kKindAll), kCharNone);
}

TEST(StartsWithJapanese, SkipsBlanksAndMarkers) {
  EXPECT_TRUE(StartsWithJapanese(Sjis("  \t　&#CS日本").c_str()));
  EXPECT_TRUE(StartsWithJapanese("\xA1\xA1\x82\xA0"));  // 0xA1A1 blank, then あ
  EXPECT_FALSE(StartsWithJapanese(Sjis(" abc").c_str()));
  EXPECT_FALSE(StartsWithJapanese(Sjis("　、").c_str()));
  EXPECT_FALSE(StartsWithJapanese(""));
  EXPECT_FALSE(StartsWithJapanese("   "));
}

TEST(CutTrailingBlanks, CutsOnlyAsciiBlanksAfterWholeCharacters) {
  std::string text = "abc  ";
  EXPECT_EQ(CutTrailingBlanks(text), 0);
  EXPECT_EQ(text, "abc");
  text = "abc";
  EXPECT_EQ(CutTrailingBlanks(text), 3);
  EXPECT_EQ(text, "abc");
  text = "";
  EXPECT_EQ(CutTrailingBlanks(text), 0);
  // 0x8120 is not a blank run: the trail byte 0x20 belongs to the character.
  text = "a\x81\x20";
  EXPECT_EQ(CutTrailingBlanks(text), 3);
  text = "   ";
  EXPECT_EQ(CutTrailingBlanks(text), 0);
  EXPECT_EQ(text, "");
}

TEST(HalfWidthKanaCode, WidensEveryHalfWidthKatakana) {
  // The half-width katakana are NFKC-equivalent to their full-width forms: compare each
  // widened code with iconv's reading of a known full-width text.
  const std::string half = Sjis("｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ");
  const std::string full = Sjis("。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜");
  ASSERT_EQ(half.size(), 0xDFu - 0xA1u + 1u);
  for (std::size_t i = 0; i < half.size(); ++i) {
    const unsigned code = HalfWidthKanaCode(static_cast<unsigned char>(half[i]));
    const unsigned expected = static_cast<unsigned char>(full[2 * i]) << 8 |
                              static_cast<unsigned char>(full[2 * i + 1]);
    EXPECT_EQ(code, expected) << i;
  }
  EXPECT_EQ(HalfWidthKanaCode(0xA0), 0u);
  EXPECT_EQ(HalfWidthKanaCode(0xE0), 0u);
}

}  // namespace
