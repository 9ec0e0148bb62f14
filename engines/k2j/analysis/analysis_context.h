// TAnalysisContext: what the Korean analysis needs to read a word into the sentence: the
// sentence it adds the word's readings to, the dictionary manager, the state of the current
// word that the driver keeps for it (the chunk after it, a number before it, the end of its run
// of Korean words) and the state the analysis keeps between words (the last look-up and the
// untranslated-noun flag). The word reader of a translation holds one.
//
// The passes of the analysis (word_analysis.h, predicate_words.h, stem_analysis.h,
// ending_completion.h) take it: each reads the current word on it and adds its readings as
// segments of the sentence.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engines/k2j/words/sentence.h"

class CDicManager;
class TEomiWord;
class TJosaWord;
class TWord;
class TYongunWord;

class TAnalysisContext {
 public:
  // The analysis of words into `sentence`, which it adds their readings to.
  explicit TAnalysisContext(TSentence& sentence) : Sentence(sentence) {}
  TAnalysisContext(const TAnalysisContext&) = delete;
  TAnalysisContext& operator=(const TAnalysisContext&) = delete;

  // The sentence the words are read into.
  TSentence& Sentence;

  void SetDicManager(CDicManager* m) { DicManager = m; }
  CDicManager* GetContextDicManager() const { return DicManager; }

  // Set by the driver before each Korean word.
  int GetFollowsNumber() const { return FollowsNumber; }
  int GetNextChunkType() const { return NextChunkType; }
  // Index of the last chunk of the current run of Korean words.
  int GetRunEnd() const { return RunEnd; }

  // The result of the last whole-word look-up (see LookupEojeol).
  int GetLastLookupResult() const { return LastLookup; }
  void SetLastLookupResult(int v) { LastLookup = v; }
  int GetUntranslatedNoun() const { return UntranslatedNoun; }
  void SetUntranslatedNoun(int v) { UntranslatedNoun = v; }

  // The text of the word the driver is reading (a chunk's, or the words a step reads as one);
  // the passes that split it read the rest of it here.
  std::string WordText;
  // Set by the driver before each Korean word: it follows a digits chunk; the type of the
  // next non-blank chunk (-1 none).
  int FollowsNumber = 0;
  int NextChunkType = -1;
  // Set by the driver while words written apart are read as one (다시 시작해요 as 다시시작하 +
  // 어요) and the last begins with a bound noun: the bytes of the words before the last. A
  // predicate stem then has to reach past them (요리하는 데 is 요리하 + 는 and the noun 데, not
  // 요리하 + 는데). 0 otherwise.
  int JoinedWordsBefore = 0;
  // What the analysis of the current word looked at in the segments before it: a reading made
  // without a look reads the same after any segments, and one that only asked whether a symbol
  // read as a noun stands there, after any segments that answer the same.
  static constexpr int kLooksForSymbol = 1;  // FollowsSymbolChunk
  static constexpr int kLooksAtMore = 2;     // a verb, an object particle, their texts
  int NeighbourLooks = 0;
  // The dictionary's ExactHitLengths of the word the driver is reading, kept while `on` (the
  // driver sets it for the look-ups of one word, in which the dictionaries stay as they are):
  // the look-up of the word's exact senses (LookupSenses mode 1) walks the dictionary for
  // them, and the compound split of the same word (mode 2) reads them here instead of
  // walking it again.
  struct ExactLengthsOfWord {
    bool on = false;
    bool known = false;
    std::string text;
    std::uint64_t lengths = 0;
  };
  ExactLengthsOfWord WordExactLengths;

  CDicManager* DicManager = nullptr;
  // The untranslated-noun flag and the result of the last whole-word look-up (see the getters
  // above), and the index of the last chunk of the current run of Korean words.
  int UntranslatedNoun = 0;
  int LastLookup = 0;
  int RunEnd = 0;
};
