// Tests of the Hangul syllable and jamo routines on KS X 1001 text.
#include "engines/k2j/hangul/hangul.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/test_texts.h"

namespace k2j {
namespace {

using plat::test::Ks;

// These tests pin the conversion between KS X 1001 and Johab codes, then the jamo reads,
// replacements and comparisons built on it. The first test walks the whole syllable table and the
// compatibility jamo against the platform's own converter, and back again. The later ones use
// literal codes and texts, so they would still catch an error that both converters shared.
TEST(HangulTest, SyllablesAndJamoAgreeWithTheCodePageLayer) {
  for (int i = 0; i < 2350; ++i) {
    const int lead = 0xB0 + i / 94, trail = 0xA1 + i % 94;
    const std::uint16_t ks = static_cast<std::uint16_t>(lead << 8 | trail);
    const std::uint16_t j = KsToJohab(ks);
    ASSERT_EQ(j, plat::KsToJohab(lead, trail)) << std::hex << ks;
    ASSERT_EQ(JohabToKs(j), ks) << std::hex << ks;
  }
  for (int ks = 0xA4A1; ks <= 0xA4D3; ++ks) {
    const std::uint16_t j = KsToJohab(static_cast<std::uint16_t>(ks));
    EXPECT_EQ(j, plat::KsToJohab(ks >> 8, ks & 0xFF)) << std::hex << ks;
    EXPECT_EQ(JohabToKs(j), ks) << std::hex << ks;
  }
}

TEST(HangulTest, CodeConversions) {
  struct Case {
    std::uint16_t ks, johab;
  };
  // The first row splits as 0x8861 = 1 00010 00011 00001: the top bit, initial 2, vowel 3, final 1
  // (fill). The cluster ㄳ cannot be an initial, so 0x8444 has fills in the first two fields and
  // final 4.
  const Case cases[] = {
      {0xB0A1, 0x8861},  // 가
      {0xA1A1, 0xD931},  // ideographic space
      {0xA2A1, 0xD9A1},  // odd symbol row keeps its trail
      {0xA4A1, 0x8841},  // ㄱ
      {0xA4A3, 0x8444},  // ㄳ
      {0xA4BF, 0x8461},  // ㅏ
      {0xCAA1, 0xE031},  // first Hanja
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KsToJohab(c.ks), c.johab) << std::hex << c.ks;
    EXPECT_EQ(JohabToKs(c.johab), c.ks) << std::hex << c.johab;
  }
  EXPECT_EQ(KsToJohab(0x4142), 0);
  EXPECT_EQ(KsToJohab(0xB0A0), 0);
  EXPECT_EQ(JohabToKs(0x0041), 0);
}

TEST(HangulTest, GetJamoCode) {
  EXPECT_EQ(GetJamoCode(Ks("갑"), 0, 3), 19);
  EXPECT_EQ(GetJamoCode(Ks("가"), 0, 3), 1);
  EXPECT_EQ(GetJamoCode(Ks("ㅂ"), 0, 1), 9);
  EXPECT_EQ(GetJamoCode(Ks("ㅂ"), 0, 2), 2);
  EXPECT_EQ(GetJamoCode(Ks("ㅂ"), 0, 3), 1);
  // Offset 1 leaves one byte, and a character needs two.
  EXPECT_EQ(GetJamoCode(Ks("가"), 1, 1), 0);  // no whole character there
  EXPECT_EQ(GetJamoCode(Ks("가"), 0, 4), 0);
  EXPECT_EQ(GetJamoCode("ab", 0, 1), 0);
}

TEST(HangulTest, SetJamo) {
  struct Case {
    const char* text;
    const char* source;
    int part;
    int changed;
    const char* result;
  };
  // A refused change must leave the text as it was: ㄸ is never a final, and 또 with final ㅁ would
  // be a syllable KS X 1001 lacks.
  const Case cases[] = {
      {"걸", " ", 3, 1, "거"},  {"거", "ㅂ", 3, 1, "겁"}, {"가", "ㄸ", 3, 0, "가"},
      {"하", "ㅢ", 2, 1, "희"}, {"또", "ㅁ", 3, 0, "또"}, {"가", "ㄴ", 1, 1, "나"},
      {"가", "ㄴ", 4, 0, "가"},
  };
  for (const Case& c : cases) {
    std::string text = Ks(c.text);
    const std::string source = c.source[0] == ' ' ? std::string(" ") : Ks(c.source);
    EXPECT_EQ(SetJamo(text, 0, source, c.part, 0), c.changed) << c.text << c.source;
    EXPECT_EQ(text, Ks(c.result)) << c.text << c.source;
  }
  std::string out = Ks("가");
  EXPECT_EQ(SetJamo(out, 1, Ks("ㄴ"), 1, 0), 0);
  EXPECT_EQ(SetJamo(out, 0, Ks("ㄴ"), 1, -1), 0);
}

TEST(HangulTest, MatchJamo) {
  const std::string set = Ks("ㅕㅘㅝㅙㅝ");
  // Set results are byte offset + 1, which keeps 0 for no match: ㅘ at offset 2 gives 3.
  EXPECT_EQ(MatchJamo(Ks("여"), set, 2, 0, 0), 1);
  EXPECT_EQ(MatchJamo(Ks("와"), set, 2, 0, 0), 3);
  EXPECT_EQ(MatchJamo(Ks("아"), set, 2, 0, 0), 0);
  EXPECT_EQ(MatchJamo(Ks("갈"), Ks("걸"), 3, 0, 0), 1);
  EXPECT_EQ(MatchJamo(Ks("갈"), Ks("걸"), 3, 2, 0), 0);
}

TEST(HangulTest, SyllableTests) {
  EXPECT_EQ(IsHangulSyllable(Ks("ㄱ")), 0);
  EXPECT_EQ(IsHangulSyllable(Ks("가")), 1);
  EXPECT_EQ(HasNoHangulSyllable("abc"), 1);
  // The odd byte shifts 가 to offset 1, where the even-offset scan does not see it.
  EXPECT_EQ(HasNoHangulSyllable("a" + Ks("가")), 1);
  EXPECT_EQ(HasNoHangulSyllable("ab" + Ks("가")), 0);
  EXPECT_EQ(HasNoHangulSyllable(""), 1);
}

}  // namespace
}  // namespace k2j
