// The selection-rule table: one rule function per rule number that dictionary records carry,
// generated at build time from the rule sources, and its dispatcher.
#pragma once

namespace j2k {

class TWordNode;

using SenseRuleFn = int (*)(TWordNode* anchor);
inline constexpr int kSenseRuleCount = 6071;

// Entry 0 and every rule number without a rule: answers 0 and changes nothing.
int NoSenseRule(TWordNode* anchor);

// Generated.
extern SenseRuleFn SenseRuleTable[kSenseRuleCount];

// The rule's answer, or 0 for a rule number outside 0..6070 (nothing is called then).
int DispatchSenseRule(TWordNode* node, int rule);

// What the selection pass calls a rule through; a table of its own for tests.
class SenseRuleDispatcher {
 public:
  explicit SenseRuleDispatcher(const SenseRuleFn* table = SenseRuleTable) : table_(table) {}
  int DispatchSenseRule(TWordNode* node, int rule) const;

 private:
  const SenseRuleFn* table_;
};

}  // namespace j2k
