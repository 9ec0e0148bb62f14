// The phase flag of the rule stage.
#include "engines/k2j/words/rule_phase.h"

int RulePhase = 0;
