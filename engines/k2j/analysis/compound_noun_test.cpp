// Compound nouns over the fixture dictionary: the fixed split order, the search and its
// roles, the head part, the plural tail, and the cap on the senses a pathological dictionary
// could make.
#include <cstring>
#include <filesystem>

#include "engines/k2j/analysis/analysis_fixture.h"
#include "engines/k2j/analysis/word_analysis.h"
#include "engines/k2j/dict/test_support.h"
#include "engines/k2j/words/sense_word.h"
#include "platform/codepage.h"

namespace k2j::test {
namespace {

using V = std::vector<std::string>;

TEST_F(AnalysisTest, CompoundSplits) {
  // Fixed split 2+2.
  EXPECT_EQ(Senses("대학병원", 0), (V{"대학병원/大学病院/KACo"}));
  EXPECT_EQ(ctx->Sentence.LastSegment->SenseWord->GetCompound(), 1);
  // Both 3+2 and 2+3 hold: the senses of both, 3+2 first.
  EXPECT_EQ(Senses("한국어학교", 0), (V{"한국어학교/韓国語学校/KACo", "한국어학교/韓国語学学校/KACo"}));
  // The search: a one-syllable first part needs KAZ2 or KAZ3.
  EXPECT_EQ(Senses("신학교", 0), (V{"신학교/新学校/KAZ2KACo"}));
  // A one-syllable later part needs a KAZ tag; KAZ1 puts の before its D.
  EXPECT_EQ(Senses("병원학", 0), (V{"병원학/病院の学/KAZ1KACo"}));
  EXPECT_EQ(Senses("학교물", 0), V{});
  // A last part tagged KAZ4 leaves the head fields to the part before it.
  EXPECT_EQ(Senses("한국적", 0), (V{"한국적/韓国的/KAZ4KACo"}));
  EXPECT_EQ(ctx->Sentence.LastSegment->SenseWord->GetSense(0).GetM(), "");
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

// Parts are looked up only where the dictionary may have them: a part that is a user word, or
// a word added since the last split, must still be found.
TEST(CompoundParts, UserWordsAndNewWordsArePartsToo) {
  TempDir dir;
  WriteDictionary(dir.path(), {{Ks("대학"), plat::Utf8ToSjis("大学"), "KA10", "", "", "", 0},
                               {Ks("병원"), plat::Utf8ToSjis("病院"), "KA10", "", "", "", 0}});
  CDicManager dic(dir.path());
  ASSERT_EQ(dic.Load(1), 1);
  TSentence sentence;
  TAnalysisContext ctx{sentence};
  ctx.SetDicManager(&dic);
  auto senses = [&](const char* word) {
    std::vector<std::string> out;
    ctx.Sentence.ClearSegments();
    ctx.WordText = Ks(word);
    if (!k2j::LookupSenses(ctx, Ks(word), nullptr, 0)) return out;
    const TSenseWord* w = ctx.Sentence.LastSegment->SenseWord;
    for (int i = 0; i < w->GetSenseCount(); ++i)
      out.push_back(Utf8(w->GetSense(i).GetS()) + "/" + Utf8(w->GetSense(i).GetD()));
    return out;
  };
  EXPECT_EQ(senses("대학병원"), (V{"대학병원/大学病院"}));
  EXPECT_EQ(senses("대학카페"), V{});
  CUserRecord rec;
  std::memset(&rec, 0, sizeof(rec));
  const std::string cafe = Ks("카페"), cafeD = plat::Utf8ToSjis("カフェ");
  std::memcpy(rec.source, cafe.data(), cafe.size());
  std::memcpy(rec.translation, cafeD.data(), cafeD.size());
  std::memcpy(rec.pos, "KA10", 4);
  ASSERT_EQ(dic.dictionary()->InsertUserDict(0, &rec), 1);
  EXPECT_EQ(senses("대학카페"), (V{"대학카페/大学カフェ"}));
  EXPECT_EQ(senses("카페병원"), (V{"카페병원/カフェ病院"}));
  EXPECT_EQ(senses("병원식당"), V{});
  ASSERT_EQ(dic.dictionary()->InsertRecord(Ks("식당"), plat::Utf8ToSjis("食堂"), "KA10", "", "", "",
                                           "0"),
            1);
  EXPECT_EQ(senses("병원식당"), (V{"병원식당/病院食堂"}));

  // A split whose parts the dictionary cannot have ends a walk of hits under way all the same,
  // as looking the parts up did.
  TWord word;
  ASSERT_EQ(dic.NextHit('A', '=', Ks("대학"), &word), 1);
  ASSERT_FALSE(dic.AtRest());
  ctx.Sentence.ClearSegments();
  EXPECT_EQ(k2j::LookupSenses(ctx, Ks("가나다라"), nullptr, 2), 0);
  EXPECT_TRUE(dic.AtRest());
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
  TSentence sentence;
  TAnalysisContext ctx{sentence};
  ctx.SetDicManager(&dic);
  ctx.WordText = Ks("가나다라");
  ASSERT_EQ(k2j::LookupSenses(ctx, Ks("가나다라"), nullptr, 2), 1);
  EXPECT_EQ(ctx.Sentence.LastSegment->SenseWord->GetSenseCount(), 64);
  EXPECT_EQ(ctx.Sentence.LastSegment->SenseWord->GetSense(0).GetD(), "a0b0");
  EXPECT_EQ(ctx.Sentence.LastSegment->SenseWord->GetSense(1).GetD(), "a0b1");
  EXPECT_EQ(ctx.Sentence.LastSegment->SenseWord->GetSense(63).GetD(), "a5b3");
  // Each sense starts with marks of 0, the word's own.
  for (int i = 0; i < 64; ++i) {
    const TSenseWord::SenseMarks& marks = ctx.Sentence.LastSegment->SenseWord->GetSenseMarks(i);
    EXPECT_EQ(marks.W, 0) << i;
    EXPECT_EQ(marks.Point, 0) << i;
    EXPECT_EQ(marks.TotPoint, 0) << i;
  }
}

}  // namespace
}  // namespace k2j::test
