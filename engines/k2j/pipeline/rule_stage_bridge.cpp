// The rule stage of a sentence end: the special rules, then the sense rules.
#include "engines/k2j/pipeline/trans_context.h"

void TTransContext::ApplyRulesStage(TSegment* first) {
  if (first != nullptr) ApplyRules();
}
