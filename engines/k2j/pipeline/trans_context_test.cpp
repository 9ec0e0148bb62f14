// Tests of the translation context's own steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/k2j/analysis/particle_pairs.h"
#include "engines/k2j/analysis/tokenizer.h"
#include "engines/k2j/pipeline/trans_context.h"
#include "platform/codepage.h"
#include "platform/test_texts.h"

namespace {

using plat::test::Ks;

// The context's chunks of a text are the splitter's with the particle pairs folded, whether
// the text holds a pair, other parentheses or none.
TEST(TransContextChunks, AreTheSplitChunksWithTheParticlePairsFolded) {
  const struct Case {
    const char* name;
    std::string text;
    bool folds;  // the fold changes the chunks
  } cases[] = {
      {"pair after a word", Ks("파일을(를) 삭제합니다"), true},
      {"pair after a placeholder", "%s" + Ks("(으)로 이동"), true},
      {"optional syllable", Ks("폴더(으)로 복사"), true},
      {"parentheses around no pair", Ks("함수(x) 호출"), false},
      {"no parentheses", Ks("서울 abc 12"), false},
      {"parenthesis after the end", std::string("ab\0(", 4), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<k2j::TChunk> want = k2j::SplitChunks(c.text);
    const std::size_t unfolded = want.size();
    k2j::FoldParticlePairs(want);
    EXPECT_EQ(want.size() != unfolded, c.folds);
    TTransContext ctx;
    ctx.SplitChunks(c.text);
    const std::vector<k2j::TChunk>& got = ctx.GetChunks();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].type, want[i].type) << "chunk " << i;
      EXPECT_EQ(got[i].text, want[i].text) << "chunk " << i;
      EXPECT_EQ(got[i].sourceLength, want[i].sourceLength) << "chunk " << i;
    }
  }
}

}  // namespace
