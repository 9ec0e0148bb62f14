// The selection-rule table that the build generates from the rule sources here, for the engine
// to hand to its rule dispatcher at start and for the tests of the rules.
#pragma once

#include "engines/j2k/words/rule_table.h"

namespace j2k {

extern SenseRuleFn SenseRuleTable[kSenseRuleCount];

}  // namespace j2k
