/*
 * Checks the charset rewriting and code detection of HTML pages against tables of inputs and
 * expected results. One table feeds a parameterised test that calls ChangeCharSet directly; the
 * other two are looped over inside their tests, for DetectHtmlCode and IsMultiByteUtf8. The first
 * two functions edit their argument, so their tests compare both the return value and the text
 * left behind.
 */
#include "engines/common/html_charset.h"

#include "engines/common/text_code_detect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CharsetCase {
  const char* html;
  int flag;
  int result;
  const char* rewritten;
};

class ChangeCharSetTest : public ::testing::TestWithParam<CharsetCase> {};

TEST_P(ChangeCharSetTest, Rewrites) {
  std::string text = GetParam().html;
  EXPECT_EQ(ChangeCharSet(text, GetParam().flag), GetParam().result);
  EXPECT_EQ(text, GetParam().rewritten);
}

// The row with two tags shows that a declaration before a UTF one has already been rewritten when
// 1 is returned. "<i c" ends in the middle of a possible match, where the comparison must stop at
// the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangeCharSetTest,
    ::testing::Values(
        CharsetCase{"<meta content=\"text/html; charset=euc-kr\">", 1, 0,
                    "<meta content=\"text/html; charset=ks_c_5601-1987\">"},
        CharsetCase{"<meta content=\"text/html; CharSet=EUC-KR\">", 0, 0,
                    "<meta content=\"text/html; charset=x-sjis\">"},
        CharsetCase{"<meta charset=euc-kr><p>x</p>", 1, 0, "<meta charset=ks_c_5601-1987><p>x</p>"},
        CharsetCase{"<meta charset=UTF-8>", 1, 1, "<meta charset=UTF-8>"},
        CharsetCase{"<a charset=x><meta charset=utf-8>", 0, 1, "<a charset=x-sjis><meta charset=utf-8>"},
        CharsetCase{"text charset=euc-kr <b>", 1, 0, "text charset=euc-kr <b>"},
        // Quoted values keep their quotes; a quoted UTF charset is left alone.
        CharsetCase{"<meta charset=\"UTF-8\">", 0, 1, "<meta charset=\"UTF-8\">"},
        CharsetCase{"<meta charset=\"euc-kr\">", 0, 0, "<meta charset=\"x-sjis\">"},
        CharsetCase{"<meta charset='euc-kr'>", 1, 0, "<meta charset='ks_c_5601-1987'>"},
        CharsetCase{"<meta charset=euc-kr", 0, 0, "<meta charset=x-sjis"},
        CharsetCase{"<i c", 0, 0, "<i c"}, CharsetCase{"", 1, 0, ""}));

// The code of a page and the page written back: UTF-8 is recognised by its own byte
// sequences, declared or not, and never rewritten.
struct HtmlCodeCase {
  const char* name;
  std::string page;
  int code;
  std::string written;
};

TEST(DetectHtmlCode, ReadsTheCodeOfAPage) {
  const std::string utf8Body = "<p>\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xE6\x97\xA5</p>";
  const std::string eucBody = "<p>\xC7\xD1\xB1\xB9\xBE\xEE\xC7\xD1\xB1\xB9\xBE\xEE</p>";
  // The cut sequence fails as UTF-8 because '<' stands where its third byte should be, so
  // DetectTextCode decides. Its page stays unchanged, as only EUC-KR pages are rewritten.
  const HtmlCodeCase cases[] = {
      {"undeclared UTF-8", "<html>" + utf8Body + "</html>", kTextCodeUtf,
       "<html>" + utf8Body + "</html>"},
      {"UTF-8 declaring EUC-KR", "<meta charset=euc-kr>" + utf8Body, kTextCodeUtf,
       "<meta charset=euc-kr>" + utf8Body},
      {"EUC-KR", "<meta charset=euc-kr>" + eucBody, kTextCodeEucKr,
       "<meta charset=ks_c_5601-1987>" + eucBody},
      {"EUC-KR declaring UTF-8", "<meta charset=utf-8>" + eucBody, kTextCodeUtf,
       "<meta charset=utf-8>" + eucBody},
      {"cut UTF-8 sequence", "<p>\xED\x95</p>", kTextCodeShiftJis, "<p>\xED\x95</p>"},
      {"ASCII only", "<p>plain</p>", kTextCodeNone, "<p>plain</p>"},
  };
  for (const HtmlCodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Detection may rewrite the page, so it works on a copy of the constant row.
    std::string page = c.page;
    EXPECT_EQ(DetectHtmlCode(page, 1), c.code);
    EXPECT_EQ(page, c.written);
  }
}

// The refused rows fail at different checks: C0 is no valid lead byte, A0 after ED is above the
// allowed second byte, E3 81 lacks its third byte, and B0 is a continuation byte that cannot lead.
TEST(DetectHtmlCode, Utf8MustBeWellFormed) {
  const std::pair<const char*, bool> cases[] = {
      {"\xC3\xA9", true},           // é
      {"\xF0\x9F\x98\x80", true},   // a four-byte sequence
      {"abc", false},                // nothing multi-byte
      {"\xC0\xAF", false},           // an overlong form
      {"\xED\xA0\x80", false},       // a surrogate
      {"\xE3\x81", false},           // cut short
      {"\xB0\xA1\xB0\xA1", false},   // KS X 1001 가가
  };
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(IsMultiByteUtf8(bytes), utf8) << bytes;
}

}  // namespace
