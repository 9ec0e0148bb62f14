// The choice among the readings the analysis leaves for a Korean word: which reading heads its
// chain and which sense its noun takes, first by the word alone as it is read, then, once the
// sentence is read, by its neighbours (before the sense rules and after them).
#pragma once

#include "engines/k2j/words/segment.h"

class CDicManager;
class TAnalysisContext;

namespace k2j::reading {

// The readings of the word just read, hanging below `last` (the sentence's last segment): the
// one that heads the chain, and the counter sense of a word after a number.
void ChooseAmongReadings(TAnalysisContext& context, TSegment* last);
// The readings of the sentence from `first` on that the words around them decide, before the
// sense rules (a determiner before a noun, a numeral before a counter, the verb an object
// calls for).
void FitReadingsToNeighbours(TSegment* first, CDicManager* dictionary);
// The particles a noun's Japanese needs from the words around it, after the sense rules.
// Returns the first segment that IsPredicateWithEnding once the fits are made, or null.
TSegment* FitParticlesAfterRules(TSegment* first);

// A predicate's reading with an ending.
inline bool IsPredicateWithEnding(const TSegment* s) {
  return (s->Kind == kSegmentPredicate || s->Kind == kSegmentNounCopula) &&
         s->EndingWord != nullptr;
}

}  // namespace k2j::reading
