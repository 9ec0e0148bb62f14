#include "engines/common/utf8_codec.h"

#include <gtest/gtest.h>

namespace tav::utf8 {
namespace {

// Code points at the edges of each encoding length, and the bytes they take.
TEST(Utf8Codec, EncodesAndDecodesEachLength) {
  struct Case {
    char32_t cp;
    const char* bytes;
  } cases[] = {
      {U'\0', ""},  // checked apart below: a NUL is one byte
      {U'A', "A"},
      {U'\u007F', "\x7F"},
      {U'\u0080', "\xC2\x80"},
      {U'\u00E9', "\xC3\xA9"},
      {U'\u07FF', "\xDF\xBF"},
      {U'\u0800', "\xE0\xA0\x80"},
      {U'\uAC00', "\xEA\xB0\x80"},  // 가
      {U'\uFFFF', "\xEF\xBF\xBF"},
      {U'\U00010000', "\xF0\x90\x80\x80"},
      {U'\U0001F600', "\xF0\x9F\x98\x80"},
      {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.cp));
    const std::string bytes = c.cp == 0 ? std::string(1, '\0') : std::string(c.bytes);
    EXPECT_EQ(Encode(c.cp), bytes);
    std::u32string decoded;
    ASSERT_TRUE(Decode(bytes, &decoded));
    EXPECT_EQ(decoded, std::u32string(1, c.cp));
  }
  EXPECT_EQ(Encode(U"가나 ab"), "가나 ab");
  std::u32string text;
  ASSERT_TRUE(Decode("가나 ab", &text));
  EXPECT_EQ(text, U"가나 ab");
}

// Malformed input fails at the first bad sequence and keeps what came before it.
TEST(Utf8Codec, MalformedInputFailsWhereItBreaks) {
  struct Case {
    const char* bytes;
    std::u32string before;
  } cases[] = {
      {"\x80", U""},                     // a continuation byte that continues nothing
      {"A\xFF", U"A"},                   // a byte that starts no sequence
      {"\xF8\x88\x80\x80\x80", U""},     // five-byte forms are not UTF-8
      {"ab\xC3", U"ab"},                 // cut short by the end
      {"\xE0\xA0", U""},
      {"\xC3\x41", U""},                 // the second byte does not continue the first
      {"\xE2\x82\x28", U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::u32string out = U"left over";
    EXPECT_FALSE(Decode(c.bytes, &out));
    EXPECT_EQ(out, c.before);
  }
  std::u32string empty = U"x";
  EXPECT_TRUE(Decode("", &empty));
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace tav::utf8
