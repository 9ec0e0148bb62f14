// Whole-word senses and compound nouns over the fixture dictionary: the plural tails, the
// preference after numbers, the fixed split order, the search and its roles, and the cap on
// the senses a pathological dictionary could make.
#include <filesystem>

#include "engines/k2j/analysis/analysis_fixture.h"
#include "engines/k2j/dict/test_support.h"
#include "engines/k2j/words/sense_word.h"

namespace k2j::test {
namespace {

class SenseLookupTest : public AnalysisTest {
 protected:
  // The senses of the word's segment: "S/D/G" each.
  std::vector<std::string> Senses(const char* word, int mode) {
    ctx->ClearSegments();
    StartWord(word);
    std::vector<std::string> out;
    if (!ctx->LookupSenses(Ks(word), nullptr, mode)) return out;
    TSenseWord* w = ctx->LastSegment->SenseWord;
    for (int i = 0; i < w->GetSenseCount(); ++i)
      out.push_back(Utf8(w->GetSense(i).GetS()) + "/" + Utf8(w->GetSense(i).GetD()) + "/" +
                    w->GetSense(i).GetG());
    return out;
  }
};

using V = std::vector<std::string>;

TEST_F(SenseLookupTest, ExactAndPluralSenses) {
  EXPECT_EQ(Senses("학교", 1), (V{"학교/学校/"}));
  EXPECT_EQ(Senses("학생들", 1), (V{"학생들/学生たち/"}));
  EXPECT_EQ(Senses("학교등", 1), (V{"학교등/学校等/"}));
  EXPECT_EQ(Senses("말", 1), V{});
  // Mode 2 never reads the exact entries; mode 1 never splits.
  EXPECT_EQ(Senses("학교", 2), V{});
  EXPECT_EQ(Senses("대학병원", 1), V{});
  EXPECT_EQ(ctx->FirstSegment, nullptr);
}

TEST_F(SenseLookupTest, PluralTailMatchesOnlyAWholeSyllable) {
  // 등 and 들 side by side spell a hanja across their boundary; a word ending in that hanja
  // has no plural tail.
  const std::string both = Ks("등들");
  const std::string hanja = both.substr(1, 2);
  ASSERT_GE(static_cast<unsigned char>(hanja[0]), 0xCA);
  ctx->ClearSegments();
  StartWord("x");
  EXPECT_EQ(ctx->LookupSenses(Ks("학교") + hanja, nullptr, 0), 0);
}

TEST_F(SenseLookupTest, CountedSenseAfterANumber) {
  ctx->ClearSegments();
  StartWord("개");
  ctx->FollowsNumber = 1;
  ASSERT_EQ(ctx->LookupSenses(Ks("개"), nullptr, 1), 1);
  EXPECT_EQ(Utf8(ctx->LastSegment->SenseWord->GetD()), "個");
  ctx->ClearSegments();
  ctx->FollowsNumber = 0;
  ASSERT_EQ(ctx->LookupSenses(Ks("개"), nullptr, 1), 1);
  EXPECT_EQ(Utf8(ctx->LastSegment->SenseWord->GetD()), "犬");
}

TEST_F(SenseLookupTest, CompoundSplits) {
  // Fixed split 2+2.
  EXPECT_EQ(Senses("대학병원", 0), (V{"대학병원/大学病院/KACo"}));
  EXPECT_EQ(ctx->LastSegment->SenseWord->GetCompound(), 1);
  // Both 3+2 and 2+3 hold: the senses of both, 3+2 first.
  EXPECT_EQ(Senses("한국어학교", 0), (V{"한국어학교/韓国語学校/KACo", "한국어학교/韓国語学学校/KACo"}));
  // The search: a one-syllable first part needs KAZ2 or KAZ3.
  EXPECT_EQ(Senses("신학교", 0), (V{"신학교/新学校/KAZ2KACo"}));
  // A one-syllable later part needs a KAZ tag; KAZ1 puts の before its D.
  EXPECT_EQ(Senses("병원학", 0), (V{"병원학/病院の学/KAZ1KACo"}));
  EXPECT_EQ(Senses("학교물", 0), V{});
  // A last part tagged KAZ4 leaves the head fields to the part before it.
  EXPECT_EQ(Senses("한국적", 0), (V{"한국적/韓国的/KAZ4KACo"}));
  EXPECT_EQ(ctx->LastSegment->SenseWord->GetSense(0).GetM(), "");
  // A compound ending in 들.
  EXPECT_EQ(Senses("대학병원들", 0), (V{"대학병원들/大学病院たち/KACo"}));
  // Halves that are not both nouns: the search finds 1+3.
  EXPECT_EQ(Senses("신한국어", 0), (V{"신한국어/新韓国語/KAZ2KACo"}));
  // Ten syllables: the search only, ended by its first complete split (longest first part:
  // 한국어 + 학교 + 한국어 + 학교, not 한국 + 어학교 + ...).
  EXPECT_EQ(Senses("한국어학교한국어학교", 0),
            (V{"한국어학교한국어학교/韓国語学校韓国語学校/KACo"}));
  // One syllable gives nothing.
  EXPECT_EQ(Senses("얗", 0), V{});
}

TEST_F(SenseLookupTest, LookupEojeolWithOneWordLeft) {
  StartWord("학교");
  TWord w;
  EXPECT_EQ(ctx->LookupEojeol(Ks("학교"), &w, ctx.get(), 0, 1), -1);
  EXPECT_EQ(ctx->GetLastLookupResult(), -1);
}

TEST(CompoundCap, ManyEntriesPerPartMakeAtMost64Senses) {
  TempDir dir;
  std::vector<Entry> entries;
  for (int i = 0; i < 12; ++i) {
    entries.push_back({Ks("가나"), "a" + std::to_string(i), "KA10", "", "", "", 0});
    entries.push_back({Ks("다라"), "b" + std::to_string(i), "KA10", "", "", "", 0});
  }
  WriteDictionary(dir.path(), entries);
  CDicManager dic(dir.path());
  ASSERT_EQ(dic.Load(1), 1);
  TTransContext ctx;
  ctx.SetDicManager(&dic);
  ctx.Text = Ks("가나다라");
  ASSERT_EQ(ctx.LookupSenses(Ks("가나다라"), nullptr, 2), 1);
  EXPECT_EQ(ctx.LastSegment->SenseWord->GetSenseCount(), 64);
  EXPECT_EQ(ctx.LastSegment->SenseWord->GetSense(0).GetD(), "a0b0");
  EXPECT_EQ(ctx.LastSegment->SenseWord->GetSense(1).GetD(), "a0b1");
}

}  // namespace
}  // namespace k2j::test
