// Conjugation endings of each class routine, the pre-check, the fused final endings and the
// memo of the conjugation analysis.
#include <gtest/gtest.h>

#include "engines/k2j/analysis/korean_text.h"
#include "engines/common/literal.h"
#include "engines/k2j/words/yongun_word.h"
#include "platform/codepage.h"

namespace {

using k2j::Ks;

std::string Utf8(const std::string& ks) { return plat::KsToUtf8(ks); }

struct Case {
  const char* text;
  const char* stem;
  const char* tag;
  const char* ending;  // nullptr: no fit
};

TEST(ConjugationTest, EndingsOfEveryClass) {
  const Case cases[] = {
      // 0: vowel stems that absorb 아/어
      {"갔다", "가", "KD10", "었다"},
      {"가서", "가", "KD10", "어서"},
      {"가", "가", "KD10", "어"},
      {"갑니다", "가", "KD10", "ㅂ니다"},
      // 1: contraction with 어
      {"마셔서", "마시", "KD11", "어서"},
      {"마셨다", "마시", "KD11", "었다"},
      {"봐요", "보", "KD11", "어요"},
      {"됐어요", "되", "KD11", "었어요"},
      {"시작됐다", "시작되", "KD11", "었다"},
      {"마시고", "마시", "KD11", "고"},
      // 2: stems in ㅐ ㅔ
      {"보내요", "보내", "KD12", "어요"},
      {"보냈다", "보내", "KD12", "었다"},
      // 3: vowel harmony
      {"잡았다", "잡", "KD13", "았다"},
      {"먹었다", "먹", "KD13", "었다"},
      // 5: consonant stems with 으
      {"먹습니다", "먹", "KD15", "ㅂ니다"},
      {"먹은", "먹", "KD15", "ㄴ"},
      {"먹어요", "먹", "KD15", "어요"},
      {"먹으니", "먹", "KD15", "으니"},
      {"먹고", "먹", "KD15", "고"},
      {"먹는다", "먹", "KD15", "는다"},
      // 7: ㄹ stems
      {"사니", "살", "KD17", "니"},
      {"살지", "살", "KD17", "지"},
      {"산", "살", "KD17", "ㄴ"},
      {"삽니다", "살", "KD17", "ㅂ니다"},
      {"살아요", "살", "KD17", "아요"},
      {"살려면", "살", "KD17", "려면"},  // the ㄹ is the stem's, not the ㄹ of an ending
      {"만들려고", "만들", "KD17", "려고"},
      // 9: ㅡ stems
      {"아파서", "아프", "KF09", "아서"},
      {"아팠다", "아프", "KF09", "았다"},
      {"아픈", "아프", "KF09", "ㄴ"},
      {"아픕니다", "아프", "KF09", "ㅂ니다"},
      {"써요", "쓰", "KD19", "어요"},
      {"바빴다", "바쁘", "KF09", "았다"},
      // A: ㅅ irregular
      {"지은", "짓", "KD1A", "ㄴ"},
      {"짓습니다", "짓", "KD1A", "ㅂ니다"},
      {"지으니", "짓", "KD1A", "으니"},
      {"지어", "짓", "KD1A", "어"},
      {"짓고", "짓", "KD1A", "고"},
      // B: ㄷ irregular
      {"들은", "듣", "KD1B", "ㄴ"},
      {"듣습니다", "듣", "KD1B", "ㅂ니다"},
      {"들으니", "듣", "KD1B", "니"},
      {"들어", "듣", "KD1B", "어"},
      {"듣고", "듣", "KD1B", "고"},
      // C: ㅂ irregular
      {"도와서", "돕", "KD1C", "어서"},
      {"돕고", "돕", "KD1C", "고"},
      {"추운", "춥", "KF0C", "ㄴ"},
      {"춥습니다", "춥", "KF0C", "ㅂ니다"},
      {"추우니", "춥", "KF0C", "니"},
      {"추워", "춥", "KF0C", "어"},
      {"뵙는", "뵙", "KD1C", "ㄴ"},
      // D: 르 irregular
      {"불러서", "부르", "KD1D", "어서"},
      {"몰라", "모르", "KD1D", "아"},
      {"몰랐어요", "모르", "KD1D", "았어요"},
      {"불렀다", "부르", "KD1D", "었다"},
      {"게을러서", "게으르", "KF0D", "어서"},
      {"불리다", "부르", "KD1D", nullptr},  // the pre-check wants ㅡ, ㅓ or ㅏ
      // E: 우 irregular
      {"퍼", "푸", "KD1E", "어"},
      {"펐다", "푸", "KD1E", "었다"},
      // F: 러 irregular
      {"이르러서", "이르", "KD1F", "어서"},
      // G: 하 stems
      {"해요", "하", "KD1G", "아요"},
      {"해서", "하", "KD1G", "아서"},
      {"했다", "하", "KD1G", "았다"},
      {"하여서", "하", "KD1G", "아서"},
      {"하였다", "하", "KD1G", "았다"},
      {"간편치", "간편하", "KF0G", "지"},
      {"조용히", "조용하", "KF0G", ""},
      {"사람입니다", "사랑하", "KD0G", nullptr},  // the stem's first syllable is not the text's
      // H: ㅎ irregular
      {"파래서", "파랗", "KF0H", "아서"},
      {"파란", "파랗", "KF0H", "ㄴ"},
      {"파랍니다", "파랗", "KF0H", "ㅂ니다"},
      {"파라니", "파랗", "KF0H", "니"},
      {"파랗습니다", "파랗", "KF0H", "ㅂ니다"},
      // The stem's syllable with another final or vowel than the fitting forms'.
      {"하고", "하", "KD1G", "고"},
      {"공부했던", "공부하", "KD1G", "았던"},
      {"공부헀다", "공부하", "KD1G", nullptr},
      {"마싰다", "마시", "KD11", nullptr},
      {"마시었다", "마시", "KD11", "었다"},
      {"봤어", "보", "KD11", "었어"},
      {"뵜어", "보", "KD11", nullptr},
      {"보냈어", "보내", "KD12", "었어"},
      {"잡어", "잡", "KD13", "어"},
      {"잡", "잡", "KD13", nullptr},
      {"살았어", "살", "KD17", "았어"},
      {"살어", "살", "KD17", "어"},
      // refused
      {"먹었다", "먹", "KD14", nullptr},
      {"먹었다", "먹", "KD16", nullptr},
      {"먹었다", "먹", "KD18", nullptr},
      {"막었다", "먹", "KD15", nullptr},
      {"머", "먹", "KD15", nullptr},
  };
  for (const Case& c : cases) {
    std::string ending;
    const int r = TYongunWord::MatchStem(Ks(c.text), Ks(c.stem), c.tag, ending);
    if (c.ending == nullptr) {
      EXPECT_EQ(r, 0) << c.text << " " << c.stem;
    } else {
      EXPECT_EQ(r, 1) << c.text << " " << c.stem;
      EXPECT_EQ(Utf8(ending), c.ending) << c.text << " " << c.stem;
    }
  }
}

TEST(ConjugationTest, ReuRoutineReadsThePassiveSyllable) {
  // Behind the pre-check, the 르 routine itself reads 불리 and 불려.
  std::string e;
  ASSERT_EQ(TYongunWord::MatchReuIrregular(Ks("불리다"), Ks("부르"), e), 1);
  EXPECT_EQ(Utf8(e), "리다");
  ASSERT_EQ(TYongunWord::MatchReuIrregular(Ks("불려서"), Ks("부르"), e), 1);
  EXPECT_EQ(Utf8(e), "리어서");
}

TEST(ConjugationTest, FusedFinalEndings) {
  std::string e;
  EXPECT_EQ(TYongunWord::AttachFinalEnding(Ks("갑니다"), Ks("가"), e), 1);
  EXPECT_EQ(Utf8(e), "ㅂ니다");
  // 있으 + ㄴ is 있는.
  EXPECT_EQ(TYongunWord::AttachFinalEnding(Ks("있는"), Ks("있으"), e), 1);
  EXPECT_EQ(Utf8(e), "ㄴ");
  // ㄹ before 지 and a period is no ending.
  e.clear();
  EXPECT_EQ(TYongunWord::AttachFinalEnding(Ks("갈지") + ".", Ks("가"), e), 0);
  // 습 before 시: no ㅂ reading.
  EXPECT_EQ(TYongunWord::AttachFinalEnding(Ks("습시다"), Ks("스"), e), 0);
  // An ending whose second syllable is not among those of its jamo is refused.
  EXPECT_EQ(TYongunWord::AttachFinalEnding(Ks("간다라"), Ks("가"), e), 1);
  EXPECT_EQ(TYongunWord::AttachFinalEnding(Ks("간밤"), Ks("가"), e), 0);
  // A stem with a final consonant takes no fused ending.
  EXPECT_EQ(TYongunWord::AttachFinalEnding(Ks("먹ㄴ"), Ks("먹"), e), 0);
}

TEST(ConjugationTest, PreCheckRejectsImpossibleForms) {
  // Class 7 wants the form's final among fill, ㄴ, ㄹ, ㅁ, ㅂ.
  EXPECT_EQ(TYongunWord::CheckStemClass('7', Ks("삭"), Ks("살"), 0), 0);
  EXPECT_EQ(TYongunWord::CheckStemClass('7', Ks("사"), Ks("살"), 0), 1);
  // Two-syllable stems need the same initial in the form syllable.
  EXPECT_EQ(TYongunWord::CheckStemClass('1', Ks("마러"), Ks("마시"), 2), 0);
  // Class 1: ㅣ may become ㅕ but not ㅏ.
  EXPECT_EQ(TYongunWord::CheckStemClass('1', Ks("마샤"), Ks("마시"), 2), 0);
  EXPECT_EQ(TYongunWord::CheckStemClass('1', Ks("마셔"), Ks("마시"), 2), 1);
  // Too short a text.
  EXPECT_EQ(TYongunWord::CheckStemClass('5', Ks("먹"), Ks("먹다"), 2), 0);
}

TEST(ConjugationTest, PreCheckOfEachClass) {
  struct PreCheck {
    char cls;
    const char* text;
    const char* stem;
    int k;
    int expected;
  };
  const PreCheck cases[] = {
      // The vowel must stay for these classes; the final is free only where the class says.
      {'0', "가서", "가", 0, 1},
      {'0', "거서", "가", 0, 0},
      {'3', "잡아", "잡", 0, 1},
      {'3', "접어", "잡", 0, 0},
      {'5', "먹어", "먹", 0, 1},
      {'5', "머거", "먹", 0, 0},  // class 5 keeps the final too
      {'F', "이르러", "이르", 2, 1},
      {'F', "이라러", "이르", 2, 0},
      // Class 1 and 2: the stem's vowel or its contracted partner (ㅣ → ㅕ, ㅗ → ㅘ).
      {'1', "봐", "보", 0, 1},
      {'1', "버", "보", 0, 0},
      {'1', "봤", "보", 0, 1},
      {'1', "봅", "보", 0, 1},
      {'1', "봇", "보", 0, 0},  // a final outside the endings'
      {'2', "보내", "보내", 2, 1},
      {'2', "보냈", "보내", 2, 1},
      {'2', "보나", "보내", 2, 0},
      {'2', "가르쳐", "가르치", 4, 1},  // a stem vowel with a partner: class 2 takes it too
      {'2', "가르쳐", "가르차", 4, 0},
      // Classes that read a set of finals or vowels.
      {'A', "지", "짓", 0, 1},
      {'A', "짐", "짓", 0, 0},
      {'B', "들", "듣", 0, 1},
      {'B', "든", "듣", 0, 0},
      {'C', "도", "돕", 0, 1},
      {'C', "독", "돕", 0, 0},
      {'9', "아파", "아프", 2, 1},
      {'9', "아피", "아프", 2, 0},
      {'D', "몰라", "모르", 2, 1},
      {'D', "몰리", "모르", 2, 0},
      // Class E reads the first syllable whatever the stem's length.
      {'E', "퍼", "푸", 0, 1},
      {'E', "파", "푸", 0, 0},
      // Class G: the vowels of 하, 해, 히, or a contracted 하 syllable; any initial.
      {'G', "깨끗히", "깨끗하", 4, 1},
      {'G', "깨끗토", "깨끗하", 4, 1},
      {'G', "깨끗고", "깨끗하", 4, 0},
      {'G', "깨끗핵", "깨끗하", 4, 0},
      // Two-syllable stems need the same initial, except class G.
      {'5', "머거", "먹먹", 2, 0},
      // No syllable at the place: nothing is the same as it.
      {'0', "ab", "ab", 0, 0},
      {'5', "ab", "먹", 0, 0},
      {'G', "깨끗a", "깨끗하", 4, 0},
      {'5', "먹", "먹", -2, 0},
      // A class the pre-check does not know passes.
      {'Z', "ab", "cd", 0, 1},
  };
  for (const PreCheck& c : cases)
    EXPECT_EQ(TYongunWord::CheckStemClass(c.cls, Ks(c.text), Ks(c.stem), c.k), c.expected)
        << c.cls << " " << c.text << " " << c.stem;
}

TEST(ConjugationTest, JamoPlacesAnswerAsMatchJamo) {
  // Every syllable and jamo of the character table, at the place and past the text's end,
  // against the sets the analysis asks of.
  const std::pair<std::string, int> sets[] = {
      {Ks("ㅣㅗㅜㅚㅡ"), 2}, {Ks("ㅕㅘㅝㅙ"), 2}, {Ks("이오우외으에애"), 2}, {Ks("ㄴㄹㅁㅅ"), 1},
      {Ks("안알암압"), 3}};
  for (const auto& [set, part] : sets) {
    const k2j::JamoPlaces places(set, part);
    for (int lead = 0xA4; lead <= 0xC8; ++lead) {
      for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        std::string text = "x";
        text += static_cast<char>(lead);
        text += static_cast<char>(trail);
        for (int pos : {1, 2, 3})
          ASSERT_EQ(places.Of(text, pos), k2j::MatchJamo(text, set, part, pos, 0))
              << lead << " " << trail << " " << pos;
      }
    }
    EXPECT_EQ(places.Of("ab", 0), 0);
  }
}

TEST(ConjugationTest, RepeatedQuestionGivesTheSameAnswer) {
  TWord stem;
  stem.SetS(Ks("마시"));
  stem.SetD(k2j::Sjis("飲む"));
  stem.SetP("KD11");
  TYongunWord a, b;
  ASSERT_EQ(a.AnalyzeConjugation(Ks("마셔서"), stem), 1);
  ASSERT_EQ(b.AnalyzeConjugation(Ks("마셔서"), stem), 1);
  EXPECT_EQ(Utf8(a.GetExtra()), "어서");
  EXPECT_EQ(b.GetExtra(), a.GetExtra());
  EXPECT_EQ(b.GetD(), stem.GetD());
  // A failure is not remembered and does not disturb the memo.
  TYongunWord c;
  EXPECT_EQ(c.AnalyzeConjugation(Ks("먹었다"), stem), 0);
  TYongunWord d;
  ASSERT_EQ(d.AnalyzeConjugation(Ks("마셔서"), stem), 1);
  EXPECT_EQ(Utf8(d.GetExtra()), "어서");
}

TEST(ConjugationTest, EndingOfAFitIsNeverLeftFromAnEarlierTry) {
  // A caller trying many stems passes the same string each time: a try that fails after
  // writing part of an ending must not lend it to a fit that has no ending of its own.
  TWord go, quiet;
  go.SetS(Ks("가"));
  go.SetP("KD10");
  quiet.SetS(Ks("조용하"));
  quiet.SetP("KF0G");
  std::string ending;
  EXPECT_EQ(TYongunWord::ConjugatedEnding(Ks("간밤"), go, ending), 0);
  ASSERT_EQ(TYongunWord::ConjugatedEnding(Ks("조용히"), quiet, ending), 1);
  EXPECT_EQ(Utf8(ending), "");
  ASSERT_EQ(TYongunWord::ConjugatedEnding(Ks("가서"), go, ending), 1);
  EXPECT_EQ(Utf8(ending), "어서");
}

}  // namespace
