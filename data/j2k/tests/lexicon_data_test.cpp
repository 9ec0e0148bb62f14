// The data folder built from the Japanese-to-Korean lexicon answers the look-ups of the
// Japanese analysis: words by the all-prefix look-up, endings by their letter, the default
// endings under their keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engines/j2k/dict/trie_record_jis.h"
#include "platform/codepage.h"

namespace {

std::string Ks(const char* s) { return plat::Utf8ToKs(s); }
std::string Sj(const char* s) { return plat::Utf8ToSjis(s); }

// The dictionary of this build's data folder, loaded once for all tests.
j2k::trie_record_jis& Dictionary() {
  static auto* dict = new j2k::trie_record_jis(std::string(J2K_DATA_FOLDER) + "JisJK.da");
  return *dict;
}

struct Lookup {
  int filter;
  const char* text;     // the text looked up
  const char* surface;  // the first hit's surface
  const char* korean;   // its Korean text
  const char* cls;      // and class field
};

TEST(LexiconDataTest, FirstHitOfEachLookUp) {
  const Lookup cases[] = {
      {j2k::kFilterAll, "は", "は", "(은)는", "A200"},
      {j2k::kFilterAll, "を読む", "を", "(을)를", "A200"},
      {j2k::kFilterAll, "のは", "の", "의", "A200"},
  };
  for (const Lookup& c : cases) {
    j2k::CRecList hits;
    ASSERT_GT(Dictionary().GetWordInfo(Sj(c.text), &hits, c.filter), 0) << c.text;
    EXPECT_EQ(hits->surface, Sj(c.surface)) << c.text;
    EXPECT_EQ(hits->korean, Ks(c.korean)) << c.text;
    EXPECT_EQ(hits->class_code, c.cls) << c.text;
  }
}

}  // namespace
