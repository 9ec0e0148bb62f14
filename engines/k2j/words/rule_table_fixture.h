// For tests that run rules without the engine: they hand the runtime a rule table themselves,
// as the engine does at start, and take it back when done.
#pragma once

#include "engines/k2j/words/rule_table.h"

namespace k2j::test {

// Hands `rules` and `windows` over for as long as it lives; afterwards there is no table.
class HandedSenseRules {
 public:
  HandedSenseRules(const SenseRuleFn* rules, const SenseRuleWindowRec* windows) {
    SetSenseRuleTable(rules, windows);
  }
  ~HandedSenseRules() { SetSenseRuleTable(nullptr, nullptr); }
  HandedSenseRules(const HandedSenseRules&) = delete;
  HandedSenseRules& operator=(const HandedSenseRules&) = delete;
};

// A table of the test's own, handed over while it lives: no rule in any entry and every window
// 0/0/-1 until the test writes entries.
class TestSenseRuleTable {
 public:
  TestSenseRuleTable() {
    for (SenseRuleWindowRec& w : windows) w = {0, 0, -1};
    SetSenseRuleTable(rules, windows);
  }
  ~TestSenseRuleTable() { SetSenseRuleTable(nullptr, nullptr); }
  TestSenseRuleTable(const TestSenseRuleTable&) = delete;
  TestSenseRuleTable& operator=(const TestSenseRuleTable&) = delete;

  SenseRuleFn rules[kSenseRuleCount] = {};
  SenseRuleWindowRec windows[kSenseRuleCount];
};

}  // namespace k2j::test
