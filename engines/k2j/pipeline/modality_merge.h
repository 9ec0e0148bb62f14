// The modality merge of a sentence: a predicate's reading with an ending joined with the words
// after it that a modality pattern of the dictionary names, into one segment whose Japanese
// the pattern gives; the followers' segments go.
#pragma once

#include <string>

class TAnalysisContext;
class TSegment;

namespace k2j {

struct ModalityEntry;

class ModalityMerge {
 public:
  // A merge over the segments of the sentence `analysis` read the words of, with the patterns
  // of its dictionary (an ending looked up again goes by the analysis too).
  explicit ModalityMerge(TAnalysisContext& analysis) : analysis_(analysis) {}

  // Merges from `first` on; a merge begins only at a segment that IsPredicateWithEnding
  // (reading_choice.h).
  void Run(TSegment* first);

 private:
  // The merges that begin at `m`; returns the segment the walk goes on from.
  TSegment* MergeAt(TSegment*& m);
  void RewriteMergedSegment(TSegment* m, const std::string& joined, const ModalityEntry& entry,
                            TSegment* follower);

  TAnalysisContext& analysis_;
};

}  // namespace k2j
