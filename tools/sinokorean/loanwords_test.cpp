// Tests of the katakana loanword transcription and of the matching against a word list.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/sinokorean/loanwords.h"

namespace k2jlex {
namespace {

// The penalty of one spelling among a word's transcriptions; -1 when it is not among them.
int PenaltyOf(const std::string& katakana, const std::string& hangul,
              int maxPenalty = LoanwordModel::kMaxPenalty) {
  LoanwordModel model;
  for (const Transcription& t : model.Transcribe(katakana, maxPenalty))
    if (t.hangul == hangul) return t.penalty;
  return -1;
}

struct Pair {
  const char* katakana;
  const char* hangul;
  int penalty;  // the model's penalty for the standard spelling
};

class TranscriptionTest : public testing::TestWithParam<Pair> {};

TEST_P(TranscriptionTest, ReachesTheStandardSpelling) {
  const Pair& p = GetParam();
  EXPECT_EQ(PenaltyOf(p.katakana, p.hangul), p.penalty) << p.katakana << " " << p.hangul;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TranscriptionTest,
    testing::Values(
        // Long vowels: silent, but a long エ is 에이.
        Pair{"サーバー", "서버", 0}, Pair{"メモリー", "메모리", 0},
        Pair{"テーブル", "테이블", 0}, Pair{"メール", "메일", 0}, Pair{"ゲーム", "게임", 0},
        Pair{"コンピューター", "컴퓨터", 1}, Pair{"スキー", "스키", 0},
        // Small kana: glides and foreign syllables.
        Pair{"ディスク", "디스크", 0}, Pair{"ファイル", "파일", 0}, Pair{"フォント", "폰트", 0},
        Pair{"ウェブ", "웨브", 0}, Pair{"キャンプ", "캠프", 0}, Pair{"ニュース", "뉴스", 0},
        Pair{"オプション", "옵션", 1}, Pair{"チェック", "체크", 0}, Pair{"ジャンプ", "점프", 1},
        Pair{"ヴァイオリン", "바이올린", 1},
        // ン before labials and velars; ング.
        Pair{"キャンペーン", "캠페인", 0}, Pair{"ピンク", "핑크", 0}, Pair{"リング", "링", 0},
        Pair{"ショッピング", "쇼핑", 0}, Pair{"オンライン", "온라인", 0},
        // ッ: silent, or the final of the syllable before it.
        Pair{"クリック", "클릭", 0}, Pair{"インターネット", "인터넷", 0},
        Pair{"アップデート", "업데이트", 1}, Pair{"バッグ", "백", 1}, Pair{"ベッド", "베드", 0},
        Pair{"キッチン", "키친", 0}, Pair{"セット", "세트", 0},
        // Clusters from Latin: the added vowel is ㅡ, an "l" doubles.
        Pair{"プリンター", "프린터", 0}, Pair{"プログラム", "프로그램", 1},
        Pair{"スクリーン", "스크린", 0}, Pair{"テキスト", "텍스트", 1},
        Pair{"プロジェクト", "프로젝트", 1}, Pair{"システム", "시스템", 0},
        Pair{"カタログ", "카탈로그", 1}, Pair{"ディレクトリ", "디렉터리", 3}));

// Spellings the model must not reach at an accepted penalty: a vowel Japanese adds is never
// long, a final ル or ム after an open syllable is its final consonant, a final ト is 트, a
// stop after a long vowel keeps its syllable.
TEST(TranscriptionTest, IrregularSpellingsCostMore) {
  struct Case {
    const char* katakana;
    const char* hangul;
  };
  for (const Case& c : {Case{"サルーン", "사른"}, Case{"クーロン", "클론"},
                        Case{"ボール", "보루"}, Case{"ガード", "가도"},
                        Case{"ライト", "라이터"}, Case{"ナット", "나토"},
                        Case{"ワークス", "왁스"}}) {
    int penalty = PenaltyOf(c.katakana, c.hangul);
    EXPECT_TRUE(penalty < 0 || penalty > kMaxAcceptedPenalty)
        << c.katakana << " " << c.hangul << " at " << penalty;
  }
}

TEST(TranscriptionTest, RefusesWhatIsNotAKatakanaWord) {
  LoanwordModel model;
  for (const char* text : {"", "ンア", "ーア", "ファイルs", "ふぁいる", "ャア"})
    EXPECT_TRUE(model.Transcribe(text).empty()) << text;
}

// A small lexicon and word list: the matching keeps the regular spelling in the list and
// refuses false friends.
class MatchingTest : public testing::Test {
 protected:
  void SetUp() override {
    words_ = {"파일", "서버", "사치", "우파", "소리", "게임", "업데이트", "캠프", "커튼", "조크",
              "칼"};
    japanese_.nouns["ファイル"] = {kJaNoun, 3000};
    japanese_.nouns["サーバ"] = {kJaNoun, 3600};
    japanese_.nouns["サーバー"] = {kJaNoun, 3500};
    japanese_.nouns["サーチ"] = {kJaNoun | kJaVerbalNoun, 3600};
    japanese_.nouns["ウーファ"] = {kJaNoun, 4000};
    japanese_.nouns["ソリ"] = {kJaNoun, 5000};
    japanese_.nouns["ゲーム"] = {kJaNoun, 3200};
    japanese_.nouns["アップデート"] = {kJaNoun | kJaVerbalNoun, 3600};
    japanese_.nouns["キャンプ"] = {kJaNoun | kJaVerbalNoun, 3600};
    japanese_.nouns["カートン"] = {kJaNoun, 4000};
    japanese_.nouns["カール"] = {kJaNoun, 4000};
    japanese_.nativeReadings.insert("ソリ");  // 橇
    sino_ = {"사치", "우파"};                   // 奢侈, 右派
    exclusions_.Add("# reviewed\nカートン 커튼\n");
  }

  std::map<std::string, std::string> Korean() {
    LoanwordModel model(&words_);
    LoanStats stats;
    std::map<std::string, std::string> out;
    for (const LoanPair& p :
         ChooseForKorean(MatchLoanwords(japanese_, model, sino_, exclusions_, &stats)))
      out[p.hangul] = p.katakana;
    return out;
  }

  std::set<std::string> words_, sino_;
  JapaneseLoanLexicon japanese_;
  LoanExclusions exclusions_;
};

TEST_F(MatchingTest, PairsLoanwordsAndRefusesFalseFriends) {
  std::map<std::string, std::string> k = Korean();
  EXPECT_EQ(k["파일"], "ファイル");
  EXPECT_EQ(k["서버"], "サーバー");        // the cheaper of two spellings
  EXPECT_EQ(k["게임"], "ゲーム");
  EXPECT_EQ(k["업데이트"], "アップデート");
  EXPECT_EQ(k["캠프"], "キャンプ");
  EXPECT_EQ(k.count("사치"), 0u);          // サーチ: 사치 is 奢侈
  EXPECT_EQ(k.count("우파"), 0u);          // ウーファ: 우파 is 右派
  EXPECT_EQ(k.count("소리"), 0u);          // ソリ reads like 橇
  EXPECT_EQ(k.count("커튼"), 0u);          // excluded after review
  EXPECT_EQ(k.count("조크"), 0u);          // no katakana noun
  EXPECT_EQ(k.count("칼"), 0u);            // カール: one syllable, and a knife
}

TEST_F(MatchingTest, VerbalNounsGiveHaStems) {
  LoanwordModel model(&words_);
  LoanStats stats;
  std::vector<Entry> nouns, stems;
  LoanEntries(ChooseForKorean(MatchLoanwords(japanese_, model, sino_, exclusions_, &stats)),
              &nouns, &stems);
  std::map<std::string, std::string> stem;
  for (const Entry& e : stems) stem[e.s] = e.d + " " + e.p;
  EXPECT_EQ(stem["업데이트하"], "アップデートする KD0G");
  EXPECT_EQ(stem["캠프하"], "キャンプする KD0G");
  EXPECT_EQ(stem.count("게임하"), 0u);
  for (const Entry& e : nouns) EXPECT_EQ(e.p, "KA10") << e.s;
}

TEST(J2kLoanSourceTest, VerbalNounsJoinTheirHaAndUnconvertibleWordsAreLeftOut) {
  std::vector<LoanPair> pairs{{"アップデート", "업데이트", 1, 3600, kJaNoun | kJaVerbalNoun},
                              {"ゲーム", "게임", 0, 3200, kJaNoun},
                              {"トムヤム", "똠얌", 0, 4000, kJaNoun}};  // 똠: no KS X 1001 form
  EXPECT_EQ(J2kLoanSource(pairs, "derived"),
            "# derived\n"
            "アップデート\t업데이트\tN110\t\tHdZ6\n"
            "ゲーム\t게임\tN110\n");
}

TEST(KoreanNounsTest, ReadsNounsInJamoAndLeavesVerbFormsOut) {
  // Flag set 1 holds the nouns' flag, set 2 a verb form's.
  std::string aff = "FLAG num\nAF 2\nAF 2,4,9,11,530\nAF 1,17\n";
  std::string dic =
      "3\n"
      "\xe1\x84\x91\xe1\x85\xa1\xe1\x84\x8b\xe1\x85\xb5\xe1\x86\xaf/1\n"  // 파일 in jamo
      "\xed\x8c\xa8\xec\x96\xb4/2\n"                                      // 패어 (a verb form)
      "서버/1\n";
  EXPECT_EQ(ReadKoreanNouns(dic, aff), (std::set<std::string>{"파일", "서버"}));
}

}  // namespace
}  // namespace k2jlex
