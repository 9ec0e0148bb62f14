// The sense-rule table that the build generates from the rule sources here, for the engine to
// hand to the rule runtime at start (SetSenseRuleTable) and for the tests of the rules.
#pragma once

#include "engines/k2j/words/rule_table.h"

extern SenseRuleFn SenseRuleTable[kSenseRuleCount];
extern SenseRuleWindowRec SenseRuleWindow[kSenseRuleCount];
