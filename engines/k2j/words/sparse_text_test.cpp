// Tests of the out-of-line text field: copies are deep, and an emptied text holds nothing.
#include "engines/k2j/words/sparse_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/word.h"

namespace {

using k2j::SparseText;

TEST(SparseText, ACopyIsItsOwn) {
  SparseText a;
  a = std::string("note");
  SparseText b = a;
  SparseText c(std::string("older"));
  c = a;
  SparseText d;
  d = a;
  a = std::string("changed");
  EXPECT_EQ(b, "note");
  EXPECT_EQ(c, "note");
  EXPECT_EQ(d, "note");
  c.clear();
  EXPECT_EQ(b, "note");
  EXPECT_EQ(a, "changed");
}

TEST(SparseText, ReadsAndJoinsAsAString) {
  SparseText t;
  EXPECT_TRUE(t.empty());
  EXPECT_EQ(t.str(), "");
  t = "(1)";
  EXPECT_FALSE(t.empty());
  EXPECT_EQ(t.size(), 3u);
  const std::string& view = t;
  EXPECT_EQ(view, "(1)");
  EXPECT_EQ("a" + std::string() + t, "a(1)");
  EXPECT_EQ(t + "b", "(1)b");
  std::string h = "x";
  h += t;
  EXPECT_EQ(h, "x(1)");
  // Assigning an empty text empties it.
  t = std::string();
  EXPECT_TRUE(t.empty());
  EXPECT_EQ(t + std::string("z"), "z");
}

// The segment and word copies of the engine copy their rare texts with them.
TEST(SparseText, SegmentNotesAndRuleTextsSurviveTheirSource) {
  TWord from;
  from.SetT("rule");
  TWord copy(from);
  TWord set;
  set.SetAll(from);
  from.SetT(std::string());
  EXPECT_EQ(copy.GetTText(), "rule");
  EXPECT_EQ(set.GetTText(), "rule");
  EXPECT_EQ(from.IsT(), 0);

  TSegment a, b;
  a.Note = "T";
  a.Suffix = ".";
  b.Note = a.Note;
  b.Suffix = a.Suffix;
  a.Note = a.Note + "(2)";
  a.Suffix.clear();
  EXPECT_EQ(b.Note, "T");
  EXPECT_EQ(b.Suffix, ".");
  EXPECT_EQ(a.Note, "T(2)");
}

}  // namespace
