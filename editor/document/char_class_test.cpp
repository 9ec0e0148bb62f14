#include "editor/document/char_class.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/document/code_conversion.h"
#include "platform/codepage.h"

namespace tav::doc {
namespace {

TEST(CharClass, ClassesOfBytes) {
  struct Case { unsigned char byte; bool korean; std::uint16_t cls; } cases[] = {
      {0xB0, false, 0x6000}, {0xB0, true, 0x1000}, {0x82, false, 0x1000}, {'a', false, 0},
      {' ', false, 0x4000},  {'\n', false, 0x4000}, {26, false, 0x5000}, {27, true, 0x5000},
      {0x01, false, 0x3000}, {0x7F, false, 0x3000}, {0x80, true, 0x3000}, {0xFF, true, 0x3000},
      {0xFD, false, 0x3000}, {0xFD, true, 0x1000},
  };
  for (const Case& c : cases) EXPECT_EQ(GetCharClass(c.byte, c.korean), c.cls) << int(c.byte);
}

TEST(CharClass, WordBreaks) {
  EXPECT_FALSE(IsWordBreakChar('[', 1));
  EXPECT_TRUE(IsWordBreakChar('[', 0));
  EXPECT_TRUE(IsWordBreakChar('.', 1));
  EXPECT_FALSE(IsWordBreakChar('a', 0));
  EXPECT_FALSE(IsWordBreakChar(0xA1, 0));
}

TEST(CharClass, CheckTextBlock) {
  EXPECT_TRUE(CheckTextBlock("abc\r\n", 5));
  EXPECT_TRUE(CheckTextBlock("\x82\xA0\xB0\xA1", 4));
  EXPECT_FALSE(CheckTextBlock("ab\x01", 3));
  EXPECT_FALSE(CheckTextBlock("a\x80", 2));      // a byte that starts no character
  EXPECT_TRUE(CheckTextBlock("\x82", 1));       // ends while a trail is expected
}

TEST(CharClass, NormalizeText) {
  struct Case { std::string in; bool korean; std::string out; } cases[] = {
      {"\xB6\xDE", false, "\x83\x4B"},             // ka + voiced mark = ga
      {"\xCA\xDF", false, "\x83\x70"},             // ha + semi-voiced mark = pa
      {"\xB1\xDE", false, "\x83\x41\x81\x4A"},     // a + voiced mark stays two characters
      {"\xB3\xDE", false, "\x83\x94"},             // u + voiced mark = vu
      {"a\r\nb\rc\vd\fe", false, "a\nb\nc\nd\ne"},  // line breaks become LF
      {"a\x01" "b", false, "ab"},                   // control bytes dropped
      {"\xB0\xA1", true, "\xB0\xA1"},              // Korean text stays
  };
  for (const Case& c : cases) {
    std::string out;
    NormalizeText(&out, c.in.data(), c.in.size(), c.korean);
    EXPECT_EQ(out, c.out) << c.in;
  }
}

TEST(CharClass, DetectTextLanguage) {
  const std::string six = "\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1";
  struct Case { std::string text; int lang; } cases[] = {
      {six, 6},
      {six + "\xA1\xA3", 1},
      {"\xA1\xA3" + six, 6},
      {"\x88\x9F", 2},
      {"abc", 0},
      {"\xB0\xA1\xB0\xA1", 1},  // too few syllables to tell
      {"\xA4\xA2\xA4\xA4", 1},  // EUC kana
  };
  for (const Case& c : cases)
    EXPECT_EQ(DetectTextLanguage(c.text.data(), c.text.size()), c.lang) << c.text.size();
}

// Syllables of code page 949 outside KS X 1001 (똠, 뷁, 쀍) are Korean wherever they stand in a
// Korean text; Japanese texts whose kanji and kana pair up the same way stay Japanese.
TEST(CharClass, DetectTextLanguageCountsExtensionSyllablesAsKorean) {
  const std::string korean = plat::Utf8ToKs("오늘은 날씨가 좋습니다. 저는 학교에 갑니다.");
  struct Case {
    const char* name;
    std::string text;
    int lang;
  } cases[] = {
      {"first line", plat::Utf8ToKs("똠방각하\n") + korean, 6},
      {"first word", plat::Utf8ToKs("뷁 ") + korean, 6},
      {"last line", korean + plat::Utf8ToKs("\n쀍"), 6},
      // Nothing but extension syllables pair up as Shift_JIS kanji just as well.
      {"extension syllables alone", plat::Utf8ToKs("똠뷁쀍"), 2},
      {"japanese", plat::Utf8ToSjis("今日は良い天気です。私は学校へ行きます。"), 2},
      {"japanese with half-width kana", plat::Utf8ToSjis("ｱｲｳｴｵ、今日は良い天気です。"), 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DetectTextLanguage(c.text.data(), c.text.size()), c.lang) << c.name;
}

// Text of other programs: what a code page lacks (an emoji, a character of the other language)
// becomes "□", one per character, never "?", which ends a sentence.
TEST(CodeConversion, CharactersACodePageLacksAreMarkedNotQuestioned) {
  struct Case {
    std::u16string text;
    unsigned codePage;
    std::string expected;
  } cases[] = {
      {u"사과\U0001F600를 먹었다.", 949, plat::Utf8ToKs("사과□를 먹었다.")},
      {u"りんご\U0001F600\U0001F600を食べた。", 932, plat::Utf8ToSjis("りんご□□を食べた。")},
      {u"漢字와 한글", 932, plat::Utf8ToSjis("漢字□ □□")},
      {u"そのまま", 932, plat::Utf8ToSjis("そのまま")},
  };
  for (const Case& c : cases) EXPECT_EQ(FromUnicodeMarked(c.text, c.codePage), c.expected);
}

TEST(CodeConversion, UnicodeLinesKeepInnerLineBreaks) {
  struct Case { std::string in; std::string out; } cases[] = {
      {"ab\n", std::string("a\0b\0\r\0\n\0", 8)},
      {"a\nb", std::string("a\0\r\0\n\0b\0", 8)},
      {"a\r\nb\r", std::string("a\0\r\0\n\0b\0\r\0\n\0", 12)},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string out;
    WriteUnicodeText(932, &out, c.in);
    EXPECT_EQ(out, c.out);
  }
}

}  // namespace
}  // namespace tav::doc
