// Hangul code conversion: KS X 1001 to Johab and back, final consonants, hanja readings.
#include "engines/j2k/generation/hangul_code.h"

#include <gtest/gtest.h>

#include "engines/common/literal.h"
#include "platform/codepage.h"

namespace j2k {
namespace {

std::uint16_t Code(const std::string& twoBytes) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(twoBytes[0]) << 8 |
                                    static_cast<unsigned char>(twoBytes[1]));
}

TEST(HangulCode, EverySyllableRoundTripsAndAgreesWithTheCodePage) {
  CJohabConverter conv;
  for (int lead = 0xB0; lead <= 0xC8; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const auto ks = static_cast<std::uint16_t>(lead << 8 | trail);
      const std::uint16_t johab = ConvertHangulCode(kCodeKs, kCodeJohab, ks);
      ASSERT_EQ(johab, plat::KsToJohab(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)));
      ASSERT_EQ(ConvertHangulCode(kCodeJohab, kCodeKs, johab), ks);
    }
  }
  const std::string text = Ks("가나 abc 한글");
  EXPECT_EQ(conv.FromJohab(conv.ToJohab(text)), text);
  EXPECT_EQ(conv.ToJohab(Ks("가")), "\x88\x61");
}

// A text is found only where it starts on a character: two syllables side by side can hold a
// symbol's bytes across them (가방 is B0A1 B9E6 and holds A1B9, the bytes of 」).
TEST(HangulCode, KsTextIsSearchedCharacterByCharacter) {
  const struct {
    const char* text;
    const char* part;
    bool found;
  } cases[] = {
      {"가방", "」", false}, {"가방」", "」", true}, {"주세요", "세요", true}, {"a가방", "」", false},
      {"abc」", "」", true}, {"가방", "", true},     {"", "가", false},       {"xx주세요", "주세요", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ContainsKsText(Ks(c.text), Ks(c.part)), c.found) << c.text << " / " << c.part;
}

TEST(HangulCode, SymbolAndHanjaRowsRoundTrip) {
  // Symbols (rows 0xA1-0xAC), and hanja (rows 0xCA-0xFD) in both halves of a Johab row.
  for (const std::string utf8 : {"「", "」", "※", "亞", "家", "佳", "金", "龜"}) {
    const std::uint16_t ks = Code(Ks(utf8));
    const std::uint16_t johab = ConvertHangulCode(kCodeKs, kCodeJohab, ks);
    SCOPED_TRACE(utf8);
    EXPECT_NE(johab, 0);
    EXPECT_EQ(johab, plat::KsToJohab(static_cast<unsigned char>(ks >> 8), static_cast<unsigned char>(ks & 0xFF)));
    EXPECT_EQ(ConvertHangulCode(kCodeJohab, kCodeKs, johab), ks);
  }
  EXPECT_EQ(ConvertHangulCode(kCodeKs, kCodeJohab, 0xB041), 0);  // bad trail byte
}

TEST(HangulCode, ToJohabDropsABrokenSyllableAndFromJohabKeepsUnknownCodes) {
  CJohabConverter conv;
  EXPECT_EQ(conv.ToJohab(std::string("\xB0" "A") + "x"), "x");
  // 0x8441 (a lone initial filler) is no KS X 1001 syllable: it stays as it is.
  EXPECT_EQ(conv.FromJohab("\x84\x41z"), "\x84\x41z");
}

TEST(HangulCode, FinalConsonantClass) {
  struct Case { const char* syllable; int cls; } cases[] = {{"가", 0}, {"갈", 1}, {"각", 2}, {"한", 2}};
  for (const Case& c : cases) EXPECT_EQ(GetFinalConsonantClass(Code(Ks(c.syllable))), c.cls) << c.syllable;
}

TEST(HangulCode, ChangingTheLastFinalConsonant) {
  EXPECT_EQ(WithLastFinal(Ks("크"), kJohabFinalN), Ks("큰"));
  EXPECT_EQ(WithLastFinal(Ks("살"), kJohabFinalN), Ks("산"));
  EXPECT_EQ(WithLastFinal(Ks("간"), kJohabNoFinal), Ks("가"));
  EXPECT_EQ(WithLastFinal(Ks("아버지"), kJohabFinalN), Ks("아버진"));
  // 쿻 has no KS X 1001 code: the text keeps its syllable instead of leaking Johab bytes.
  constexpr int kJohabFinalH = 0x1D;
  EXPECT_EQ(WithLastFinal(Ks("쿼"), kJohabFinalH), Ks("쿼"));
  EXPECT_EQ(WithLastFinal("abc", kJohabFinalN), "abc");
  EXPECT_EQ(LastFinal(Ks("갈")), kJohabFinalL);
  EXPECT_EQ(LastFinal("a"), -1);
}

TEST(HangulCode, HanjaReadings) {
  unsigned char hi = 0, lo = 0;
  HanjaToHangulReading(0xE0, 0x31, hi, lo);  // the first hanja
  EXPECT_EQ(hi << 8 | lo, 0x8861);           // 가
  HanjaToHangulReading(0x41, 0x42, hi, lo);  // no hanja: unchanged
  EXPECT_EQ(hi << 8 | lo, 0x4142);
  struct Case { const char* hanja; const char* reading; } cases[] = {
      {"家", "가"}, {"學", "학"}, {"生", "생"},
      // KS X 1001 files these under their second reading; the first has a code of its own.
      {"金", "김"}, {"龜", "구"}, {"韓", "한"}};
  for (const Case& c : cases) EXPECT_EQ(HanjaReadingKs(Ks(c.hanja)), Ks(c.reading)) << c.hanja;
  EXPECT_EQ(HanjaReadingKs(Ks("가")), "");
}

}  // namespace
}  // namespace j2k
