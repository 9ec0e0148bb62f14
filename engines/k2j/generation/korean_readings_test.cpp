// Tests of reading Korean text aloud in katakana, syllable by syllable.
#include "engines/k2j/generation/korean_readings.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engines/k2j/generation/code_tables.h"
#include "engines/k2j/generation/ks_to_sjis.h"
#include "engines/common/test_texts.h"
#include "platform/codepage.h"

namespace {

struct ReadingCase {
  const char* korean;
  const char* katakana;
};

class ConvertKoreanTextTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ConvertKoreanTextTest, ReadsHangulAsKatakana) {
  std::string text = Ks(GetParam().korean);
  EXPECT_EQ(ConvertKoreanText(text), 1);
  EXPECT_EQ(FromSjis(text), GetParam().katakana) << GetParam().korean;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConvertKoreanTextTest,
    ::testing::Values(
        ReadingCase{"서울", "ソウル"}, ReadingCase{"한국", "ハングック"},
        // Final consonants.
        ReadingCase{"각", "ガック"}, ReadingCase{"간", "ガン"}, ReadingCase{"갈", "ガル"}, ReadingCase{"감", "ガム"},
        ReadingCase{"갑", "ガップ"}, ReadingCase{"강", "ガング"}, ReadingCase{"갓", "ガット"}, ReadingCase{"닭", "ダック"},
        // Loanword readings and the long marks that closed syllables drop.
        ReadingCase{"갱", "ギャング"}, ReadingCase{"원", "ワン"}, ReadingCase{"컵", "コップ"}, ReadingCase{"골", "ゴール"},
        ReadingCase{"노", "ノー"}, ReadingCase{"녹", "ノック"}, ReadingCase{"뉴", "ニュー"}, ReadingCase{"뉵", "ニュック"},
        ReadingCase{"디", "ディ"}, ReadingCase{"딕", "ディック"}, ReadingCase{"그룹", "グループ"},
        ReadingCase{"차", "チャ"}, ReadingCase{"로봇", "ロボット"},
        // A final before the next syllable: ㄹ before ㄹ is one l, ㅇ before a consonant ン.
        ReadingCase{"스와힐리", "スワヒリ"}, ReadingCase{"말라가시", "マラガシ"},
        ReadingCase{"핑크", "ピンク"}, ReadingCase{"김영수", "ギムヨンス"}, ReadingCase{"링", "リング"},
        ReadingCase{"싱어", "シングオ"},
        // Jamo by their names; 雙 is a hanja and goes through the hanja table.
        ReadingCase{"ㄱ", "ギヨック"}, ReadingCase{"ㄲ", "雙ギヨック"}, ReadingCase{"ㅢ", "ウィ"},
        // ㅐ before a final is the a of English loanwords; an open ㅐ stays エ (a name's 태민).
        ReadingCase{"그램", "グラム"}, ReadingCase{"슬랙", "スラック"}, ReadingCase{"맥", "マック"},
        ReadingCase{"잭", "ジャック"}, ReadingCase{"태민", "テミン"}, ReadingCase{"갱", "ギャング"},
        // A word's last -er is a long a and its -tal タル; inside a word, or a word of one
        // syllable, each keeps its own reading.
        ReadingCase{"헤더", "ヘダー"}, ReadingCase{"스포일러", "スポイラー"},
        ReadingCase{"오프너", "オプナー"}, ReadingCase{"토털", "トタル"}, ReadingCase{"더블", "ドブル"},
        ReadingCase{"더", "ド"}, ReadingCase{"털", "トル"},
        // Syllables on combinations the reading table leaves empty.
        ReadingCase{"썅", "シャング"}, ReadingCase{"쭁", "チョング"}));

TEST(ConvertKoreanText, LeavesJapaneseAndOtherBytesAlone) {
  std::string text = Sjis("東京へ") + Ks("서울") + "!";
  EXPECT_EQ(ConvertKoreanText(text), 1);
  EXPECT_EQ(FromSjis(text), "東京へソウル!");

  // A word ends where the Hangul does: before Japanese, a mark or a blank.
  for (const std::string& after : {Sjis("が"), std::string("!"), std::string(" x")}) {
    std::string word = Ks("폴더") + after;
    EXPECT_EQ(ConvertKoreanText(word), 1);
    EXPECT_EQ(word, Sjis("ポルダー") + after);
  }
  // ... and begins after one: a syllable alone after a kana keeps its own reading.
  std::string alone = Sjis("東京") + Ks("더");
  EXPECT_EQ(ConvertKoreanText(alone), 1);
  EXPECT_EQ(FromSjis(alone), "東京ド");

  std::string japanese = Sjis("東京タワー abc");
  std::string copy = japanese;
  EXPECT_EQ(ConvertKoreanText(copy), 0);
  EXPECT_EQ(copy, japanese);

  std::string empty;
  EXPECT_EQ(ConvertKoreanText(empty), 0);
  EXPECT_EQ(empty, "");
}

TEST(ConvertKoreanText, BadInputGivesAResult) {
  std::string lone = "ab\xB0";
  EXPECT_EQ(ConvertKoreanText(lone), 0);
  EXPECT_EQ(lone, "ab\xB0");
  std::string badTrail = "\xB0\x41x";  // no syllable: both bytes kept
  EXPECT_EQ(ConvertKoreanText(badTrail), 0);
  EXPECT_EQ(badTrail, "\xB0\x41x");
  std::string withNul = Ks("가") + std::string("\0") + Ks("나");
  withNul.insert(2, 1, '\0');
  EXPECT_EQ(ConvertKoreanText(withNul), 1);
  EXPECT_EQ(FromSjis(withNul), "ガ");
}

TEST(ConvertKoreanText, LongTextIsConvertedWhole) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += Ks("한");
  EXPECT_EQ(ConvertKoreanText(text), 1);
  std::string expected;
  for (int i = 0; i < 3000; ++i) expected += Sjis("ハン");
  EXPECT_EQ(text, expected);
}

// The reading of syllable `i` as the table writes it, in Shift_JIS: the table's full-width
// hyphen (KS X 1001 has no long-vowel mark) is read as ー.
std::string ReadingOfTable(int i) {
  std::string expected = KsToSjisText(SyllableReadings[i]);
  for (std::size_t at = expected.find("\x81\x7C"); at != std::string::npos;
       at = expected.find("\x81\x7C", at))
    expected.replace(at, 2, "\x81\x5B");
  return expected;
}

// Each reading is made when it is first asked for: threads asking for the same syllables at
// once, none of them read before, each get the one reading, made whole.
TEST(SyllableReadings, ThreadsAskingAtOnceGetTheSameReadings) {
  constexpr int kFirst = 6000, kLast = 7000, kThreads = 8;
  std::vector<std::vector<const std::string*>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&got, t] {
      for (int i = kFirst; i < kLast; ++i)
        got[t].push_back(HangulSyllableReading(SyllableCodes[i][0], SyllableCodes[i][1]));
    });
  for (std::thread& t : threads) t.join();
  for (int i = kFirst; i < kLast; ++i) {
    const std::string* first = got[0][i - kFirst];
    ASSERT_NE(first, nullptr) << i;
    EXPECT_EQ(*first, ReadingOfTable(i)) << i;
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(got[t][i - kFirst], first) << i;
  }
}

// Code page 949's extension syllables: by the table's own cells (똠, 햏, 갂, 힣), by the
// initial's partner (쌰, 쎼 after ㅅ; 뗘 after ㅌ), by the vowel's partners (꺠 after ㅖ, 뢔
// after ㅞ, 븨 after ㅟ), and after both (뺴 under ㅍ with ㅖ, 쀄 under ㅃ with ㅚ).
TEST(SyllableReadings, ExtensionSyllablesReadLikeTheirPartners) {
  const ReadingCase cases[] = {
      {"똠", "トム"},   {"햏", "ハッ"},   {"갂", "ガック"}, {"힣", "ヒッ"},
      {"쌰", "シャ"},   {"쎼", "シェ"},   {"뗘", "ティオ"}, {"꺠", "キェ"},
      {"뢔", "ルェ"},   {"븨", "ブィ"},   {"뺴", "ピェ"},   {"쀄", "プェ"},
      {"뷁", "ブェック"},
  };
  for (const ReadingCase& c : cases) {
    const std::string code = Ks(c.korean);
    ASSERT_EQ(code.size(), 2u) << c.korean;
    const std::string* reading = HangulSyllableReading(static_cast<unsigned char>(code[0]),
                                                       static_cast<unsigned char>(code[1]));
    ASSERT_NE(reading, nullptr) << c.korean;
    EXPECT_EQ(FromSjis(*reading), c.katakana) << c.korean;
  }
}

// Each syllable's code names that syllable in code page 949, and finds its own reading.
TEST(SyllableReadings, CodesFollowUnicodeOrder) {
  for (int i = 0; i < kSyllableCount; ++i) {
    const std::string code(reinterpret_cast<const char*>(SyllableCodes[i]), 2);
    const std::u16string u = plat::ToUtf16(code, plat::kCpKorean);
    ASSERT_EQ(u, std::u16string(1, static_cast<char16_t>(0xAC00 + i))) << i;
    const std::string* reading = HangulSyllableReading(SyllableCodes[i][0], SyllableCodes[i][1]);
    ASSERT_NE(reading, nullptr) << i;
    EXPECT_EQ(*reading, ReadingOfTable(i)) << i;
    EXPECT_LE(reading->size(), kMaxSyllableReadingBytes) << i;
  }
  EXPECT_EQ(HangulSyllableReading(0xA4, 0xA1), nullptr);  // a jamo
  EXPECT_EQ(HangulSyllableReading(0xC8, 0xFF), nullptr);
  EXPECT_EQ(HangulSyllableReading(0x41, 0x41), nullptr);
}

TEST(SyllableReadings, EverySyllableReadsAsKatakana) {
  for (int i = 0; i < kSyllableCount; ++i) {
    std::string reading = KsToSjisText(SyllableReadings[i]);
    ASSERT_FALSE(reading.empty()) << i;
    std::string utf8 = FromSjis(reading);
    // Katakana U+30A1..U+30FC and the full-width hyphen U+FF0D: 3 UTF-8 bytes each.
    for (std::size_t k = 0; k + 2 < utf8.size(); k += 3) {
      const auto b0 = static_cast<unsigned char>(utf8[k]);
      const auto b1 = static_cast<unsigned char>(utf8[k + 1]);
      const bool katakana = b0 == 0xE3 && (b1 == 0x82 || b1 == 0x83);
      const bool hyphen = b0 == 0xEF && b1 == 0xBC;
      ASSERT_TRUE(katakana || hyphen) << i << " " << utf8;
    }
  }
}

}  // namespace
