// Tests of the phrase corrections made to the generated Japanese, as a table.
#include "engines/k2j/generation/phrase_corrections.h"

#include <gtest/gtest.h>

#include <string>

#include "engines/common/test_texts.h"

namespace {

struct CorrectionCase {
  const char* text;
  const char* corrected;
};

class PhraseCorrectionsTest : public ::testing::TestWithParam<CorrectionCase> {};

TEST_P(PhraseCorrectionsTest, Corrects) {
  std::string text = Sjis(GetParam().text);
  ApplyPhraseCorrections(text);
  EXPECT_EQ(FromSjis(text), GetParam().corrected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhraseCorrectionsTest,
    ::testing::Values(
        CorrectionCase{"", ""}, CorrectionCase{"本を読みます。", "本を読みます。"},
        CorrectionCase{"見ることができる", "見られる"},
        CorrectionCase{"見えることができる", "見えられる"},           // the longer phrase goes first
        CorrectionCase{"これはなくない", "これはないじゃない"},
        CorrectionCase{"少なくない", "少なくない"},                   // pair 9 undoes pair 8
        CorrectionCase{"美国と美国", "米国と米国"},
        CorrectionCase{"美国", "米国"}, CorrectionCase{"美", "美"},  // as long as the shortest phrase, and shorter
        CorrectionCase{"来てくださいか", "来てくださいませんか"},
        CorrectionCase{"お越しくださいよう", "お越しくださいますよう"},
        CorrectionCase{"くださいます", "ください"},
        CorrectionCase{"くださいますか", "くださいませんか"},         // pair 11, then pair 16
        CorrectionCase{"ありがたかったです", "ありがとうございました"},
        CorrectionCase{"であるはずだ", "だろう"},
        CorrectionCase{"ないかもしれないです。", "ないかもしれません。"},
        CorrectionCase{"雨が降るでしょです。", "雨が降るでしょう。"},
        CorrectionCase{"来るでしょいますか", "来るでしょうか"},
        // the last pairs of the table, past the first 64
        CorrectionCase{"足りないです", "足りません"}, CorrectionCase{"しなかったです", "しませんでした"},
        CorrectionCase{"忙しいかもしれなかったです", "忙しいかもしれませんでした"},
        CorrectionCase{"だろいなさいと", "いと"},
        CorrectionCase{"申し訳ないです。申し訳ないです", "申し訳ありません。申し訳ありません"},
        CorrectionCase{"お問い合わせなさってください", "お問い合わせください"}));

TEST(PhraseCorrections, MatchesStartOnCharacters) {
  // "美国" is 0x94 0xFC 0x8D 0x91; here those bytes start inside a character (0x8A 0x94)
  // and must not be replaced.
  std::string text = "\x8A\x94\xFC\x8D\x91";
  ApplyPhraseCorrections(text);
  EXPECT_EQ(text, "\x8A\x94\xFC\x8D\x91");
}

}  // namespace
