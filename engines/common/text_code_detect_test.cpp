/*
 * Checks the detector on short buffers with a known answer, given as raw bytes or converted from
 * UTF-8 by the shared test helpers. The cases reach every verdict from 0 to 6, then the bracket
 * test behind the Hangul count, buffers that end inside a character, and the fallback on the
 * number of high bytes.
 */
#include "engines/common/text_code_detect.h"

#include <gtest/gtest.h>

#include <string>

#include "engines/common/test_texts.h"

namespace {

int Detect(const std::string& bytes) {
  return DetectTextCode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(DetectTextCode, RecognisesEachCode) {
  EXPECT_EQ(Detect("plain ASCII text"), kTextCodeNone);
  EXPECT_EQ(Detect(""), kTextCodeNone);
  EXPECT_EQ(Detect("a\x1B$B$3$s\x1B(B"), kTextCodeJisB);
  EXPECT_EQ(Detect("a\x1B$@$3\x1B(J"), kTextCodeJisAt);
  EXPECT_EQ(Detect("a\x1BKxyz"), kTextCodeEscK);
  EXPECT_EQ(Detect(Ks("대한민국 서울특별시")), kTextCodeEucKr);
  EXPECT_EQ(Detect("\xA4\xB3\xA4\xEC"), kTextCodeEucJp);  // これ in EUC-JP
  EXPECT_EQ(Detect(Sjis("日本語")), kTextCodeShiftJis);
  EXPECT_EQ(DetectTextCode(nullptr, 10), kTextCodeNone);
}

TEST(DetectTextCode, BracketTestTellsKoreanFromJapaneseEuc) {
  // Seven syllables, because the sixth is what hands the text to the bracket test.
  const std::string hangul = Ks("가나다라마바사");
  EXPECT_EQ(Detect(hangul + "\xA1\xBC" + "x" + "\xA1\xBD"), kTextCodeEucKr);
  EXPECT_EQ(Detect(hangul + "\xA1\xBC" + "x"), kTextCodeEucJp);                     // never closed
  EXPECT_EQ(Detect(hangul + "\xA1\xBC\xA1\xBC"), kTextCodeEucJp);                   // opened twice
  EXPECT_EQ(Detect(hangul + "\xA1\xA3"), kTextCodeEucJp);                           // 。
  // The marks lie 202 bytes apart, beyond the 128 within which a pair closes.
  EXPECT_EQ(Detect(hangul + "\xA1\xBC" + std::string(200, 'x') + "\xA1\xBD"), kTextCodeEucJp);
}

TEST(DetectTextCode, TruncatedInputIsNotOverread) {
  // The buffer ends on a lead byte: nothing past it may be read (checked under ASan).
  for (const char* s : {"\x8E", "\xE0", "\xF0", "\xB0", "a\x1B", "a\x1B$"}) {
    std::string bytes(s);
    // A heap copy of the exact size, since a std::string has a terminator behind its last byte
    // that would hide an overread.
    auto* copy = new unsigned char[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), copy);
    EXPECT_GE(DetectTextCode(copy, bytes.size()), 0);
    delete[] copy;
  }
}

TEST(DetectTextCode, ManyHighBytesWithoutAVerdictCountAsEucJp) {
  // The byte 0x80 gives no verdict itself, so only the count decides: 10 is above the limit of 8,
  // and 8 is not.
  EXPECT_EQ(Detect(std::string(10, '\x80')), kTextCodeEucJp);
  EXPECT_EQ(Detect(std::string(8, '\x80')), kTextCodeNone);
}

}  // namespace
