/*
 * Runs ChangeCharSet over a table of HTML texts, checking both its return value and the text it
 * leaves behind.
 */
#include "engines/k2j/output/html_charset.h"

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

// The cases cover letter case in the name, both flags, a UTF declaration after one already
// rewritten, a declaration outside a tag, a value that runs to the end of the text, a text that
// ends inside the word, and an empty text.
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
        CharsetCase{"<meta charset=euc-kr", 0, 0, "<meta charset=x-sjis"},
        CharsetCase{"<i c", 0, 0, "<i c"}, CharsetCase{"", 1, 0, ""}));

}  // namespace
