// The phase flag of the rule stage, read by the sense-word tests: 1 while the special rules
// run, 2 from the sense rules until the driver resets it after the sentence, 0 otherwise.
// Process-wide and unguarded: the translation lock keeps one rule stage running at a time.
#pragma once

extern int RulePhase;
