// The data folder built from the Japanese-to-Korean lexicon answers the look-ups of the
// Japanese analysis: words by the all-prefix look-up, endings by their letter, the default
// endings under their keys, and the whole forms of the irregular verbs.
#include <gtest/gtest.h>

#include <string>

#include "engines/j2k/dict/trie_record_jis.h"
#include "platform/codepage.h"
#include "platform/test_texts.h"

namespace {

using j2k::CRecList;

using plat::test::Ks;
using plat::test::Sj;

// The dictionary of this build's data folder, loaded once for all tests.
j2k::trie_record_jis& Dictionary() {
  static auto* dict = new j2k::trie_record_jis(std::string(J2K_DATA_FOLDER) + "JisJK.da");
  return *dict;
}

struct Lookup {
  int filter;
  const char* text;     // the text looked up
  const char* surface;  // the first hit's surface ("" for a default ending)
  const char* korean;   // its Korean text
  const char* cls;      // and class field
};

TEST(LexiconDataTest, FirstHitOfEachLookUp) {
  const Lookup cases[] = {
      {j2k::kFilterAll, "は", "は", "(은)는", "N200"},
      {j2k::kFilterAll, "を読む", "を", "(을)를", "N200"},
      {j2k::kFilterAll, "についての話", "についての", "에 대한", "N200"},  // the longest particle
      {j2k::kFilterAll, "ですか。", "ですか", "입니까", "N200"},
      {j2k::kFilterAll, "この本", "この", "이", "N000"},
      {j2k::kFilterAll, "そして", "そして", "그리고", "N310"},
      {j2k::kFilterAll, "百円", "百", "백", "P110"},
      {j2k::kFilterS, "ます。", "ます", "7니다", "S5:0"},
      {j2k::kFilterS, "ませんでした", "ませんでした", "1지 않았습니다", "S5:0"},
      {j2k::kFilterS, "いる人", "いる", "1고 있는", "S570"},  // te-form + いる before a noun
      {j2k::kFilterT, "かったです", "かったです", "5습니다", "T500"},
      {j2k::kFilterU, "な人", "な", "4", "U500"},
      {j2k::kFilterS, "", "", "0", "S500"},  // the defaults of the empty text, under "V"
      {j2k::kFilterT, "", "", "0", "T500"},  // under "I"
      {j2k::kFilterU, "", "", "0", "U500"},  // under "D"
      {j2k::kFilterV, "する", "する", "&AV@", "V409"},
      {j2k::kFilterV, "来る", "来る", "&C1@", "V40="},
  };
  for (const Lookup& c : cases) {
    CRecList hits;
    ASSERT_GT(Dictionary().GetWordInfo(Sj(c.text), &hits, c.filter), 0) << c.text;
    EXPECT_EQ(hits->surface, Sj(c.surface)) << c.text;
    EXPECT_EQ(hits->korean, Ks(c.korean)) << c.text;
    EXPECT_EQ(hits->class_code, c.cls) << c.text;
  }
}

// Endings and whole forms stay out of the word look-up: the text "V" is no verb ending there,
// and する is found as a word only through its own records.
TEST(LexiconDataTest, WordLookUpLeavesEndingsOut) {
  for (const char* text : {"V", "D", "I", "ます", "する", "いる"}) {
    CRecList hits;
    Dictionary().GetWordInfo(Sj(text), &hits, j2k::kFilterAll);
    for (const j2k::CRecData* h = hits.get(); h; h = h->next.get()) {
      ASSERT_FALSE(h->class_code.empty()) << text;
      EXPECT_TRUE(h->class_code[0] < 'S' || h->class_code[0] > 'V') << text << " " << h->class_code;
    }
  }
}

// A reading tied to a selection rule carries that rule's number: the counter 人 after a number
// (rule 118), the attributive past before a noun (rule 58).
TEST(LexiconDataTest, ReadingsCarryTheirRules) {
  struct Tied {
    int filter;
    const char* text;
    const char* korean;
    int rule;
  } cases[] = {
      {j2k::kFilterAll, "人", "명", 118},
      {j2k::kFilterS, "", "8", 58},
      {j2k::kFilterAll, "から", "부터", 1389},
  };
  for (const Tied& c : cases) {
    CRecList hits;
    Dictionary().GetWordInfo(Sj(c.text), &hits, c.filter);
    const j2k::CRecData* found = nullptr;
    for (const j2k::CRecData* h = hits.get(); h && !found; h = h->next.get())
      if (h->korean == Ks(c.korean)) found = h;
    ASSERT_NE(found, nullptr) << c.text << " " << c.korean;
    EXPECT_EQ(found->rule, c.rule) << c.text;
  }
}

}  // namespace
