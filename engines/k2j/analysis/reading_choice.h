// The choice among the readings the analysis leaves for a Korean word: which reading heads its
// chain and which sense its noun takes, first by the word alone as it is read, then, once the
// sentence is read, by its neighbours (the NeighbourFit stage, before the sense rules and after
// them).
#pragma once

#include "engines/k2j/words/segment.h"

class CDicManager;
class TAnalysisContext;
class TSentence;

namespace k2j::reading {

// The readings of the word just read, hanging below `last` (the sentence's last segment): the
// one that heads the chain, and the counter sense of a word after a number.
void ChooseAmongReadings(TAnalysisContext& context, TSegment* last);
// The stage of a sentence end that fits its readings to the words around them: before the
// sense rules, the readings their neighbours decide (a determiner before a noun, a numeral
// before a counter, the verb an object calls for); after them, the particles a noun's Japanese
// needs from the words around it.
class NeighbourFit {
 public:
  // The fits of the readings of `sentence`, with `dictionary` where a fit looks a word up.
  NeighbourFit(TSentence& sentence, CDicManager* dictionary)
      : sentence_(sentence), dictionary_(dictionary) {}
  // The fits before the sense rules.
  void BeforeRules();
  // The fits after the sense rules. Returns the first segment that IsPredicateWithEnding once
  // the fits are made, or null.
  TSegment* AfterRules();

 private:
  TSentence& sentence_;
  CDicManager* dictionary_;
};

// A predicate's reading with an ending.
inline bool IsPredicateWithEnding(const TSegment* s) {
  return (s->Kind == kSegmentPredicate || s->Kind == kSegmentNounCopula) &&
         s->EndingWord != nullptr;
}

}  // namespace k2j::reading
