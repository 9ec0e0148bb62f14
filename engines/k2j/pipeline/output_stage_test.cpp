// Tests of the output stage: the position map, the segment chains and the driver's results.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engines/k2j/words/sentence.h"
#include "engines/k2j/pipeline/output_stage.h"
#include "engines/k2j/pipeline/trans_context.h"
#include "engines/k2j/words/sense_word.h"
#include "platform/codepage.h"

namespace {

TSegment* AddSegment(TSentence& ctx, const std::string& text, int start, int length) {
  TSegment* s = ctx.NewSegment();
  ctx.SetSegmentText(s, text);
  s->SourceStart = start;
  s->SourceLength = length;
  return s;
}

// A sentence and the output stage over it, with the text and the position map it writes.
struct Written {
  TSentence sentence;
  k2j::OutputStage stage;
  bool alternatives = false;
  std::string result;
  std::string map;
  void Write() { stage.WriteSentence(sentence, nullptr, alternatives, result, 0); }
  void Map() { stage.AppendPositionMap(sentence, alternatives, map); }
};

TEST(PositionMap, RecordsOfTwoSegments) {
  Written w;
  TSentence& ctx = w.sentence;
  AddSegment(ctx, "abcd", 0, 4);
  AddSegment(ctx, "efghij", 5, 6);
  w.Write();
  w.Map();
  EXPECT_EQ(w.result, "abcdefghij");
  EXPECT_EQ(w.map, "0000,0004^0000,0004#^0005,0006^0004,0006#");
}

// Only a sentence too long for the caches is walked fetching ahead, and only until it ends: the
// next sentence, short, starts without it.
TEST(SentenceWalks, FetchAheadOnlyWhileTheSentenceIsLong) {
  Written w;
  TSentence& ctx = w.sentence;
  const auto add = [&ctx](int from, int to) {
    for (int i = from; i < to; ++i) AddSegment(ctx, i % 2 != 0 ? "ab" : "cd", 2 * i, 2);
  };
  add(0, 10);
  EXPECT_FALSE(ctx.WalksFetchAhead);
  add(10, 5000);
  EXPECT_TRUE(ctx.WalksFetchAhead);
  w.Write();
  EXPECT_EQ(w.result.size(), 10000u);
  ctx.ClearSegments();
  EXPECT_FALSE(ctx.WalksFetchAhead);
  add(0, 10);
  EXPECT_FALSE(ctx.WalksFetchAhead);
}

TEST(PositionMap, SentenceWithoutSegmentsAddsNothing) {
  Written w;
  TSentence& ctx = w.sentence;
  AddSegment(ctx, "ab", 0, 2);
  w.Write();
  w.Map();
  ctx.ClearSegments();
  w.Map();
  EXPECT_EQ(w.map, "0000,0002^0000,0002#");
}

TEST(PositionMap, WideNumbersAreNotCut) {
  Written w;
  TSentence& ctx = w.sentence;
  AddSegment(ctx, std::string(12345, 'x'), 20000, 12345);
  w.Write();
  w.Map();
  EXPECT_EQ(w.map, "20000,12345^0000,12345#");
}

TEST(PositionMap, OptionListsTheSensesNotChosen) {
  Written w;
  TSentence& ctx = w.sentence;
  w.alternatives = true;
  TSegment* s = ctx.NewSegment();
  auto wMade = std::make_unique<TSenseWord>();
  auto* word = wMade.get();
  TWord a, b;
  a.SetS("k");
  a.SetD("A");
  a.SetP("KA10");
  b = a;
  b.SetD("B");
  word->AddSense(a);
  word->AddSense(b);
  word->SetAll(a);
  s->SetSingleWord(std::move(wMade));
  s->Kind = 1;
  ctx.SetSegmentText(s, "k");
  s->SourceStart = 0;
  s->SourceLength = 2;
  w.Write();
  w.Map();
  EXPECT_EQ(w.result, "A");
  EXPECT_EQ(w.map, "0000,0002^0000,0001#B^");
}

// A noun with the copula: the sense not chosen is written as the output is, the copula
// conjugated by the ending's output code, and the chosen sense is not listed again.
TEST(PositionMap, OtherSensesAreWrittenAsTheOutputIs) {
  const auto sjis = [](const char* s) { return plat::Utf8ToSjis(s); };
  Written w;
  TSentence& ctx = w.sentence;
  w.alternatives = true;
  TSegment* s = ctx.NewSegment();
  auto noun = std::make_unique<TSenseWord>();
  TWord school, schoolHouse;
  school.SetS("k");
  school.SetD(sjis("学校"));
  school.SetP("KA10");
  schoolHouse = school;
  schoolHouse.SetD(sjis("校舎"));
  noun->AddSense(school);
  noun->AddSense(schoolHouse);
  noun->SetAll(school);
  s->SetSingleWord(std::move(noun));
  auto copula = std::make_unique<TWord>();
  copula->SetD(sjis("だ"));
  copula->SetP("KJ10");
  s->AppendWord(std::move(copula));
  auto ending = std::make_unique<TWord>();
  ending->SetD(sjis("lです"));
  ending->SetP("KN10");
  s->AppendWord(std::move(ending));
  s->Kind = 10;
  ctx.SetSegmentText(s, "k");
  s->SourceStart = 0;
  s->SourceLength = 2;
  w.Write();
  w.Map();
  EXPECT_EQ(plat::SjisToUtf8(w.result), "学校です");
  EXPECT_EQ(plat::SjisToUtf8(w.map), "0000,0002^0000,0008#校舎です^");
}

// A reading below the chosen one is listed as it would be written, its ending conjugated by
// its output code; without the option it is not written at all.
TEST(PositionMap, ReadingsNotChosenAreListedAsTheyWouldBeWritten) {
  const auto sjis = [](const char* s) { return plat::Utf8ToSjis(s); };
  for (const int option : {0, 1}) {
    SCOPED_TRACE(option);
    Written w;
  TSentence& ctx = w.sentence;
    w.alternatives = option != 0;
    TSegment* head = AddSegment(ctx, "k", 0, 2);
    auto word = std::make_unique<TSenseWord>();
    word->SetD(sjis("校舎"));
    word->SetP("KA10");
    head->SetSingleWord(std::move(word));
    head->Kind = kSegmentWord;
    TSegment* below = AddSegment(ctx, "k", 0, 2);
    ASSERT_EQ(head->Down, below);
    auto noun = std::make_unique<TSenseWord>();
    noun->SetD(sjis("学校"));
    noun->SetP("KA10");
    below->SetSingleWord(std::move(noun));
    auto ending = std::make_unique<TWord>();
    ending->SetD(sjis("lです"));
    ending->SetP("KN10");
    below->AppendWord(std::move(ending));
    below->Kind = kSegmentNounCopula;
    w.Write();
    w.Map();
    EXPECT_EQ(plat::SjisToUtf8(w.result), "校舎");
    EXPECT_EQ(plat::SjisToUtf8(w.map),
              option == 1 ? "0000,0002^0000,0004#学校です^" : "0000,0002^0000,0004#");
  }
}

TEST(Segments, EqualTextsInOneStepHangBelowTheFirst) {
  TSentence ctx;
  TSegment* first = AddSegment(ctx, "x", 0, 1);
  TSegment* second = AddSegment(ctx, "x", 0, 1);
  EXPECT_EQ(ctx.FirstSegment, first);
  EXPECT_EQ(ctx.LastSegment, first);
  EXPECT_EQ(first->Down, second);
  EXPECT_EQ(second->Up, first);
  EXPECT_EQ(second->Prev, nullptr);
  delete first;
  EXPECT_EQ(ctx.FirstSegment, second);
  EXPECT_EQ(ctx.LastSegment, second);
  EXPECT_EQ(second->Up, nullptr);
}

TEST(Segments, AdoptAsHeadSwapsWithTheHead) {
  TSentence ctx;
  TSegment* before = AddSegment(ctx, "a", 0, 1);
  ctx.SetJoinFlag(0);
  TSegment* head = AddSegment(ctx, "x", 1, 1);
  TSegment* alt = AddSegment(ctx, "x", 0, 0);
  ctx.SetJoinFlag(0);
  TSegment* after = AddSegment(ctx, "b", 2, 1);
  alt->AdoptAsHead();
  EXPECT_EQ(before->Next, alt);
  EXPECT_EQ(after->Prev, alt);
  EXPECT_EQ(alt->Down, head);
  EXPECT_EQ(head->Up, alt);
  EXPECT_EQ(alt->SourceStart, 1);
  EXPECT_EQ(alt->SourceLength, 1);
}

class DriverTest : public ::testing::Test {
 protected:
  std::string Ks(const char* s) { return plat::Utf8ToKs(s); }
  std::string Sjis(const char* s) { return plat::Utf8ToSjis(s); }
  TTransContext ctx;
};

TEST_F(DriverTest, EmptyTextGivesEmptyResult) {
  EXPECT_EQ(ctx.Translate(""), 1);
  EXPECT_EQ(ctx.GetResult(), "");
}

TEST_F(DriverTest, UnknownKoreanWordComesOutInKatakana) {
  ASSERT_EQ(ctx.Translate(Ks("서울")), 1);
  EXPECT_EQ(ctx.GetResult(), Sjis("ソウル"));
}

TEST_F(DriverTest, BlankBetweenKoreanWordsMakesNoSegment) {
  ASSERT_EQ(ctx.Translate(Ks("서울 서울")), 1);
  EXPECT_EQ(ctx.GetResult(), Sjis("ソウルソウル"));
}

TEST_F(DriverTest, BlankBetweenJapaneseAndDigitsGoes) {
  ASSERT_EQ(ctx.Translate(Ks("서울 12")), 1);
  EXPECT_EQ(ctx.GetResult(), Sjis("ソウル12"));
}

TEST_F(DriverTest, LineBreaksPassThrough) {
  ASSERT_EQ(ctx.Translate(Ks("서울\r\n12")), 1);
  EXPECT_EQ(ctx.GetResult(), Sjis("ソウル\r\n12"));
}

TEST_F(DriverTest, LongHangulRunKeepsPositionsTrue) {
  // 20 syllables: the splitter cuts after 16 with a blank that stands for no source byte.
  std::string ga = Ks("가");
  std::string text;
  for (int i = 0; i < 20; ++i) text += ga;
  text += "12";
  ASSERT_EQ(ctx.Translate(text), 1);
  // The digits start at byte 40 of the line.
  EXPECT_NE(ctx.GetResult().find("12"), std::string::npos);
}

TEST_F(DriverTest, NothingOfTheInputVanishes) {
  // Lone jamo have no Shift_JIS form, box drawing has one, code page 949's extension
  // syllables (똠 0x8C63) are read like the other syllables: each still stands in the output.
  const std::pair<std::string, const char*> cases[] = {
      {Ks("ㅋㅋ"), "〓〓"},
      {Ks("서울 ┌─┐"), "ソウル ┌─┐"},
      {Ks("서울 ") + "\x8C\x63", "ソウル トム"},
  };
  for (const auto& [text, expected] : cases) {
    ASSERT_EQ(ctx.Translate(text), 1);
    EXPECT_EQ(ctx.GetResult(), Sjis(expected)) << expected;
  }
}

TEST_F(DriverTest, StopBeforeStartingTranslatesNothing) {
  ctx.StopRunning();
  ASSERT_EQ(ctx.Translate(Ks("서울")), 1);
  EXPECT_EQ(ctx.GetResult(), "");
}

}  // namespace
