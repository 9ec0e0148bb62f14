// Segment analysis: one token of Japanese text (or of digits and Latin letters) cut into word
// nodes of the sentence, left to right, dictionary words first, numbers and single characters
// as fall-backs, each word placed only when the rest of the segment after it can be placed too;
// where no reading of the rest fits, the words read first are kept and each piece without entry
// becomes a word of its own.
// Also the construction of a word node from a hit list, which the sentence's merge passes use.
// The order of the readings tried at one place is in reading_order.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/j2k/analysis/made_up_record.h"
#include "engines/j2k/analysis/number_record.h"
#include "engines/j2k/analysis/tokenizer.h"
#include "engines/j2k/dict/rec_data.h"
#include "engines/j2k/words/sentence.h"
#include "engines/j2k/words/word_node.h"

namespace j2k {

class trie_record_jis;

// What segment analysis needs of the inflection analyses and the validity rules: the verb,
// adjective and adjectival-noun objects and their analyses, and the validity check of a cut.
class InflectionAnalysis {
 public:
  virtual ~InflectionAnalysis() = default;

  // A new verb object of the conjugation class (0-13, 14 a whole conjugated form).
  virtual std::unique_ptr<TYougoWord> NewVerb(int conjClass) = 0;
  // Finds the verb's inflected form in the text after the stem that begins at offset; records
  // the hits at offset, from whose head the rejected ones are removed. False when none fits.
  virtual bool AnalyzeVerbForm(TYougoWord& verb, const std::string& text, int offset, CRecList& records) = 0;
  // Checks the verb node's reading and builds its ending candidates; rest is the other hits at
  // the word's position (read only).
  virtual bool AnalyzeVerbEndings(TWordNode& node, const CRecData* rest) = 0;
  // A node for a whole conjugated form of する, くる or 来る at offset of text, which the node
  // shares; null when none.
  virtual TWordNode* AnalyzeIrregularVerb(std::shared_ptr<const std::string> text, int offset, int tokenIndex) = 0;
  // A new adjective (class digit '7') or adjectival-noun ('8') object.
  virtual std::unique_ptr<TYougoWord> NewAdjective(char classDigit) = 0;
  // The ending analysis of an adjective or adjectival-noun node.
  virtual bool AnalyzeAdjectiveEndings(TWordNode& node, char classDigit) = 0;
  // False when a validity rule refuses the word before the text.
  virtual bool CheckValidity(std::string_view text, std::string_view word, char mark1, char mark2) = 0;
};

// The job around one analysis: dictionary, tokens, shared resources and the Korean script of
// words without an entry.
struct SegmentEnvironment {
  RecordLookup lookup;                       // every hit that begins a text
  // When given, the analysis's own look-ups call this dictionary straight (GetWordInfo under
  // no filter, LongestWordInfo) instead of `lookup` and `longest`, which still make the
  // records of numbers.
  trie_record_jis* dictionary = nullptr;
  // The length of the longest hit `lookup` gives for a text, -1 for none (made from `lookup`
  // when empty).
  std::function<int(std::string_view text)> longest;
  const std::vector<TToken>* tokens = nullptr;
  CJ2K_Resources* resources = nullptr;       // given to every word node
  InflectionAnalysis* inflection = nullptr;
  KoreanScriptSource* script = nullptr;
  KoreanScriptOptions scriptOptions;
};

class SegmentAnalyzer {
 public:
  explicit SegmentAnalyzer(SegmentEnvironment environment);
  // The analyzer serves the next job: its tokens and its settings of the Korean script; the
  // rest of the environment stays.
  void SetJob(const std::vector<TToken>* tokens, const KoreanScriptOptions& scriptOptions);

  // Places the words of the segment in the sentence. The decimal form of the last placement's
  // result, "" for an empty segment (the caller then takes the token as one word).
  std::string AnalyzeSegment(int tokenIndex, const std::string& segment, TSentence& sentence);
  // One word for the whole text of the token.
  void AnalyzeWholeToken(int tokenIndex, TSentence& sentence);
  // A new node from the hits (always taken over) at offset of text, not yet in the sentence;
  // null when no hit makes a valid word.
  TWordNode* MakeWordNode(const std::string& text, int offset, int tokenIndex, CRecList hits,
                          TSentence& sentence);
  // A made-up record for a text without dictionary entry; flag 1 leaves a Japanese word
  // without Korean text (honorific prefixes).
  CRecList MakeRecData(int tokenIndex, const std::string& text, int flag);
  // The record of the character (or Latin run) at position of the segment; the iteration mark
  // 々 after a kanji is read as that kanji.
  CRecList MakeSingleRecData(int tokenIndex, std::size_t position, std::size_t length, int flag);

  // Where the first piece of a run cut for its length should end so that no word is cut in
  // two: text holds the piece (its first limit bytes) and what follows of the run. The run's
  // words are walked from its start, the longest dictionary word at each place (one character
  // where none begins); the answer is limit when a word ends there, else the start of the word
  // that runs over it, or limit again when that start would leave the piece empty, follow an
  // inflecting word's stem, touch an ASCII character or come before a sound that belongs to
  // the character before it.
  std::size_t PieceEnd(std::string_view text, std::size_t limit) const;

  // Bytes the last analysis step placed.
  int CoveredLength() const { return covered_; }

  // Steps of the analysis, public for their tests.
  int AnalyzeAt(std::size_t position, int tokenIndex, TSentence& sentence, TWordNode* previous);
  int TryWord(std::size_t position, int tokenIndex, CRecList hits, TSentence& sentence, TWordNode* previous);
  void AddSingleWord(const std::string& text, int tokenIndex, std::size_t offset, TSentence& sentence, int flag);
  // 1 when the head hit (a word of class digit other than 4-8) may be placed at offset.
  int CheckNounReading(const std::string& text, int offset, const CRecData& head, int tokenIndex,
                       const TWordNode* lastNode) const;
  // 1 when the non-inflecting node passes the validity rules and the numeral test.
  int CheckPlainWord(const TWordNode& node) const;

 private:
  TWordNode* NewNode(std::unique_ptr<TWordInfo> info, CRecList hits, char g, const std::string& text,
                     int offset, int tokenIndex);
  // NewNode for a word without inflection, its information (the token after it) kept in the
  // node.
  TWordNode* NewPlainNode(CRecList hits, const std::string& text, int offset, int tokenIndex);
  void SetNextToken(TWordInfo& info, int tokenIndex) const;
  TWordNode* MakeVerbNode(const std::string& text, int offset, int tokenIndex, CRecList& hits);
  TWordNode* MakeAdjectiveNode(const std::string& text, int offset, int tokenIndex, CRecList& hits,
                               char classDigit);
  TWordNode* MakePlainNode(const std::string& text, int offset, int tokenIndex, CRecList& hits,
                           TSentence& sentence, char classDigit);
  int KeepNode(TWordNode* node, int tokenIndex, std::size_t position, TSentence& sentence);
  int PlaceWithoutNode(std::size_t position, int tokenIndex, TSentence& sentence);
  bool PlaceRefusedWord(std::size_t position, int tokenIndex, TSentence& sentence);
  std::size_t FallBack(std::size_t q, int tokenIndex, TSentence& sentence);
  CRecList LookUp(std::size_t position) const;
  // Every hit that begins the text; whether there is a dictionary to ask.
  CRecList Hits(std::string_view text) const;
  bool HasDictionary() const { return env_.dictionary != nullptr || static_cast<bool>(env_.lookup); }
  // The length of the longest hit of LookUp(position), -1 when it has none.
  int LongestAt(std::size_t position) const;
  bool NumberWithCounterIsLonger(std::size_t position, const CRecData& hits) const;
  void PreferLongerKanaWord(CRecList& hits, std::size_t position, const TWordNode* previous) const;
  // Drops the hits of commands' labels ("Lb") that stand inside a sentence at position.
  void DropLabelsInsideSentences(CRecList& hits, std::size_t position, int tokenIndex) const;
  int Add(TSentence& sentence, TWordNode* node, int flag);
  std::size_t LatinRun(std::size_t position, bool withPunctuation) const;
  std::size_t UnknownRun(std::size_t position) const;

  // The text of the segment as its words share it: one no word holds any more is written
  // over, else a new one is made.
  std::shared_ptr<const std::string> SegmentText(const std::string& segment);

  SegmentEnvironment env_;
  const std::string& Segment() const { return *segment_; }

  std::shared_ptr<const std::string> segment_ = std::make_shared<const std::string>();
  // The texts of the last segments, kept to be written over once their words are gone.
  std::vector<std::shared_ptr<std::string>> segmentTexts_;
  int covered_ = 0;  // what the step's words added, less what they replaced
  int placed_ = 0;   // the lengths of the step's words
  int retries_ = 0;
  bool lenient_ = false;  // words without entry are placed as words of their own
};

}  // namespace j2k
