// Predicate words over the fixture dictionary: contracted forms, negation, the omitted copula,
// noun + predicate words, noun + particle readings and the particle after a phrase hit.
#include <memory>

#include "engines/k2j/analysis/analysis_fixture.h"
#include "engines/k2j/analysis/phrase_hit.h"
#include "engines/k2j/analysis/predicate_words.h"
#include "engines/k2j/analysis/stem_analysis.h"
#include "engines/k2j/analysis/word_analysis.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

namespace k2j::test {
namespace {

class PredicateWordsTest : public AnalysisTest {
 protected:
  std::vector<std::string> Contraction(const char* word) {
    StartWord(word);
    k2j::SplitContraction(*ctx, Ks(word));
    return Readings();
  }
  static std::string Dump(const std::vector<std::string>& rs) {
    std::string out;
    for (const std::string& r : rs) out += r + "\n";
    return out;
  }
};

TEST_F(PredicateWordsTest, Rewrites) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case expand[] = {
      {"그랬어", "그러했어"},   {"마셔도", "마시어도"},   {"놨다", "놓았다"},
      {"어땠어", "어떠했어"},   {"어쨌든", "어찌했든"},   {"자연스런", "자연스러운"},
      {"주세요", "주시어요"},   {"먹세요", "먹세요"},     {"학교", "학교"},
      // A rewrite's syllable at the end only, or inside a longer word.
      {"셔도", "시어도"},       {"스런", "스러운"},         {"그랬", "그러했"},
      {"내려놨어요", "내려놓았어요"}, {"학교요", "학교요"},
  };
  for (const Case& c : expand) {
    std::string w = Ks(c.in);
    k2j::ExpandContractions(*ctx, w);
    EXPECT_EQ(Utf8(w), c.out) << c.in;
  }
  const Case copula[] = {
      {"학교예요", "학교이예요"}, {"학교였다", "학교이였다"}, {"없어요", "없어요"},
      {"테니까", "터이니까"},     {"학교니까", "학교이니까"}, {"있으니까", "있으니까"},
      {"학생이에요", "학생이에요"}, {"먹었어요", "먹었어요"},
      // 거야 alone is 거 with 이야; 야 after any other noun is left to the particle's readings.
      {"거야", "거이야"},         {"친구야", "친구야"},     {"거야말로", "거야말로"},
  };
  for (const Case& c : copula) {
    std::string w = Ks(c.in);
    k2j::RestoreCopula(*ctx, w);
    EXPECT_EQ(Utf8(w), c.out) << c.in;
  }
}

TEST_F(PredicateWordsTest, ContractedAndIrregularForms) {
  struct Case {
    const char* word;
    const char* reading;  // part of one reading
  };
  const Case cases[] = {
      {"먹습니다", "9: 먹/食べる/KD15 + 니다/kます/KN19"},
      {"먹었다", "9: 먹/食べる/KD15 + 다/g/KN15"},
      {"마셨다", "9: 마시/飲む/KD11 + 다/g/KN15"},
      {"마셔서", "9: 마시/飲む/KD11 + 서/h/KN16"},
      {"써요", "9: 쓰/書く/KD19 + 어요/kます/KN11"},
      {"바빴다", "9: 바쁘/忙しい/KF09 + 다/g/KN25"},
      {"도와서", "9: 돕/助ける/KD1C + 서/h/KN16"},
      {"갔다", "9: 가/行く/KD10 + 다/g/KN15"},
      {"해요", "9: 하/する/KD1G + 요/kます/KN16"},
      {"공부했다", "9: 공부하/勉強する/KD1G + 다/g/KN15"},
      {"불러서", "9: 부르/呼ぶ/KD1D + 서/h/KN16"},
      {"먹는다", "9: 먹/食べる/KD15 + /a/KN1K"},
      // The stem is found only by the first two syllables read plain (해 as 하).
      {"말해요", "9: 말하/話す/KD1G + 요/kます/KN16"},
      {"말해", "9: 말하/話す/KD1G + /h/KN16"},
      // Stems that the text's own syllables begin none of: the 르 stem before its ㄹ, the ㅎ
      // stem before its changed vowel; as the whole word and as its first two syllables.
      {"불러", "9: 부르/呼ぶ/KD1D + /h/KN16"},
      {"불렀어요", "9: 부르/呼ぶ/KD1D + 어요/kました/KN15"},
      {"파래", "9: 파랗/青い/KF1H + /hて/KN16"},
      {"파래서", "9: 파랗/青い/KF1H + 서/h/KN26"},
      {"파랬어요", "9: 파랗/青い/KF1H + 어요/gです/KN25"},
  };
  for (const Case& c : cases) {
    ctx->Sentence.ClearSegments();
    const auto rs = Contraction(c.word);
    bool found = false;
    for (const std::string& r : rs) found = found || r == c.reading;
    EXPECT_TRUE(found) << c.word << "\n" << Dump(rs);
  }
}

TEST_F(PredicateWordsTest, MarkedStemsOfAGroupAreReadFirst) {
  // 켜 灯す is marked as preferred and stands after 켜 点ける in its group: its reading comes
  // first all the same, and each stem is read once.
  StartWord("켜서");
  ASSERT_EQ(k2j::AnalyzeStem(*ctx, 1, Ks("켜"), Ks("켜서"), nullptr, std::string(), 0, 0), 1);
  const auto rs = Readings();
  ASSERT_EQ(rs.size(), 2u) << Dump(rs);
  EXPECT_EQ(rs[0].rfind("9: 켜/灯す/KD10", 0), 0u) << Dump(rs);
  EXPECT_EQ(rs[1].rfind("9: 켜/点ける/KD10", 0), 0u) << Dump(rs);
}

TEST_F(PredicateWordsTest, StemThatLostItsLKeepsTheShorterStem) {
  // 가는 begins no stem as written, only 가늘 without its ㄹ: the reading of 가 + 는 stays beside
  // it. A word that has no such stem reads its own stems only.
  auto rs = Contraction("가는");
  EXPECT_NE(Find("9: 가늘/細い/KF17"), "") << Dump(rs);
  EXPECT_NE(Find("9: 가/行く/KD10"), "") << Dump(rs);
  ctx->Sentence.ClearSegments();
  rs = Contraction("가서");
  EXPECT_EQ(Find("細い"), "") << Dump(rs);
}

TEST_F(PredicateWordsTest, NegationPrefixes) {
  auto rs = Contraction("안먹어");
  ASSERT_FALSE(rs.empty());
  EXPECT_EQ(rs[0].rfind("9: 안먹/食べるiない/KD15", 0), 0u) << Dump(rs);
  ASSERT_NE(ctx->Sentence.LastSegment->PredicateWord, nullptr);
  EXPECT_EQ(ctx->Sentence.LastSegment->PredicateWord->GetJuckYuck(), 1);
  ctx->Sentence.ClearSegments();
  rs = Contraction("못해");
  ASSERT_FALSE(rs.empty());
  EXPECT_EQ(rs[0].rfind("9: 못하/できない/KD1G", 0), 0u) << Dump(rs);
  ctx->Sentence.ClearSegments();
  rs = Contraction("못먹어");
  ASSERT_FALSE(rs.empty());
  EXPECT_EQ(rs[0].rfind("9: 못먹/食べるeない/KD15", 0), 0u) << Dump(rs);
}

TEST_F(PredicateWordsTest, OmittedCopulaAndNounPredicates) {
  auto rs = Contraction("학교예요");
  EXPECT_NE(Find("9: 학교/学校/KA10 + 이/だ/KF21 + 예요/lです/KN31"), "") << Dump(rs);
  ctx->Sentence.ClearSegments();
  rs = Contraction("번역했다");
  EXPECT_NE(Find("9: 번역/翻訳/KA10 + 하/する/KD1G + 다/g/KN15"), "") << Dump(rs);
  ctx->Sentence.ClearSegments();
  // A predicate other than 이 and 하 follows only a noun the dictionary knows.
  ctx->Sentence.ClearSegments();
  rs = Contraction("번역됐다");
  EXPECT_NE(Find("9: 번역/翻訳/KA10 + 되/なる/KD11 + 다/g/KN15"), "") << Dump(rs);
  ctx->Sentence.ClearSegments();
  rs = Contraction("바다됐다");
  EXPECT_EQ(Find("되/なる/KD11"), "") << Dump(rs);
  // A contracted 하 syllable after a known noun (공부코 as 공부하고), and 였 read as 이었; the
  // positions after a rewrite read the word as written.
  ctx->Sentence.ClearSegments();
  rs = Contraction("공부코");
  EXPECT_NE(Find("9: 공부/勉強/KA10 + 하/する/KD1G + 고/h/KN11"), "") << Dump(rs);
  ctx->Sentence.ClearSegments();
  rs = Contraction("학생였다");
  ASSERT_EQ(rs.size(), 2u) << Dump(rs);
  EXPECT_EQ(rs[0], "9: 학생/学生/KA10 + 이/だ/KF21 + 다/g/KN35");
  EXPECT_EQ(rs[1], "10: 학생/学生/KA10 + 이/が/KJ11 + 이/だ/KF21 + 다/g/KN35");
}

TEST_F(PredicateWordsTest, PredicateAfterASymbolStartsAtTheFirstSyllable) {
  StartWord("했다");
  std::string w = Ks("했다");
  EXPECT_EQ(k2j::SplitNounPredicate(*ctx, w), 0);
  // A Latin token before the word: the whole word may be the predicate.
  TSegment* latin = ctx->Sentence.NewSegment();
  auto word = std::make_unique<TSenseWord>();
  word->SetS("abc");
  word->SetG("KACa");
  latin->Kind = 1;
  latin->SetSingleWord(std::move(word));
  ctx->Sentence.SetSegmentText(latin, "abc");
  StartWord("했다");
  EXPECT_EQ(k2j::FollowsSymbolChunk(*ctx), 1);
  EXPECT_EQ(k2j::SplitNounPredicate(*ctx, w), 1);
  EXPECT_EQ(Utf8(w), "했다");
  EXPECT_EQ(Readings().back(), "9: 하/する/KD1G + 다/g/KN15");
}

TEST_F(PredicateWordsTest, AuxiliaryPredicate) {
  auto rs = Contraction("먹고있다");
  EXPECT_NE(Find("9: 먹/食べる/KD15 + 있/hいる/KD15 + /a/KN1K"), "") << Dump(rs);
}

TEST_F(PredicateWordsTest, NounAndParticleReadings) {
  StartWord("학교에");
  ASSERT_EQ(k2j::AnalyzeNounJosa(*ctx, Ks("학교에"), 0), 1);
  EXPECT_EQ(Readings().back(), "8: 학교/学校/KA10 + 에/に/KJ30");
  EXPECT_EQ(ctx->GetUntranslatedNoun(), 0);
  ctx->Sentence.ClearSegments();
  StartWord("고양이를");
  ASSERT_EQ(k2j::AnalyzeNounJosa(*ctx, Ks("고양이를"), 0), 1);
  EXPECT_EQ(Readings().back(), "8: 고양이/고양이/KA10 + 를/を/KJ22");
  EXPECT_EQ(ctx->GetUntranslatedNoun(), 1);
  ctx->Sentence.ClearSegments();
  // 교 + 만으로 and, since 교만 is a word, 교만 + 으로.
  StartWord("교만으로");
  ASSERT_EQ(k2j::AnalyzeNounJosa(*ctx, Ks("교만으로"), 0), 1);
  const auto rs = Readings();
  ASSERT_EQ(rs.size(), 2u) << Dump(rs);
  EXPECT_EQ(rs[0], "8: 교/教/KA10 + 만으로/だけで/KJ60");
  EXPECT_EQ(rs[1], "8: 교만/高慢/KA10 + 으로/で/KJ31");
  ctx->Sentence.ClearSegments();
  // 카메 is no word: 카메라 + 는 is the only reading, not 카메 + 라는 beside it.
  StartWord("카메라는");
  ASSERT_EQ(k2j::AnalyzeNounJosa(*ctx, Ks("카메라는"), 0), 1);
  const auto camera = Readings();
  ASSERT_EQ(camera.size(), 1u) << Dump(camera);
  EXPECT_EQ(camera[0], "8: 카메라/カメラ/KA10 + 는/は/KJ62");
  EXPECT_EQ(ctx->GetUntranslatedNoun(), 0);
  ctx->Sentence.ClearSegments();
  // A word that is an entry of its own is no noun + particle where the noun is no word (도로
  // is 道路, not 도 + 로); with a known noun the particle is still split off.
  struct Split {
    const char* word;
    const char* reading;  // nullptr: no reading
  };
  const Split splits[] = {
      {"도로", nullptr},
      {"도로로", "8: 도로/道路/KA10 + 로/で/KJ32"},
      {"학교로", "8: 학교/学校/KA10 + 로/で/KJ32"},
  };
  for (const Split& c : splits) {
    StartWord(c.word);
    const int r = k2j::AnalyzeNounJosa(*ctx, Ks(c.word), 0);
    const auto found = Readings();
    if (c.reading == nullptr) {
      EXPECT_EQ(r, 0) << c.word;
      EXPECT_TRUE(found.empty()) << c.word << "\n" << Dump(found);
    } else {
      EXPECT_EQ(r, 1) << c.word;
      ASSERT_FALSE(found.empty()) << c.word;
      EXPECT_EQ(found.back(), c.reading) << c.word << "\n" << Dump(found);
    }
    ctx->Sentence.ClearSegments();
  }
  // After a symbol chunk only a bare particle is a reading.
  StartWord("학교에");
  EXPECT_EQ(k2j::AnalyzeNounJosa(*ctx, Ks("학교에"), 1), 0);
  StartWord("에서");
  EXPECT_EQ(k2j::AnalyzeNounJosa(*ctx, Ks("에서"), 1), 1);
  EXPECT_EQ(Readings().back(), "8: 에서/で/KJ30");
}

// The quick test before a join is read never turns away a join that the reading reads: each
// way a stem is reached (the text's own syllables, a contracted last syllable, the 르 and ㅎ
// retries, a negation prefix) has a join that takes it, beside joins that read nothing.
TEST_F(PredicateWordsTest, QuickTestTurnsAwayOnlyJoinsThatReadNothing) {
  struct Case {
    const char* text;
    bool reads;
  };
  const Case cases[] = {
      {"공부했다", true},  {"공부해", true},    {"빨라", true},     {"파래", true},
      {"파래요", true},    {"못가", true},      {"안가", true},     {"불러요", false},
      {"마셔요", false},   {"번역했다", false}, {"도와", false},    {"학교학생", false},
      {"파일폴더", false}, {"학교", false},    {"공부하고", true}, {"공부학교", false},
      {"공부책", false},
  };
  int turnedAway = 0;
  for (const Case& c : cases) {
    ctx->Sentence.ClearSegments();
    StartWord(c.text);
    const bool may = k2j::MayRestoreVowelContraction(*ctx, Ks(c.text));
    const int read = k2j::RestoreVowelContraction(*ctx, Ks(c.text));
    EXPECT_EQ(read != 0, c.reads) << c.text;
    if (read != 0) {
      EXPECT_TRUE(may) << c.text;
    }
    if (!may) {
      ++turnedAway;
      EXPECT_EQ(ctx->Sentence.LastSegment, nullptr) << c.text;
    }
  }
  EXPECT_GE(turnedAway, 3);
  // Stems begin these, but none of them conjugates to the text: they are turned away too.
  for (const char* text : {"공부학교", "공부책", "불러요"}) {
    EXPECT_TRUE(k2j::MayAnalyzeStem(*ctx, Ks(text), Ks(text))) << text;
    EXPECT_FALSE(k2j::MayRestoreVowelContraction(*ctx, Ks(text))) << text;
  }
}

// The first two syllables of a text of three or more tell whether any such text may contract:
// a beginning turned away is never that of a text that may, and a beginning no stem or negation
// starts is turned away.
TEST_F(PredicateWordsTest, BeginningOfAJoinTellsWhetherItMayContract) {
  struct Case {
    const char* text;
    bool begins;
  };
  const Case cases[] = {
      {"공부했다", true}, {"공부해요", true},   {"못가요", true},     {"안가요", true},
      {"파래요", true},   {"빨라요", true},     {"공부하고", true},   {"학교학생", false},
      {"파일폴더", false}, {"컴퓨터가", false},
  };
  for (const Case& c : cases) {
    const std::string text = Ks(c.text);
    const std::string_view start = std::string_view(text).substr(0, 4);
    EXPECT_EQ(k2j::MayBeginVowelContraction(*ctx, start), c.begins) << c.text;
    if (k2j::MayRestoreVowelContraction(*ctx, text)) {
      EXPECT_TRUE(k2j::MayBeginVowelContraction(*ctx, start)) << c.text;
    }
  }
  // Two syllables are too few to tell: the last one of two may be a contracted one.
  EXPECT_TRUE(k2j::MayBeginVowelContraction(*ctx, std::string_view(Ks("가")).substr(0, 2)));
}

TEST_F(PredicateWordsTest, ParticleAfterPhraseHit) {
  TWord hit;
  hit.SetS(Ks("안녕"));
  hit.SetD(Sj("こんにちは"));
  hit.SetP("KP02");
  LastPhraseHit() = hit;
  StartWord("안녕");
  EXPECT_EQ(k2j::AddJosaReading(*ctx, std::string()), 0);
  EXPECT_EQ(Readings().back(), "2: 안녕/こんにちは/KH10");
  ctx->Sentence.ClearSegments();
  StartWord("안녕을");
  EXPECT_EQ(k2j::AddJosaReading(*ctx, Ks("을")), 1);
  EXPECT_EQ(Readings().back(), "8: 안녕/こんにちは/KA10 + 을/を/KJ21");
  EXPECT_EQ(k2j::AddJosaReading(*ctx, Ks("xx")), 0);
}

}  // namespace
}  // namespace k2j::test
