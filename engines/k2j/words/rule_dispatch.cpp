// Runs a sense rule by its number, and finds its word window.
#include "engines/k2j/words/rule_tables.h"

int NoSenseRule() { return 0; }

int DispatchSenseRule(int rule) {
  if (rule < 0 || rule >= kSenseRuleCount) return 0;
  SenseRuleFn fn = SenseRuleTable[rule];
  return fn ? fn() : 0;
}

const SenseRuleWindowRec& GetSenseRuleWindow(int rule) {
  if (rule < 0 || rule >= kSenseRuleCount) return SenseRuleWindow[0];
  return SenseRuleWindow[rule];
}
