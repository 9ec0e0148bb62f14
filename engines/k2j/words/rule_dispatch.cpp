// Runs a sense rule by its number, and finds its word window, in the table the engine handed
// over.
#include "engines/k2j/words/rule_table.h"

namespace {
const SenseRuleWindowRec kNoSenseWindow{0, 0, -1};

// Set at engine start, before any translation runs, and later only to the same tables (each
// engine hands them over again), so a write never changes what a running translation reads.
// Without a table the count is 0, so that the bound check turns every number away, and the
// windows are the one record 0/0/-1.
const SenseRuleFn* g_senseRules = nullptr;
const SenseRuleWindowRec* g_senseWindows = &kNoSenseWindow;
unsigned g_senseRuleCount = 0;
}  // namespace

int NoSenseRule() { return 0; }

void SetSenseRuleTable(const SenseRuleFn* rules, const SenseRuleWindowRec* windows) {
  if (rules == nullptr || windows == nullptr) {
    rules = nullptr;
    windows = &kNoSenseWindow;
  }
  if (rules == g_senseRules && windows == g_senseWindows) return;
  g_senseRuleCount = 0;
  g_senseRules = rules;
  g_senseWindows = windows;
  if (rules != nullptr) g_senseRuleCount = kSenseRuleCount;
}

int DispatchSenseRule(int rule) {
  if (static_cast<unsigned>(rule) >= g_senseRuleCount) return 0;
  SenseRuleFn fn = g_senseRules[rule];
  return fn ? fn() : 0;
}

const SenseRuleWindowRec& GetSenseRuleWindow(int rule) {
  if (static_cast<unsigned>(rule) >= g_senseRuleCount) return g_senseWindows[0];
  return g_senseWindows[rule];
}
