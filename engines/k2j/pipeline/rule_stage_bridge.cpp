// The rule stage of a sentence end.
#include "engines/k2j/pipeline/segment.h"

void TTransContext::ApplyRulesStage(TSegment* first) {
  // TODO(merge): the special rules and the sense rules.
}
