// The literal forms of text tests, class-code alternatives, code units and the string helpers.
#include "engines/j2k/words/literal_match.h"

#include <gtest/gtest.h>

#include "engines/common/literal.h"

namespace {

using namespace j2k;

// Checks the pattern tests and string helpers by direct calls, with no fixture or state shared
// between the tests. The two pattern tests run tables of value, literal and expected answer, and
// print the failing pair; the others state single cases. Japanese and Korean texts are converted
// to Shift_JIS before each call, while codes are plain ASCII.
TEST(MatchLiteral, EveryForm) {
  struct Case {
    const char* value;
    const char* literal;
    bool expected;
  } cases[] = {
      {"ません", "Lません", true},   {"ませんでした", "Lません", true}, {"せん", "Lません", false},
      {"でません", "Lません", false}, {"桜花", "R花", true},            {"花", "R花", true},
      {"花見", "R花", false},         {"当L", "当L", true},             {"当", "当L", false},
      {"abc", "11ab", true},          {"xab", "11ab", false},           {"xab", "22ab", true},
      {"ab", "99ab", true},           {"abc", "99ab", false},           {"Lx", "99Lx", true},
      {"Rx", "99Rx", true},           {"が", "00をがは", true},         {"がは", "00をがは", true},
      {"", "00をが", true},           {"で", "00をが", false},          {"0a", "0a", true},
      {"1고", "1고", true},           {"1고서", "1고", false},          {"", "", true},
      {"a", "", false},               {"a", "L", true},                 {"x", "R", true},
      {"?", "?", true},               {"a", "*", false},
  };
  for (const Case& c : cases) {
    // Both sides go through the same conversion, so the bytes compare alike; the ASCII form marks
    // at the front pass through it unchanged.
    EXPECT_EQ(MatchLiteral(Sjis(c.value), Sjis(c.literal)), c.expected) << c.value << " / " << c.literal;
  }
}

TEST(MatchClassCode, PiecesOfThreeWithStars) {
  struct Case {
    const char* code;
    const char* literal;
    bool expected;
  } cases[] = {
      {"410", "4**", true},  {"4", "4**", false},   {"710", "7**8**", true}, {"810", "7**8**", true},
      {"910", "7**8**", false}, {"130", "13*", true}, {"140", "13*", false}, {"571", "57", true},
      {"5", "57", false},    {"410", "", false},    {"110", "1**7**8**", true}, {"", "***", false},
      {"110", "UTsUSe", false},
  };
  // A piece decides only as many characters as it has: "57" accepts "571" but not "5", and the
  // empty code fails even "***".
  for (const Case& c : cases) EXPECT_EQ(MatchClassCode(c.code, c.literal), c.expected) << c.code << " " << c.literal;
}

TEST(MatchCodeUnits, WholeUnitsOnly) {
  EXPECT_TRUE(MatchCodeUnits("VPl", "QCTVPl"));
  EXPECT_TRUE(MatchCodeUnits("V*l", "QCTVPl"));
  // The text is cut into "QCT" and "VPl", so "TVP" at offset 2 is not tried.
  EXPECT_FALSE(MatchCodeUnits("TVP", "QCTVPl"));  // straddles two units
  // Two characters make no whole unit, so nothing is compared.
  EXPECT_FALSE(MatchCodeUnits("VPl", "VP"));
}

TEST(StringHelpers, FindCutAndHonorifics) {
  EXPECT_EQ(StrFind("abcabc", "ca"), 2);
  EXPECT_EQ(StrFind("abc", ""), 0);
  EXPECT_EQ(StrFind("abc", "x"), -1);
  EXPECT_EQ(StrFindChar("abcabc", 'b'), 1);
  EXPECT_EQ(StrFindLastChar("abcabc", 'b'), 4);
  EXPECT_EQ(StrFindLastChar("abc", 'x'), -1);
  std::string t = "ab  ";
  CutTrailingBlanks(t);
  EXPECT_EQ(t, "ab");
  std::string wide = Sjis("あ　");
  CutTrailingBlanks(wide);
  EXPECT_EQ(wide, Sjis("あ　"));  // a full-width blank is no ASCII blank
  // The indices 1 and 5 pin the order of the stem table.
  EXPECT_EQ(FindHonorificStem(Sjis("下さ")), 1);
  EXPECT_EQ(FindHonorificStem(Sjis("ござ")), 5);
  // The whole text must equal a stem; beginning with one is not enough.
  EXPECT_EQ(FindHonorificStem(Sjis("ござい")), -1);
}

}  // namespace
