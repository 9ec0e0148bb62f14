// Whole-word look-ups over the fixture dictionary: exact senses, the plural tails, the
// preference after numbers and the phrase look-up with one word left.
#include "engines/k2j/analysis/analysis_fixture.h"
#include "engines/k2j/analysis/word_analysis.h"
#include "engines/k2j/words/sense_word.h"

namespace k2j::test {
namespace {

using V = std::vector<std::string>;
using SenseLookupTest = AnalysisTest;

TEST_F(SenseLookupTest, ExactAndPluralSenses) {
  EXPECT_EQ(Senses("학교", 1), (V{"학교/学校/"}));
  EXPECT_EQ(Senses("학생들", 1), (V{"학생들/学生たち/"}));
  EXPECT_EQ(Senses("학교등", 1), (V{"학교등/学校等/"}));
  EXPECT_EQ(Senses("말", 1), V{});
  // Mode 2 never reads the exact entries; mode 1 never splits.
  EXPECT_EQ(Senses("학교", 2), V{});
  EXPECT_EQ(Senses("대학병원", 1), V{});
  EXPECT_EQ(ctx->Sentence.FirstSegment, nullptr);
}


TEST_F(SenseLookupTest, SensesOfAWordOfManyEntries) {
  // A word's entries become its senses in the dictionary's order, each with marks of 0, and
  // senses added later (class C ones) go after them as to any word's.
  EXPECT_EQ(Senses("개", 1), (V{"개/犬/", "개/個/KACn"}));
  TSenseWord* word = ctx->Sentence.LastSegment->SenseWord;
  ASSERT_EQ(k2j::LookupChunkSenses(*ctx, Ks("참"), ctx->Sentence.LastSegment, 1), 1);
  ASSERT_EQ(word->GetSenseCount(), 3);
  EXPECT_EQ(Utf8(word->GetSense(2).GetD()), "本当に");
  for (int i = 0; i < word->GetSenseCount(); ++i) {
    EXPECT_EQ(word->GetSenseMarks(i).W, 0) << i;
    EXPECT_EQ(word->GetSenseMarks(i).Point, 0) << i;
    EXPECT_EQ(word->GetSenseMarks(i).TotPoint, 0) << i;
  }
  // A copy shares the senses and keeps marks of its own.
  TSenseWord copy(*word);
  copy.GetSenseMarks(1).W = 5;
  EXPECT_EQ(word->GetSenseMarks(1).W, 0);
  EXPECT_EQ(copy.GetSense(1).GetD(), word->GetSense(1).GetD());
}

TEST_F(SenseLookupTest, PluralTailMatchesOnlyAWholeSyllable) {
  // 등 and 들 side by side spell a hanja across their boundary; a word ending in that hanja
  // has no plural tail.
  const std::string both = Ks("등들");
  const std::string hanja = both.substr(1, 2);
  ASSERT_GE(static_cast<unsigned char>(hanja[0]), 0xCA);
  ctx->Sentence.ClearSegments();
  StartWord("x");
  EXPECT_EQ(k2j::LookupSenses(*ctx, Ks("학교") + hanja, nullptr, 0), 0);
}


TEST_F(SenseLookupTest, CountedSenseAfterANumber) {
  ctx->Sentence.ClearSegments();
  StartWord("개");
  ctx->FollowsNumber = 1;
  ASSERT_EQ(k2j::LookupSenses(*ctx, Ks("개"), nullptr, 1), 1);
  EXPECT_EQ(Utf8(ctx->Sentence.LastSegment->SenseWord->GetD()), "個");
  ctx->Sentence.ClearSegments();
  ctx->FollowsNumber = 0;
  ASSERT_EQ(k2j::LookupSenses(*ctx, Ks("개"), nullptr, 1), 1);
  EXPECT_EQ(Utf8(ctx->Sentence.LastSegment->SenseWord->GetD()), "犬");
}


TEST_F(SenseLookupTest, LookupEojeolWithOneWordLeft) {
  StartWord("학교");
  TWord w;
  EXPECT_EQ(k2j::LookupEojeol(*ctx, Ks("학교"), &w, 0, 1), -1);
  EXPECT_EQ(ctx->GetLastLookupResult(), -1);
}


TEST_F(SenseLookupTest, WholeWordLookUpsOneAfterAnother) {
  // Each look-up reports its own hit, whatever the one before found; a miss reports none.
  struct Case {
    const char* word;
    int result;
    const char* matched;  // "-": left as it was
  };
  const Case cases[] = {
      {"학교", 2, "학교"}, {"학생", 2, "학생"}, {"말", 0, "-"}, {"학교", 2, "학교"},
  };
  for (const Case& c : cases) {
    ctx->Sentence.ClearSegments();
    StartWord(c.word);
    ctx->SetLastLookupResult(-1);
    std::string matched = "-";
    EXPECT_EQ(k2j::LookupEojeol(*ctx, Ks(c.word), &matched, 0, 2), c.result) << c.word;
    EXPECT_EQ(c.result > 0 ? Utf8(matched) : matched, c.matched) << c.word;
  }
}


TEST_F(SenseLookupTest, CompoundSplitReadsTheWordsKeptLengths) {
  // The split of a word after its exact look-up, with the dictionary walk of that look-up
  // kept, finds what the split finds walking the dictionary itself; the kept walk of another
  // word is not taken for this one.
  for (const char* word : {"대학병원", "학교병원", "학생들", "대학"}) {
    ctx->WordExactLengths = {};
    const V walked = Senses(word, 2);
    ctx->WordExactLengths.on = true;
    Senses(word, 1);
    EXPECT_TRUE(ctx->WordExactLengths.known) << word;
    EXPECT_EQ(Senses(word, 2), walked) << word;
    Senses("학교", 1);
    EXPECT_EQ(Senses(word, 2), walked) << word;
    ctx->WordExactLengths = {};
  }
}


TEST_F(SenseLookupTest, ExactLookUpAfterTheChunkLookUpOfTheWord) {
  // The chunk look-up of the word being read walks the dictionary for it, and the exact
  // look-up that follows takes that walk: it finds what it finds walking itself, both senses
  // of a word of two, the plural and the compound; the walk of another word is not taken.
  for (const char* word : {"학교", "개", "학생들", "대학병원", "말"}) {
    ctx->WordExactLengths = {};
    const V exact = Senses(word, 1);
    const V split = Senses(word, 2);
    ctx->WordExactLengths.on = true;
    k2j::LookupChunkSegments(*ctx, Ks(word));
    EXPECT_TRUE(ctx->WordExactLengths.known) << word;
    EXPECT_EQ(Senses(word, 1), exact) << word;
    EXPECT_EQ(Senses(word, 2), split) << word;
    k2j::LookupChunkSegments(*ctx, Ks("어학교"));
    EXPECT_EQ(Senses(word, 1), exact) << word;
    ctx->WordExactLengths = {};
  }
  EXPECT_EQ(Senses("개", 1).size(), 2u);
}

TEST_F(SenseLookupTest, LookUpsOfABeginningOfTheWordBeingRead) {
  // A noun before its particle is looked up with the walk of the whole word kept: it finds
  // what it finds walking itself; a text that does not begin the word walks itself.
  struct Case {
    const char* read;  // the word whose walk is kept
    const char* noun;
  };
  const Case cases[] = {{"학교에서", "학교"}, {"대학병원에", "대학병원"}, {"학생들은", "학생들"},
                        {"학교에서", "학교에"}, {"학교", "학교"},      {"학생들은", "학교"},
                        {"어학교", "학교"}};
  for (const Case& c : cases) {
    ctx->WordExactLengths = {};
    const V walked = Senses(c.noun, 0);
    ctx->WordExactLengths.on = true;
    k2j::LookupChunkSegments(*ctx, Ks(c.read));
    EXPECT_EQ(Senses(c.noun, 0), walked) << c.read << " " << c.noun;
    ctx->WordExactLengths = {};
  }
  EXPECT_FALSE(Senses("학교", 0).empty());
}

TEST_F(SenseLookupTest, ClassLookUpsOfTheWordBeingRead) {
  // With the word's walk kept, the class look-ups of a word that has an entry of the class
  // find it, and those of a word without one find nothing, as they do walking themselves.
  struct Case {
    const char* word;
    int classC;  // segments of class C
  };
  const Case cases[] = {{"참", 1}, {"학교", 0}, {"말", 0}, {"학교에서", 0}};
  for (const Case& c : cases) {
    for (const bool on : {false, true}) {
      ctx->Sentence.ClearSegments();
      StartWord(c.word);
      ctx->WordExactLengths = {};
      ctx->WordExactLengths.on = on;
      EXPECT_EQ(k2j::LookupChunkSegments(*ctx, Ks(c.word)), 0) << c.word;
      EXPECT_EQ(k2j::LookupChunkSenses(*ctx, Ks(c.word), nullptr, 0), c.classC) << c.word << on;
      ctx->WordExactLengths = {};
    }
  }
}


TEST_F(SenseLookupTest, ClassLookUpOfAWordWithoutEntriesEndsAWalkUnderWay) {
  // A look-up of another class while the hits of a word are being walked starts that walk
  // afresh, also where the kept walk of the word being read tells there is nothing to find.
  TWord w;
  ctx->WordExactLengths.on = true;
  StartWord("말");
  k2j::LookupChunkSegments(*ctx, Ks("말"));
  ASSERT_EQ(dic->NextHit('A', '=', Ks("개"), &w), 1);
  const std::string first = w.GetD();
  k2j::LookupChunkSenses(*ctx, Ks("말"), nullptr, 0);
  ASSERT_EQ(dic->NextHit('A', '=', Ks("개"), &w), 1);
  EXPECT_EQ(w.GetD(), first);
  ctx->WordExactLengths = {};
}

}  // namespace
}  // namespace k2j::test
