// The katakana-to-Korean loanword model ranked by the orthography: the first spelling of each
// word, one case for each preference the ranking applies.
#include "engines/common/loanword_model.h"

#include <gtest/gtest.h>

namespace loan {
namespace {

std::string First(const LoanwordModel& model, const char* katakana) {
  const auto spellings = model.Transcribe(katakana, 2);
  return spellings.empty() ? std::string() : spellings.front().hangul;
}

TEST(LoanwordModel, TheFirstSpellingIsTheOneTheOrthographyPrefers) {
  const LoanwordModel model(nullptr, LoanwordModel::Ranking::kOrthography);
  struct Case {
    const char* katakana;
    const char* hangul;
  } cases[] = {
      {"スナック", "스낵"},      // a final ㄱ after a short vowel, ㅐ for a short "a"
      {"ヘルメット", "헬멧"},    // a final ㅅ; ル before a consonant closes the syllable
      {"セット", "세트"},        // ット after one syllable keeps its vowel
      {"ネットワーク", "네트워크"},  // before "w" the stop keeps its vowel; ワー is 워
      {"パッチ", "패치"},        // ッ before a syllable that keeps its vowel: silent
      {"ブック", "북"},          // a vowel closed by ッ is a real one
      {"アクション", "액션"},    // ク before "sh" closes the syllable
      {"サーバー", "서버"},      // サー and a final アー are "-er", "ser"
      {"プリンタ", "프린터"},    // a final タ is "-ter"; プリ is "pr"
      {"エンジニア", "엔지니어"},  // -ia
      {"ストア", "스토어"},      // ト before a vowel is a real "o"; -oa
      {"トラック", "트랙"},      // "tr"
      {"ソフトウェア", "소프트웨어"},  // ト after a consonant Japanese gave a vowel
      {"トピック", "토픽"},      // ト first, before a vowel-bearing syllable
      {"スライド", "슬라이드"},  // "sl": s and r never meet in English
      {"ルビー", "루비"},        // a first ウ that starts no cluster is a real "u"
      {"テトゥン", "테툰"},      // トゥ spells its vowel
      {"バンド", "밴드"},        // a short "a" before ン
      {"ジョーク", "조크"},      {"ショッピング", "쇼핑"},  {"オプション", "옵션"},
      {"コミット", "커밋"},      {"コンピュータ", "컴퓨터"},  // "com-"
      {"ダッシュボード", "대시보드"},  // "sh" after ッ
      {"ゴルフ", "골프"},        {"ジャングル", "장글"},    // "-ngl" keeps its g
  };
  for (const Case& c : cases) EXPECT_EQ(First(model, c.katakana), c.hangul) << c.katakana;
}

// The regular ranking, which the dictionary build weighs against a word list, does not take
// these preferences: its spellings keep the regularity they had (ット is silent or a final
// alike).
TEST(LoanwordModel, TheRegularRankingLeavesTheWordListToChoose) {
  const LoanwordModel regular;
  const auto spellings = regular.Transcribe("ヘルメット", 2);
  int helmet = -1, helmeteu = -1;
  for (const Transcription& t : spellings) {
    if (t.hangul == "헬멧") helmet = t.penalty;
    if (t.hangul == "헬메트") helmeteu = t.penalty;
  }
  EXPECT_EQ(helmet, 0);
  EXPECT_EQ(helmeteu, 0);
}

}  // namespace
}  // namespace loan
