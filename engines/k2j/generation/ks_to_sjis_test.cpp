// Tests of the conversion of the engine's output from KS X 1001 to Shift_JIS.
#include "engines/k2j/generation/ks_to_sjis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/common/test_texts.h"
#include "platform/codepage.h"

namespace {

struct KsToSjisCase {
  const char* korean;    // UTF-8, converted to KS X 1001
  const char* japanese;  // UTF-8 of the expected Shift_JIS
};

class KsToSjisTextTest : public ::testing::TestWithParam<KsToSjisCase> {};

TEST_P(KsToSjisTextTest, Converts) {
  const KsToSjisCase& c = GetParam();
  EXPECT_EQ(FromSjis(KsToSjisText(Ks(c.korean))), c.japanese) << c.korean;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KsToSjisTextTest,
    ::testing::Values(
        // Written-out symbols come before the symbol table.
        KsToSjisCase{"3㎖", "3ml"}, KsToSjisCase{"™", "TM"}, KsToSjisCase{"￦100", "ウォン100"}, KsToSjisCase{"㎮", "rad/s"},
        KsToSjisCase{"¡", "i"}, KsToSjisCase{"㏂", "a.m."}, KsToSjisCase{"½", "1/2"}, KsToSjisCase{"⒜⑴⒂", "(a)(1)(15)"},
        KsToSjisCase{"ⓐ", "a。"}, KsToSjisCase{"㉠㉮", "あ。ア。"}, KsToSjisCase{"㈀㈎", "あ。ア。"},
        // Units code page 932 has keep their form.
        KsToSjisCase{"5㎞", "5㎞"}, KsToSjisCase{"㎜㎝㎏㎡㏄", "㎜㎝㎏㎡㏄"},
        // Deviations from the same character.
        KsToSjisCase{"、", "′"}, KsToSjisCase{"·", "・"}, KsToSjisCase{"∼", "～"}, KsToSjisCase{"≤≥", "≦≧"}, KsToSjisCase{"°", "゜"},
        KsToSjisCase{"↔", "⇔"}, KsToSjisCase{"∑∏", "ΣΠ"}, KsToSjisCase{"▷▶", "◇◆"}, KsToSjisCase{"㈜", "㈱"},
        KsToSjisCase{"ⅰⅹ", "ⅠⅩ"}, KsToSjisCase{"∵", "〓"}, KsToSjisCase{"№", "〓"}, KsToSjisCase{"＂＇", "”’"},
        // The full-width tilde of ranges (10시～12시) is Shift_JIS's own, never the geta mark.
        KsToSjisCase{"10～12", "10～12"},
        // Kana, full-width ASCII and Greek are the same characters.
        KsToSjisCase{"あア", "あア"}, KsToSjisCase{"Ａ１", "Ａ１"}, KsToSjisCase{"αΩ", "αΩ"},
        // Hanja: the same kanji, or the form Japan uses.
        KsToSjisCase{"漢字", "漢字"}, KsToSjisCase{"假價覺經據檢", "仮価覚経拠検"},
        // Hangul syllables are left to the katakana readings; nothing else vanishes: jamo
        // have no Shift_JIS form, box drawing and Cyrillic letters without a look-alike do.
        KsToSjisCase{"a서울b", "ab"}, KsToSjisCase{"ㄱㅋㅋ", "〓〓〓"}, KsToSjisCase{"АКЫп", "AKbln"}, KsToSjisCase{"Б", "Б"},
        KsToSjisCase{"┌─┐│└┘", "┌─┐│└┘"}, KsToSjisCase{"┒", "〓"},
        // ASCII marks after a kana become Japanese marks.
        KsToSjisCase{"カ-", "カー"}, KsToSjisCase{"か.", "か。"}, KsToSjisCase{"か,", "か、"}, KsToSjisCase{"a-.", "a-."},
        // From the first "/" on only what would otherwise vanish goes through the tables.
        KsToSjisCase{"1/2™", "1/2TM"}, KsToSjisCase{"™/™", "TM/TM"}, KsToSjisCase{"", ""}));

std::string Convert(const std::string& ks, std::size_t outSize, KsToSjisConverter& conv) {
  std::vector<char> out(outSize + 1, 'Z');
  std::size_t n = KsToSjisText(conv, ks.c_str(), out.data(), outSize);
  EXPECT_EQ(out[outSize], 'Z') << "wrote past the buffer";
  EXPECT_EQ(out[n], '\0');
  return std::string(out.data(), n);
}

TEST(KsToSjisText, HanjaAfterSlashTakeTheirKanji) {
  EXPECT_EQ(FromSjis(KsToSjisText("/\xCA\xA1")), "/伽");
  EXPECT_EQ(KsToSjisText("/\xD4\xA1"), "/" + KsToSjisText("\xD4\xA1"));
  EXPECT_NE(KsToSjisText("\xD4\xA1"), "\xD4\xA1");
}

TEST(KsToSjisText, ExtensionSyllablesComeOutInTheirReading) {
  // 똠 (0x8C63) and 썜 (0x9B8F) of code page 949, also where the lead is a symbol row's (좥,
  // 0xA141); the longest readings outgrow three bytes per input byte.
  EXPECT_EQ(FromSjis(KsToSjisText("a\x8C\x63\x9B\x8F" "b")), "aトムシェムb");
  EXPECT_EQ(FromSjis(KsToSjisText("\xA1\x41")), "ズァッ");
  std::string many;
  for (int i = 0; i < 100; ++i) many += Ks("뷁");
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += "ブェック";
  EXPECT_EQ(FromSjis(KsToSjisText(many)), expected);
}

TEST(KsToSjisText, RowA1TrailA0IsTwoBlanksOtherRowsAnIdeographicSpace) {
  EXPECT_EQ(KsToSjisText("\xA1\xA0"), "  ");
  EXPECT_EQ(KsToSjisText("\xA2\xA0"), "\x81\x40");
}

TEST(KsToSjisText, InvalidBytesGiveAResult) {
  EXPECT_EQ(KsToSjisText("\xA1\xFF"), "\x81\xAC");      // no such symbol: geta mark
  EXPECT_EQ(KsToSjisText("\xFD\xFF"), "\x81\xAC");      // outside the hanja table: geta mark
  EXPECT_EQ(KsToSjisText("ab\xB0"), "ab");              // lone lead byte at the end
  EXPECT_EQ(KsToSjisText("\xA3"), "");
  EXPECT_EQ(KsToSjisText(std::string("a\0\xA3\xC1", 4)), "a");  // stops at the terminator
}

// Code page 949 bytes never reach the Japanese text: every pair of bytes, alone, after a slash
// and between two syllables, comes out as Shift_JIS that converts without a substitution.
TEST(KsToSjisText, EveryCodeGivesShiftJis) {
  int faults = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x41; trail <= 0xFF; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      for (const std::string& text : {pair, "/" + pair, Ks("가") + pair + Ks("나")}) {
        const std::string out = KsToSjisText(text);
        std::size_t unmapped = 0;
        plat::Convert(out, plat::kCpShiftJis, plat::kCpUtf8, &unmapped);
        if (unmapped != 0 && ++faults <= 10) ADD_FAILURE() << std::hex << lead << " " << trail;
      }
    }
  }
  EXPECT_EQ(faults, 0);
}

TEST(KsToSjisText, CountersTrackInputAndOutput) {
  KsToSjisConverter conv;
  std::string in = Ks("가™x");
  std::string out = Convert(in, 3 * in.size(), conv);
  EXPECT_EQ(out, "TMx");
  EXPECT_EQ(conv.readPos, in.size());
  EXPECT_EQ(conv.writePos, out.size());
  conv.Reset();
  EXPECT_EQ(conv.readPos, 0u);
  EXPECT_EQ(conv.writePos, 0u);
}

TEST(KsToSjisText, SmallBufferStopsBeforeACharacterThatDoesNotFit) {
  KsToSjisConverter conv;
  std::string won = Ks("a￦");
  EXPECT_EQ(Convert(won, 4, conv), "a");  // "ウォン" needs 6 bytes
  EXPECT_EQ(conv.readPos, 1u);
  EXPECT_EQ(FromSjis(Convert(won, 8, conv)), "aウォン");
  EXPECT_EQ(Convert(won, 1, conv), "");
  char untouched = 'Z';
  EXPECT_EQ(KsToSjisText(conv, won.c_str(), &untouched, 0), 0u);
  EXPECT_EQ(untouched, 'Z');
}

TEST(KsToSjisText, LongTextWithinTheThreefoldBound) {
  std::string unit = Ks("￦㎮가a漢");
  std::string in;
  while (in.size() < (1u << 20)) in += unit;
  KsToSjisConverter conv;
  std::string out = Convert(in, 3 * in.size() + 1, conv);
  EXPECT_EQ(conv.readPos, in.size());
  EXPECT_EQ(FromSjis(out.substr(0, 14)), "ウォンrad/sa漢");
}

TEST(KsToSjisChar, ConvertsOneCharacterAndReturnsTwo) {
  KsToSjisConverter conv;
  char out[16] = {};
  EXPECT_EQ(KsToSjisChar(conv, 0xA2, 0xE2, out, sizeof out), 2);  // ™
  EXPECT_STREQ(out, "TM");
  EXPECT_EQ(KsToSjisChar(conv, 0x41, 0x42, out, sizeof out), 2);  // not a KS character: copied
  EXPECT_STREQ(out, "TMAB");
  EXPECT_EQ(conv.writePos, 4u);
}

TEST(IsConvertibleLead, SymbolAndHanjaRows) {
  for (int b = 0; b < 256; ++b) {
    bool expected = b == 0xA1 || b == 0xA2 || b == 0xA3 || b == 0xA5 || b == 0xA7 || b == 0xA8 ||
                    b == 0xA9 || b == 0xAA || b == 0xAB || (b >= 0xCA && b <= 0xFD);
    EXPECT_EQ(IsConvertibleLead(static_cast<unsigned char>(b)), expected) << b;
  }
}

}  // namespace
