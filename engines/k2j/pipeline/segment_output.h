// The Japanese of a segment: its output made from the word chain, the senses it did not
// choose, and the texts of its words that the modality merge reads and rewrites. Each text
// accessor gives empty, or does nothing, when the segment lacks the word.
#pragma once

#include <string>
#include <string_view>

class TSegment;

namespace k2j {

// The Japanese of the segment's word chain (noun-sense index n; 0 the chosen D), stored as
// the segment's output; returns output + suffix.
std::string GenerateOutput(TSegment& segment, int n);
// The same written into `out` (the segment's output, for the output stage, which corrects it
// where it stands), the segment's output left alone otherwise.
void GenerateOutputText(TSegment& segment, std::string& out);
// "^" + each sense not chosen with the rest of the chain and the suffix; or empty.
std::string GenerateAlternatives(const TSegment& segment);
// Whether the segment is of a kind GenerateAlternatives lists the senses of: one noun word, a
// noun or a nominal predicate form with its particle, a predicate with its ending, a noun
// with the copula.
bool ListsAlternatives(const TSegment& segment);

std::string SenseD(const TSegment& segment);
std::string WordS(const TSegment& segment);
std::string EndingS(const TSegment& segment);
// The extra text of the last predicate word of the run that the segment's predicate begins.
std::string PredicateExtra(const TSegment& segment);
void SetPredicateExtra(TSegment& segment, const std::string& extra);
// The segment's sense S followed by its predicate S equals `pattern`.
bool MatchWordPair(const TSegment& segment, const std::string& pattern);
// The segment's ending S equals `pattern`, also with trailing ",.?" left off both.
bool MatchEnding(const TSegment& segment, const std::string& pattern);
// An ending's text with its trailing ",.?" left off: two endings match when these are equal.
std::string_view EndingKey(std::string_view ending);
// Whether the segment after `segment` begins with one of `marks`; the sentence's end, or a
// segment without text, counts as one when `endCounts`.
bool MarkAfter(TSegment& segment, std::string_view marks, bool endCounts);

}  // namespace k2j
