// The semantic-code hierarchy: the entries found for a code, with or without wild characters,
// are those a walk over the whole table finds, in table order.
#include "engines/j2k/words/semantic_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/common/semantic_codes.h"

namespace {

using namespace j2k;

std::string CodeOf(int e) { return std::string(tav::kSemanticHierarchy[e].code, 3); }

// Every entry whose code agrees with the piece, by walking the table.
std::vector<int> AgreeingByWalk(std::string_view piece, bool xWild) {
  std::vector<int> found;
  for (int e = 0; e < tav::kSemanticCodeCount; ++e) {
    bool agrees = true;
    for (std::size_t k = 0; k < piece.size() && agrees; ++k) {
      const char c = piece[k];
      agrees = c == '*' || (xWild && c == 'X') || (k < 3 && c == tav::kSemanticHierarchy[e].code[k]);
    }
    if (agrees) found.push_back(e);
  }
  return found;
}

std::vector<int> Agreeing(std::string_view piece, bool xWild) {
  std::vector<int> found;
  AnyAgreeingEntry(piece, xWild, [&](int e) {
    found.push_back(e);
    return false;
  });
  return found;
}

TEST(SemanticEntries, EveryCodeFindsItsOwnEntryAndNoOther) {
  for (int e = 0; e < tav::kSemanticCodeCount; ++e) {
    const EntryRange r = EntriesOfCode(CodeOf(e));
    ASSERT_EQ(r.last - r.first, 1) << CodeOf(e);
    EXPECT_EQ(*r.first, e) << CodeOf(e);
  }
  for (const char* absent : {"ZZZ", "qct", "QC ", "   "}) {
    const EntryRange r = EntriesOfCode(absent);
    EXPECT_EQ(r.first, r.last) << absent;
  }
}

TEST(SemanticEntries, AgreeingEntriesAreThoseOfAWalkOverTheTable) {
  std::vector<std::string> pieces;
  for (int e = 0; e < tav::kSemanticCodeCount; ++e) pieces.push_back(CodeOf(e));
  for (const char* p : {"Q**", "*CT", "S*d", "SXd", "XXX", "QXT", "Q", "UD", "", "ZZZ", "***"}) pieces.push_back(p);
  for (const std::string& piece : pieces) {
    for (const bool xWild : {false, true}) {
      EXPECT_EQ(Agreeing(piece, xWild), AgreeingByWalk(piece, xWild)) << piece << " xWild " << xWild;
    }
  }
}

// A text holding the code of the entry, of an entry above it or of its first child lies under it.
TEST(SemanticEntries, UnderTheEntryItsParentsAndItsChildren) {
  int withParent = 0;
  for (int e = 0; e < tav::kSemanticCodeCount; ++e) {
    const tav::SemanticNode& node = tav::kSemanticHierarchy[e];
    EXPECT_TRUE(IsUnderEntry(e, CodeOf(e), CodeOf(e))) << CodeOf(e);
    if (node.parents[0][0]) {
      ++withParent;
      EXPECT_TRUE(IsUnderEntry(e, std::string(node.parents[0], 3), CodeOf(e))) << CodeOf(e);
    }
    if (node.children[0][0]) {
      EXPECT_TRUE(IsUnderEntry(e, std::string(node.children[0], 3), CodeOf(e))) << CodeOf(e);
    }
  }
  EXPECT_GT(withParent, 0);
  EXPECT_FALSE(IsUnderEntry(0, "ZZZ", CodeOf(0)));
}

}  // namespace
