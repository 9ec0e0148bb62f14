// The rule-definition language over the engine's own word nodes: rule texts parsed with this
// engine's token set and validated at a node of a sentence whose candidates have been chosen,
// the relations stepping to the words the left values name and asking the nodes' own
// evaluators.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engines/common/ruledef/j2k_dialect.h"
#include "engines/common/ruledef/rule_parser.h"
#include "engines/common/ruledef/rule_table.h"
#include "engines/common/ruledef/validator.h"
#include "engines/j2k/words/word_fixture.h"

namespace j2k {
namespace {

using fixture::Word;
using fixture::RuleText;

class RuleDefinition : public ::testing::Test {
 protected:
  RuleDefinition() {
    // 私は林檎を食べる: one node per word, linked in order, each with its candidate chosen.
    sentence.Add(Word("私", {{"나", "N110"}}))
        .Add(Word("は", {{"는", "J110"}}))
        .Add(Word("林檎", {{"사과", "N110", "", "Z6"}, {"능금", "N120", "", "Z6"}}))
        .Add(Word("を", {{"를", "J120"}}))
        .Add(Word("食べる", {{"먹다", "V110"}}));
    sentence.s.SelectCandidates(nullptr);
    words.SetOperatorArray();
    validator.SetWIArray(&words);
  }

  // Loads and parses the rules (UTF-8, one per record, ";;" between them); false when one of
  // them does not parse.
  bool Load(const std::string& rules) {
    table = std::make_unique<CDefRuleTbl>();
    table->Init(ruledef::SemanticRecord, ruledef::DefField, ruledef::kJ2KDialect);
    const int records = table->LoadFromString(RuleText(rules).c_str());
    CDefParser parser;
    parser.ParseTable(table.get(), std::make_unique<CRuleFldObjectFactory>());
    validator.SetRuleTbl(table.get());
    return records > 0 && table->GetItemCount() == records;
  }
  // 1 when the single rule holds at the word, 0 when not, -1 when it does not parse.
  int Holds(const std::string& rule, int word) {
    if (!Load(rule)) return -1;
    return validator.ValidateRecLevel(table->GetItem(0), sentence[word]);
  }

  fixture::Sentence sentence;
  std::unique_ptr<CDefRuleTbl> table;
  CJ2KWIArray words;
  CDefValidator validator;
};

TEST_F(RuleDefinition, RelationsOverTheWordNodes) {
  struct Case {
    const char* rule;
    int word;
    int result;
  };
  const Case cases[] = {
      {"S0==\"林檎\"", 2, 1},
      {"S0==\"林檎\"", 1, 0},
      {"S0!=\"林檎\"", 1, 1},
      // Negative and positive offsets from the node, and both in one rule.
      {"S-2==\"私\"", 2, 1},
      {"S-1==\"は\"&&S1==\"を\"", 2, 1},
      {"S-1==\"を\"||S2==\"食べる\"", 2, 1},
      // Another field of another node: the chosen Korean of 私.
      {"D-2==\"나\"", 2, 1},
      {"D-2==\"너\"", 2, 0},
      // A word before the first or after the last is missing: the relation is false.
      {"S-3==\"私\"", 2, 0},
      {"S3==\"x\"", 2, 0},
      // Word against word: the surfaces of two nodes.
      {"S0==S0", 1, 1},
      {"S0==S2", 0, 0},
      {"S0!=S2", 0, 1},
      // "->" and ">>": a feature of the node lies in the text.
      {"G0->\"Z6Z7\"", 2, 1},
      {"G0>>\"Z7\"", 2, 0},
      {"G-2->\"Z6\"", 4, 1},
      {"G0->\"Z6\"", 0, 0},
      // A variable names no node, on either side.
      {"[QF1]==\"林檎\"", 2, 0},
      {"S0==[QF1]", 2, 0},
      // Not this engine's language: no field X, no single ">".
      {"X0==\"a\"", 2, -1},
      {"S0>\"a\"", 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(Holds(c.rule, c.word), c.result);
  }
}

TEST_F(RuleDefinition, AssignmentsChangeTheNodeTheLeftValueNames) {
  EXPECT_EQ(Holds("S0==\"私\"&&D0=\"저\"", 0), 1);
  EXPECT_EQ(sentence[0]->GetKorean(0), Ks("저"));
  EXPECT_EQ(Holds("D1=\"을\"", 2), 1);
  EXPECT_EQ(sentence[3]->GetKorean(sentence[3]->GetSelected()), Ks("을"));
  EXPECT_EQ(sentence[1]->GetKorean(sentence[1]->GetSelected()), Ks("는"));
  // A condition that fails stops the record before its assignment.
  EXPECT_EQ(Holds("S0==\"x\"&&D0=\"y\"", 0), 0);
  EXPECT_EQ(sentence[0]->GetKorean(0), Ks("저"));
}

TEST_F(RuleDefinition, MatchesFoundInTableOrderFromANode) {
  ASSERT_TRUE(Load("S0==\"私\";;S1==\"林檎\";;S-1==\"私\";;S2==\"を\""));
  EXPECT_EQ(validator.FindFirstMatch(0, sentence[1]), 1);
  EXPECT_EQ(validator.FindNextMatch(), 2);
  EXPECT_EQ(validator.FindNextMatch(), 3);
  EXPECT_EQ(validator.FindNextMatch(), -1);
  // At the last word nothing holds, and the next search says so without validating.
  EXPECT_EQ(validator.FindFirstMatch(0, sentence[4]), -1);
  EXPECT_EQ(validator.FindNextMatch(), -1);
}

}  // namespace
}  // namespace j2k
