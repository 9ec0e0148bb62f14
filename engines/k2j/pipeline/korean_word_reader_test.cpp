// Tests of the Korean word reader's state between texts.
#include "engines/k2j/pipeline/korean_word_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/words/sentence.h"

namespace {

// What the reader noted of the words it read, as a readable list of values.
std::vector<std::string> WordState(k2j::KoreanWordReader& reader) {
  TAnalysisContext& a = reader.Analysis();
  const TAnalysisContext::ExactLengthsOfWord& e = a.WordExactLengths;
  return {"dictionaries " + std::to_string(a.GetContextDicManager() != nullptr),
          "word text " + a.WordText,
          "follows number " + std::to_string(a.FollowsNumber),
          "next chunk " + std::to_string(a.NextChunkType),
          "joined before " + std::to_string(a.JoinedWordsBefore),
          "neighbour looks " + std::to_string(a.NeighbourLooks),
          "exact lengths " + std::to_string(e.on) + std::to_string(e.known) + e.text +
              std::to_string(e.lengths),
          "untranslated noun " + std::to_string(a.UntranslatedNoun),
          "last look-up " + std::to_string(a.LastLookup),
          "run end " + std::to_string(a.RunEnd)};
}

// A reader readied for another text has forgotten the dictionaries and everything it noted of
// the last word of the text before, as a new reader would have (a spare translation context
// is readied so for its next caller, whose dictionaries may be others), and keeps no long
// storage.
TEST(KoreanWordReader, ReadiedForTheNextTextIsAsANewOne) {
  CDicManager dic{std::string()};
  TSentence sentence;
  std::vector<k2j::TChunk> chunks;
  k2j::KoreanWordReader reader(sentence, chunks);
  TAnalysisContext& a = reader.Analysis();
  reader.SetDicManager(&dic);
  a.WordText = std::string(5000, 'w');
  a.FollowsNumber = 1;
  a.NextChunkType = 3;
  a.JoinedWordsBefore = 4;
  a.NeighbourLooks = TAnalysisContext::kLooksAtMore;
  a.WordExactLengths = {true, true, "word", 7};
  a.UntranslatedNoun = 1;
  a.LastLookup = 2;
  a.RunEnd = 9;

  reader.PrepareForNextText(64);

  TSentence otherSentence;
  k2j::KoreanWordReader fresh(otherSentence, chunks);
  EXPECT_EQ(WordState(reader), WordState(fresh));
  EXPECT_EQ(reader.GetDicManager(), nullptr);
  EXPECT_LE(a.WordText.capacity(), 64u);
}

}  // namespace
