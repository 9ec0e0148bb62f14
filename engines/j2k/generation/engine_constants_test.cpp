// Constant texts of the engine.
#include "engines/j2k/generation/engine_constants.h"

#include <gtest/gtest.h>

#include "engines/common/literal.h"

namespace j2k {
namespace {

TEST(EngineConstants, HonorificPrefixes) {
  EXPECT_EQ(FindHonorificPrefix(Sjis("お")), 0);
  EXPECT_EQ(FindHonorificPrefix(Sjis("ご")), 1);
  EXPECT_EQ(FindHonorificPrefix(Sjis("御")), 2);
  // The whole text must equal a prefix, so other text gives -1, as the empty text does below.
  EXPECT_EQ(FindHonorificPrefix(Sjis("さん")), -1);
  EXPECT_EQ(FindHonorificPrefix(""), -1);
}

TEST(EngineConstants, KanjiNumerals) {
  // The zero among the digits is the circle ○, a different Shift_JIS code from the 〇 of KanjiZero.
  EXPECT_EQ(std::string(KanjiDigits), Sjis("○一二三四五六七八九"));
  EXPECT_EQ(std::string(KanjiZero), Sjis("〇"));
  // Sizes count bytes, not characters.
  EXPECT_EQ(std::string(KanjiNumeralUnits).size(), 10u);
  EXPECT_EQ(std::string(KanjiNumeralChars).size(), 36u);
  EXPECT_EQ(GetTrimSwitch(), 1);
}

}  // namespace
}  // namespace j2k
