// The sense-rule table as the rule runtime sees it. The build generates the table from the rule
// sources (engines/k2j/rules): one rule function per entry (entries with the same rule share one
// function) and the extent of each entry's window. The engine hands it over at start; the
// runtime names no generated symbol.
#pragma once

#include <cstdint>


inline constexpr int kSenseRuleCount = 9461;

// A rule takes nothing and returns 1 when one of its clauses held (after that clause's
// assignments), else 0. It reads and writes words only through WordCursors.
using SenseRuleFn = int (*)();

struct SenseRuleWindowRec {
  std::int32_t left;   // window words to the left of the anchor, 0 to 3
  std::int32_t right;  // window words to the right, 0 to 3
  std::int32_t third;  // -1: pass over numeral and symbol neighbours; 1: pass over none
};

// Entry 0, and every entry without a rule.
int NoSenseRule();

// Makes `rules` and `windows` (kSenseRuleCount entries each) the table that rules run from.
// With either null there is no table: no rule runs and every window is 0/0/-1, as before the
// first call.
void SetSenseRuleTable(const SenseRuleFn* rules, const SenseRuleWindowRec* windows);

// Calls the table's function of `rule`; 0 without a call for a number outside 0 to 9460, an
// entry without a function, or no table.
int DispatchSenseRule(int rule);

// The window record of a rule number; entry 0's record for a number outside the table.
const SenseRuleWindowRec& GetSenseRuleWindow(int rule);
