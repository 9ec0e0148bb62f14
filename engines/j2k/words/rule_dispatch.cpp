// Dispatch of a selection rule by its number.
#include "engines/j2k/words/rule_table.h"

namespace j2k {

int NoSenseRule(TWordNode*) { return 0; }

int SenseRuleDispatcher::DispatchSenseRule(TWordNode* node, int rule) const {
  if (rule < 0 || rule >= kSenseRuleCount || !table_) return 0;
  return table_[rule](node);
}

}  // namespace j2k
