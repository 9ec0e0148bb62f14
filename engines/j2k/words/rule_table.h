// The selection-rule table as the rule runtime sees it: one rule function per rule number that
// dictionary records carry, generated at build time from the rule sources (engines/j2k/rules),
// and the dispatcher the selection pass calls rules through. The engine hands the generated
// table to its dispatcher at start; the runtime names no generated symbol.
#pragma once

namespace j2k {

class TWordNode;

using SenseRuleFn = int (*)(TWordNode* anchor);
inline constexpr int kSenseRuleCount = 6071;

// Entry 0 and every rule number without a rule: answers 0 and changes nothing.
int NoSenseRule(TWordNode* anchor);

// What the selection pass calls a rule through, over the table it is given (kSenseRuleCount
// entries): the engine's generated one, or a table of a test's own.
class SenseRuleDispatcher {
 public:
  explicit SenseRuleDispatcher(const SenseRuleFn* table) : table_(table) {}
  // The rule's answer; 0 for a rule number outside 0..6070 or without a table (nothing is
  // called then).
  int DispatchSenseRule(TWordNode* node, int rule) const;

 private:
  const SenseRuleFn* table_;
};

}  // namespace j2k
