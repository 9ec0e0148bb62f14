// Tests of the phrase corrections made to the generated Japanese, as a table.
#include "engines/k2j/generation/phrase_corrections.h"

#include <gtest/gtest.h>

#include <string>

#include "engines/common/test_texts.h"

namespace {

struct Case {
  const char* text;
  const char* corrected;
};

class PhraseCorrectionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(PhraseCorrectionsTest, Corrects) {
  std::string text = Sjis(GetParam().text);
  ApplyPhraseCorrections(text);
  EXPECT_EQ(FromSjis(text), GetParam().corrected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhraseCorrectionsTest,
    ::testing::Values(
        Case{"", ""}, Case{"本を読みます。", "本を読みます。"},
        Case{"見ることができる", "見られる"},
        Case{"見えることができる", "見えられる"},           // the longer phrase goes first
        Case{"これはなくない", "これはないじゃない"},
        Case{"少なくない", "少なくない"},                   // pair 9 undoes pair 8
        Case{"美国と美国", "米国と米国"},
        Case{"美国", "米国"}, Case{"美", "美"},  // as long as the shortest phrase, and shorter
        Case{"来てくださいか", "来てくださいませんか"},
        Case{"お越しくださいよう", "お越しくださいますよう"},
        Case{"くださいます", "ください"},
        Case{"くださいますか", "くださいませんか"},         // pair 11, then pair 16
        Case{"ありがたかったです", "ありがとうございました"},
        Case{"であるはずだ", "だろう"},
        Case{"ないかもしれないです。", "ないかもしれません。"},
        Case{"雨が降るでしょです。", "雨が降るでしょう。"},
        Case{"来るでしょいますか", "来るでしょうか"},
        // the last pairs of the table, past the first 64
        Case{"足りないです", "足りません"}, Case{"しなかったです", "しませんでした"},
        Case{"忙しいかもしれなかったです", "忙しいかもしれませんでした"},
        Case{"だろいなさいと", "いと"},
        Case{"申し訳ないです。申し訳ないです", "申し訳ありません。申し訳ありません"},
        Case{"お問い合わせなさってください", "お問い合わせください"}));

TEST(PhraseCorrections, MatchesStartOnCharacters) {
  // "美国" is 0x94 0xFC 0x8D 0x91; here those bytes start inside a character (0x8A 0x94)
  // and must not be replaced.
  std::string text = "\x8A\x94\xFC\x8D\x91";
  ApplyPhraseCorrections(text);
  EXPECT_EQ(text, "\x8A\x94\xFC\x8D\x91");
}

}  // namespace
