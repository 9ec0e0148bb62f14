// The entry points of the analysis of one Korean word: the phrase and whole-word look-ups of
// the word the driver is reading, the dictionary senses of a noun-like word, and the hits of
// a chunk. Each reads the current word on the analysis context and adds its readings as
// segments of the sentence.
#pragma once

#include <string>
#include <string_view>

class TAnalysisContext;
class TSegment;
class TWord;

namespace k2j {

// The whole-word look-up of the run of Korean words that begins at `key`.
int LookupEojeol(TAnalysisContext& context, std::string_view key, TWord* word, int chunkIndex,
                 int wordsLeft);
// The same for a caller that reads only the text the hit matched (into `matched` when the
// result is above 0): no word is made where no look-up may find one, as for most words.
int LookupEojeol(TAnalysisContext& context, std::string_view key, std::string* matched,
                 int chunkIndex, int wordsLeft);
int LookupSenses(TAnalysisContext& context, const std::string& text, TSegment* segment, int mode);
int LookupChunkSegments(TAnalysisContext& context, const std::string& text);
int LookupChunkSenses(TAnalysisContext& context, const std::string& text, TSegment* segment,
                      int addFlag);
// 1 when the word follows a chunk that reads as a noun (a symbol, Latin letters, digits).
int FollowsSymbolChunk(TAnalysisContext& context);

}  // namespace k2j
