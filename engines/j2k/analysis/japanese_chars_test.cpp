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

// The edges of each range, and every double-byte code counted by kind: a code of one kind
// more or less anywhere changes a count.
TEST(JapaneseCharKind, RangesEndWhereTheirCharactersEnd) {
  struct Case {
    unsigned code;
    int kind;
  } edges[] = {
      {0x889E, kCharNone},     {0x889F, kCharKanji},    {0x88FC, kCharKanji},    {0x88FD, kCharNone},
      {0x8940, kCharKanji},    {0x897E, kCharKanji},    {0x897F, kCharNone},     {0x8980, kCharKanji},
      {0x893F, kCharNone},     {0x9FFC, kCharKanji},    {0xE040, kCharKanji},    {0xEAFC, kCharKanji},
      {0xEB40, kCharNone},     {0xDF40, kCharNone},     {0x829E, kCharNone},     {0x829F, kCharHiragana},
      {0x82F1, kCharHiragana}, {0x82F2, kCharNone},     {0x833F, kCharNone},     {0x8340, kCharKatakana},
      {0x837E, kCharKatakana}, {0x837F, kCharNone},     {0x8396, kCharKatakana}, {0x8397, kCharNone},
      {0x815A, kCharKanji},    {0x815B, kCharKatakana}, {0x8145, kCharKanji},    {0x8158, kCharKanji},
      {0x8159, kCharNone},     {0x8140, kCharNone},     {0x8440, kCharNone},
  };
  for (const Case& c : edges) {
    const char text[3] = {static_cast<char>(c.code >> 8), static_cast<char>(c.code & 0xFF), 0};
    EXPECT_EQ(JapaneseCharKind(text, kKindAll), c.kind) << std::hex << c.code;
  }
  struct Count {
    int kinds;
    int kind;
    int count;
  } counts[] = {
      // kanji: 0x889F-0x88FC, then 34 lead bytes of 188 trail bytes, and 〇 (marks answer as kanji)
      {kKindKanji, kCharKanji, 94 + 34 * 188 + 1},
      {kKindHiragana, kCharHiragana, 0xF1 - 0x9F + 1},
      {kKindKatakana, kCharKatakana, (0x7E - 0x40 + 1) + (0x96 - 0x80 + 1) + 1},  // and ー
      {kKindMarks, kCharKanji, 3},
      {kKindAll, kCharKanji, 94 + 34 * 188 + 1 + 2},  // ー answers as katakana
      {kKindAll, kCharHiragana, 0xF1 - 0x9F + 1},
      {kKindAll, kCharKatakana, (0x7E - 0x40 + 1) + (0x96 - 0x80 + 1) + 1},
  };
  for (const Count& c : counts) {
    int n = 0;
    for (unsigned code = 0x8000; code <= 0xFFFF; ++code) {
      const char text[3] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF), 0};
      n += JapaneseCharKind(text, c.kinds) == c.kind;
    }
    EXPECT_EQ(n, c.count) << "kinds " << c.kinds << " kind " << c.kind;
  }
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
  // Whether a blank after double-byte bytes is a second byte depends on where the characters
  // before it begin: 0x8888 is one character, so the blank after it is cut; after three lead
  // bytes the blank is the second byte of the last. A byte below 0x80 may be a second byte too
  // (0x8841), after which a character begins.
  struct Case {
    std::string text, cut;
  };
  for (const Case& c : {Case{"\x88\x88 ", "\x88\x88"}, Case{"\x88\x88\x88 ", "\x88\x88\x88 "},
                        Case{"a\x88\x41\x88  ", "a\x88\x41\x88 "}, Case{"a\x88\x41 \x88\x88  ", "a\x88\x41 \x88\x88"},
                        Case{"\xB1 ", "\xB1 "}, Case{"\xB1\xB1  ", "\xB1\xB1"}}) {
    text = c.text;
    CutTrailingBlanks(text);
    EXPECT_EQ(text, c.cut) << c.text;
  }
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
