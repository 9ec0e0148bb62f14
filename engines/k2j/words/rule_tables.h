// The sense-rule tables. The build generates both from the rule sources (engines/k2j/rules):
// SenseRuleTable holds one rule function per entry (entries with the same rule share one
// function), SenseRuleWindow the extent of each entry's window.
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

extern SenseRuleFn SenseRuleTable[kSenseRuleCount];
extern SenseRuleWindowRec SenseRuleWindow[kSenseRuleCount];

// Entry 0, and every entry without a rule.
int NoSenseRule();

// Calls SenseRuleTable[rule]; 0 without a call for a number outside 0 to 9460.
int DispatchSenseRule(int rule);

// The window record of a rule number; entry 0's record for a number outside the table.
const SenseRuleWindowRec& GetSenseRuleWindow(int rule);
