// Katakana and kana read into Hangul.
#include "engines/j2k/generation/transliteration.h"

#include <gtest/gtest.h>

#include "engines/common/literal.h"

namespace j2k {
namespace {

std::string Katakana(const std::string& utf8) {
  std::string text = Sjis(utf8);
  EXPECT_EQ(KatakanaToHangul(text), 0);
  return plat::Convert(text, plat::kCpKorean, plat::kCpUtf8);
}

TEST(Transliteration, KatakanaWords) {
  struct Case { const char* katakana; const char* hangul; } cases[] = {
      {"コーヒー", "코히"},   {"テスト", "테스트"},     {"ホテル", "호텔"},   {"ボックス", "복스"},
      {"キャンプ", "캐프"},   {"ケーキ", "케이키"},     {"トン", "톤"},       {"ファン", "판"},
      {"ファイル", "파일"},   {"コンピューター", "콘퓨터"}, {"リング", "링"},
      {"カー", "커"},         {"クラス", "쿠라스"},     {"ショップ", "숍"},   {"メント", "먼트"},
      {"ヴィーナス", "비나스"}, {"サッカー", "삭커"},   {"カップ", "캅"},     {"ネット", "넷트"},
      {"ゲーム", "게임"},       {"キャッチ", "캐치"},     {"ドゥ", "두"},
  };
  for (const Case& c : cases) EXPECT_EQ(Katakana(c.katakana), c.hangul) << c.katakana;
}

// Katakana no dictionary holds, after the Korean loanword orthography; what the orthography
// cannot spell (a run that opens with a long-vowel mark, one longer than any loanword) is left
// to the kana-by-kana transliteration.
TEST(Transliteration, LoanwordsAfterTheKoreanOrthography) {
  auto loanword = [](const std::string& utf8) {
    std::string text = Sjis(utf8);
    EXPECT_EQ(LoanwordToHangul(text), 0);
    return plat::Convert(text, plat::kCpKorean, plat::kCpUtf8);
  };
  struct Case { const char* katakana; const char* hangul; } cases[] = {
      {"テトゥン", "테툰"},   {"ウィジェット", "위젯"}, {"トランザクション", "트랜잭션"},
      {"コミット", "커밋"},   {"キャンプ", "캠프"},     {"ゲーム", "게임"},
  };
  for (const Case& c : cases) EXPECT_EQ(loanword(c.katakana), c.hangul) << c.katakana;
  // A run inside other text: the rest stays as it was.
  std::string mixed = Sjis("新しいキャンプです");
  LoanwordToHangul(mixed);
  EXPECT_EQ(mixed, Sjis("新しい") + Ks("캠프") + Sjis("です"));
  std::string longRun;
  for (int i = 0; i < 30; ++i) longRun += Sjis("テ");
  for (std::string text : {Sjis("ーテスト"), longRun, Sjis("ヮ")}) {
    std::string expected = text;
    KatakanaToHangul(expected);
    EXPECT_EQ(LoanwordSpelling(text), "");
    LoanwordToHangul(text);
    EXPECT_EQ(text, expected);
  }
}

TEST(Transliteration, RunsInsideOtherText) {
  std::string mixed = Sjis("新しいテストです");
  KatakanaToHangul(mixed);
  EXPECT_EQ(mixed, Sjis("新しい") + Ks("테스트") + Sjis("です"));
  EXPECT_EQ(Katakana("A テスト B"), "A 테스트 B");
  // Kana no rule covers, and a long-vowel mark after a syllable that took none, disappear;
  // ASCII before them stays whole.
  EXPECT_EQ(Katakana("aン"), "a");
  EXPECT_EQ(Katakana("アーー"), "아");
}

// A run ending in a long mark after the A column: rows with a word-final long form take it;
// the ア and ヤ rows have none, and keep their plain syllable instead of leaving blanks
// (ワー is a syllable of its own, 워).
TEST(Transliteration, FinalLongMarkAfterTheAColumn) {
  struct Case { const char* katakana; const char* hangul; } cases[] = {
      {"カー", "커"}, {"ラー", "러"}, {"アー", "아"}, {"ラアー", "라아"},
      {"ヤー", "야"}, {"パワー", "파워"}, {"アーファイル", "아파일"},
  };
  for (const Case& c : cases) EXPECT_EQ(Katakana(c.katakana), c.hangul) << c.katakana;
}

// Long-vowel marks with no kana before them lengthen nothing: they stay, as dashes, instead of
// the text between them and its neighbours vanishing.
TEST(Transliteration, LongVowelMarksAloneStayAsDashes) {
  struct Case { const char* katakana; const char* hangul; } cases[] = {
      {"ー", "―"}, {"ーーー", "―――"}, {"a-ー-b", "a-―-b"}, {"ー ファイル", "― 파일"},
      {"ーファイル", "파일"},  // before kana the mark is part of the word's run
  };
  for (const Case& c : cases) EXPECT_EQ(Katakana(c.katakana), c.hangul) << c.katakana;
}

TEST(Transliteration, LongRunsAreNotCut) {
  std::string run;
  for (int i = 0; i < 700; ++i) run += "テ";
  const std::string hangul = Katakana(run);
  EXPECT_EQ(hangul.size(), 700u * 3);  // 테 is three bytes of UTF-8
}

// A katakana word's Korean spells its sound when its consonants are those of one of the word's
// regular spellings, whatever the vowels and the syllables the orthography closes; a
// translation does not, nor does a text that is not all Hangul.
TEST(Transliteration, KoreanThatSpellsTheSoundOfAKatakanaWord) {
  struct Case { const char* katakana; const char* korean; bool sound; } cases[] = {
      {"キー", "키", true},         {"タブ", "탭", true},         {"ボタン", "버튼", true},
      {"プラグ", "플러그", true},   {"ファイル", "파일", true},   {"サーバー", "서버", true},
      {"データ", "데이터", true},   {"ログ", "로그", true},       {"アイ", "아이", true},
      {"ミス", "실수", false},      {"イス", "의자", false},      {"チェック", "확인", false},
      {"スーパー", "슈퍼마켓", false}, {"ユーザー", "사용자", false}, {"ツール", "도구", false},
      {"パス", "경로", false},      {"キー", "키 ", false},       {"キー", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpellsTheSoundOf(Sjis(c.katakana), Ks(c.korean)), c.sound) << c.katakana << " " << c.korean;
}

TEST(Transliteration, KanaInterjections) {
  CKanaToHangul kana;
  auto read = [&](const std::string& utf8) { return plat::KsToUtf8(kana.Convert(Sjis(utf8))); };
  struct Case { const char* kana; const char* hangul; } cases[] = {
      {"あぁっ", "앗"}, {"かぁっ", "캇"}, {"まぁっ", "맛"}, {"きょう", "쿄우"}, {"しょう", "쇼우"},
      {"ああ", "아아"}, {"かあ", "카아"}, {"しゃっ", "샷"}, {"り", "리"},       {"る", "루"},
      {"を", "오"},     {"ａ", "a"},      {"１２", "12"},   {"ｖ", ""},         {"abc", ""},
      // ん closes the syllable before it by what follows: ㅇ before ㄱ ㅋ ㅎ, ㅁ before ㅁ ㅂ.
      {"さんか", "상카"}, {"さんま", "삼마"}, {"さんた", "산타"}, {"うん", "운"}, {"ん", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.kana), c.hangul) << c.kana;
}

TEST(Transliteration, ScriptSourceForTheAnalysis) {
  HangulScriptSource source;
  KoreanScriptSource& s = source;
  std::string text = Sjis("テスト");
  s.KatakanaToHangul(text);
  EXPECT_EQ(text, Ks("테스트"));
  EXPECT_EQ(s.HanjaReading(Ks("學")), Ks("학"));
  EXPECT_EQ(s.HanjaReading(Ks("가")), "");
  EXPECT_EQ(s.InterjectionReading(Sjis("あ")), Ks("아"));
}

}  // namespace
}  // namespace j2k
