// Which texts a user dictionary accepts, and cutting texts to their field.
#include "userdict/user_text.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace soraby {
namespace {

// Checks the validity test and the cutting with texts in code pages 932 and 949. A table of cases
// drives the first test: a row gives the input, the expected verdict and, for a refusal, the byte
// range the fault must report. The cutting test compares each result with a prefix of its input,
// counted in bytes. Kana and hangul are converted from UTF-8 first, since the tested functions
// judge raw code page bytes.
struct ValidityCase {
  const char* what;
  unsigned codePage;
  bool singleByte;
  std::string text;
  bool valid;
  std::size_t start, end;
};

TEST(UserTextTest, ForbiddenCharactersAndSingleByteCharactersAreFoundWhereTheyStart) {
  // Three kana make 6 bytes and the two hangul below make 4, which is why faults after these
  // prefixes start at 6 and 4.
  const std::string ringo = plat::Utf8ToSjis("りんご");
  const std::string sagwa = plat::Utf8ToKs("사과");
  const std::vector<ValidityCase> cases = {
      {"empty", kCpJapanese, false, "", true, 0, 0},
      {"kana", kCpJapanese, false, ringo, true, 0, 0},
      {"hangul", kCpKorean, false, sagwa, true, 0, 0},
      {"ASCII letter in a word", kCpJapanese, false, ringo + "a", false, 6, 7},
      {"ASCII letter in a Korean word", kCpKorean, false, "x" + sagwa, false, 0, 1},
      {"letters and digits in a translation", kCpKorean, true, sagwa + "A1z", true, 0, 0},
      {"a blank in a translation", kCpKorean, true, sagwa + " ", false, 4, 5},
      {"half-width katakana", kCpJapanese, true, ringo + "\xB1", false, 6, 7},
      {"full-width question mark", kCpJapanese, true, ringo + plat::Utf8ToSjis("？"), false, 6, 8},
      {"full-width zero, the table's last entry", kCpJapanese, false, plat::Utf8ToSjis("０"), false, 0, 2},
      {"the same byte pair under 949", kCpKorean, false, sagwa + "\x81\x48", false, 4, 6},
      {"a lead byte at the very end passes", kCpJapanese, false, ringo + "\x82", true, 0, 0},
  };
  for (const ValidityCase& c : cases) {
    TextFault fault;
    EXPECT_EQ(IsValidUserText(c.codePage, c.singleByte, c.text, &fault), c.valid) << c.what;
    // In rows that pass, start and end are only fillers and are not compared.
    if (!c.valid) {
      EXPECT_EQ(fault.start, c.start) << c.what;
      EXPECT_EQ(fault.end, c.end) << c.what;
    }
  }
}

TEST(UserTextTest, CuttingNeverSplitsACharacter) {
  const std::string kana = plat::Utf8ToSjis("あいう");  // 6 bytes
  EXPECT_EQ(CutToBytes(kana, 5, kCpJapanese), kana.substr(0, 4));
  EXPECT_EQ(CutToBytes(kana, 6, kCpJapanese), kana);
  EXPECT_EQ(CutToBytes("a" + kana, 4, kCpJapanese), "a" + kana.substr(0, 2));
  // Half-width katakana is one byte in Shift_JIS, though above 0x80.
  EXPECT_EQ(CutToBytes("\xB1\xB2\xB3", 2, kCpJapanese), "\xB1\xB2");
  const std::string hangul = plat::Utf8ToKs("가나다");
  // Byte 3 would be the lead byte of the second syllable, so the cut falls back to 2.
  EXPECT_EQ(CutToBytes(hangul, 3, kCpKorean), hangul.substr(0, 2));
}

}  // namespace
}  // namespace soraby
