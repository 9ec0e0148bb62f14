// The selection rules the shipped Japanese-to-Korean lexicon ties to its candidates: every tie
// names a rule of the generated table, the built dictionary keeps it, and the lexicon reaches
// a good share of the table.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engines/j2k/dict/trie_record_jis.h"
#include "engines/j2k/rules/selection_rule_table.h"
#include "data/j2k/tests/tab_lines.h"
#include "platform/codepage.h"

namespace {

// A candidate of the assembled source text that names a rule: its surface, Korean text, class
// and the rule field as written (k calls table entry k + 1).
struct Tie {
  std::string surface, korean, cls;
  int field = 0;
};

std::vector<Tie> Ties(const std::string& path) {
  std::vector<Tie> ties;
  for (const std::vector<std::string>& f : j2k::test::ReadTabLines(path)) {
    if (f.size() > 6 && !f[6].empty()) ties.push_back({f[0], f[1], f[2], std::stoi(f[6])});
  }
  return ties;
}

TEST(LexiconRuleTies, EveryTieNamesARuleAndTheDictionaryKeepsIt) {
  std::string source = J2K_SOURCE_FOLDER;
  source.append("/jisjk.src.txt");
  const std::vector<Tie> ties = Ties(source);
  ASSERT_FALSE(ties.empty()) << "no candidate of the lexicon names a rule";
  std::string data = J2K_DATA_FOLDER;
  data.append("JisJK.da");
  j2k::trie_record_jis dictionary(data);
  ASSERT_EQ(dictionary.loaded(), 1);

  std::set<int> reached;
  for (const Tie& t : ties) {
    const int entry = t.field + 1;
    ASSERT_GT(entry, 0) << t.surface;
    ASSERT_LT(entry, j2k::kSenseRuleCount) << t.surface << " names no rule of the table";
    EXPECT_NE(j2k::SenseRuleTable[entry], &j2k::NoSenseRule) << t.surface << ": rule " << entry;
    reached.insert(entry);

    // The built dictionary gives the candidate with its rule.
    j2k::CRecList hits;
    const std::string surface = plat::Utf8ToSjis(t.surface);
    const std::string korean = plat::Utf8ToKs(t.korean);
    const char letter = t.cls.empty() ? ' ' : t.cls[0];
    const int filter = letter == 'S'   ? j2k::kFilterS
                       : letter == 'T' ? j2k::kFilterT
                       : letter == 'U' ? j2k::kFilterU
                       : letter == 'V' ? j2k::kFilterV
                                       : j2k::kFilterAll;
    dictionary.GetWordInfo(surface, &hits, filter);
    bool kept = false;
    for (const j2k::CRecData* h = hits.get(); h && !kept; h = h->next.get()) {
      kept = h->korean == korean && h->class_code == t.cls && h->rule == entry;
    }
    EXPECT_TRUE(kept) << t.surface << " " << t.korean << " " << t.cls << " lost rule " << entry;
  }
  std::cout << "selection rules reached by the lexicon: " << reached.size() << " of "
            << j2k::kSenseRuleCount << "\n";
  EXPECT_GE(reached.size(), 60u);
}

}  // namespace
