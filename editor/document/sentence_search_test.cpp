// Plain-text search over the store's texts.
#include "editor/document/store_fixture_test_support.h"

namespace tav::doc {
namespace {

class SearchTest : public StoreTest {};

TEST_F(SearchTest, SearchFindsEveryMatch) {
  Make(2);
  Add("xx aaab", "");
  Add("Hello World", "");
  Add("a.*b ab", "");
  struct Case { int sentence, position; const char* pattern; int options; int found, s, p; } cases[] = {
      {1, 0, "aab", 0x02, 1, 1, 4},       // a partial match restarts one byte on
      {1, 0, "world", 0x02, 1, 2, 6},     // case folded
      {1, 0, "world", 0x06, 0, 3, 7},     // match case: not found, caret at the end
      {3, 0, ".*", 0x02, 1, 3, 1},        // literal characters
      {3, 7, "ab", 0x00, 1, 3, 5},        // backward
      {1, 0, "zz", 0x00, 0, 1, 0},        // backward, not found
  };
  for (const Case& c : cases) {
    int s = c.sentence, p = c.position;
    EXPECT_EQ(store->Find(&s, &p, 0, kBySentence, c.pattern, c.options), c.found) << c.pattern;
    EXPECT_EQ(s, c.s) << c.pattern;
    EXPECT_EQ(p, c.p) << c.pattern;
  }
}

TEST_F(SearchTest, SearchSkipsHiddenBlanksAndKeepsCharactersWhole) {
  Make(2);
  const std::string text = J("日本\n語");
  store->AddSentence(0, text.c_str(), "", "", 0, 0, kByRow, nullptr, true);
  const std::string pattern = J("本語");
  int s = 1, p = 0;
  EXPECT_EQ(store->Find(&s, &p, 0, kBySentence, pattern.c_str(), 0x02), 1);
  EXPECT_EQ(p, 2);
  // 0x82 0xA0 0x82 0xA2: no match across the halves of two characters.
  Add("\x82\xA0\x82\xA2", "");
  const std::string cross = "\xA0\x82";
  s = 2, p = 0;
  EXPECT_EQ(store->Find(&s, &p, 0, kBySentence, cross.c_str(), 0x02), 0);
}

}  // namespace
}  // namespace tav::doc
