// The reading of a text's Korean words into the sentence, a driver step at a time: a number
// before the word, a phrase of the run it begins, a Sino-Korean number, words written apart
// read as one, a noun with its particle after a symbol, and the word on its own (its readings
// remembered by the word memo where its surroundings allow), then the choice among them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/analysis/tokenizer.h"

class CDicManager;
class TSegment;
class TSentence;

namespace k2j {

class WordFormMemo;

// Where the driver's walk over the chunks of a text piece stands.
struct ChunkWalk {
  int i = 0;
  int count = 0;
  // The Korean run text from runPos on: the words of a run of Hangul chunks that only blanks
  // separate. It is collected once, when the run's first word comes; consumed words only move
  // runPos, so a long run costs one pass.
  std::string runText;
  std::size_t runPos = 0;
  bool RunEmpty() const { return runPos >= runText.size(); }
  std::string_view RunHead(std::size_t n) const {
    return RunEmpty() ? std::string_view() : std::string_view(runText).substr(runPos, n);
  }
  // Words are consumed in their order; should one ever not be next, the run is collected
  // again from the following word.
  void Consume(const std::string& t) {
    if (runText.compare(runPos, t.size(), t) == 0)
      runPos += t.size();
    else
      ClearRun();
  }
  void ClearRun() {
    runText.clear();
    runPos = 0;
  }
  int wordsLeft = 0;
  int runAfter = 0;  // index just after the current run of Korean words
  int stepLast = 0;
  int srcPos = 0;  // byte position of the current chunk within its sentence
  TSegment* before = nullptr;  // the last segment before the current Korean word
  int numberWord = -1;  // the chunk of the last Korean word read as a number (삼 of 삼 일)
  bool drop = false;
  bool sentenceEnd = false;
  // The word memo for the current Korean word, up to date with the dictionaries: found once for
  // the word (when memoKnown), null when readings are not remembered.
  mutable WordFormMemo* memo = nullptr;
  mutable bool memoKnown = false;
};

class KoreanWordReader {
 public:
  // A reader that adds its readings to `sentence`, of the words among `chunks` (the chunks of
  // the piece being walked; a phrase may add one).
  KoreanWordReader(TSentence& sentence, std::vector<TChunk>& chunks)
      : analysis_(sentence), chunks_(chunks) {}
  KoreanWordReader(const KoreanWordReader&) = delete;
  KoreanWordReader& operator=(const KoreanWordReader&) = delete;

  // Reads the Korean word of chunk w.i (WordText of the analysis), with the words after it
  // when a step takes them (w.stepLast is then the last chunk taken); returns 1.
  int ReadWord(ChunkWalk& w);
  // The dictionaries the words are read with.
  void SetDicManager(CDicManager* m) { analysis_.SetDicManager(m); }
  CDicManager* GetDicManager() const { return analysis_.GetContextDicManager(); }
  // The analysis of the words: the state of the word being read, which the driver sets before
  // each step (the text of its chunk, the end of the run of Korean words), and which the
  // stages of a sentence end read as the last word left it.
  TAnalysisContext& Analysis() { return analysis_; }
  // Readies the reader for another text, as a new one would be: the dictionaries and what it
  // noted of the last word are forgotten, and the storage of its texts beyond `keptBytes`
  // let go.
  void PrepareForNextText(std::size_t keptBytes) {
    analysis_.DicManager = nullptr;
    analysis_.FollowsNumber = 0;
    analysis_.NextChunkType = -1;
    analysis_.JoinedWordsBefore = 0;
    analysis_.UntranslatedNoun = 0;
    analysis_.LastLookup = 0;
    analysis_.RunEnd = 0;
    analysis_.NeighbourLooks = 0;
    analysis_.WordExactLengths.on = analysis_.WordExactLengths.known = false;
    analysis_.WordExactLengths.lengths = 0;
    for (std::string* s : {&analysis_.WordText, &analysis_.WordExactLengths.text, &wordKey_,
                           &joinKey_, &joinText_}) {
      s->clear();
      if (s->capacity() > keptBytes) std::string().swap(*s);
    }
  }

 private:
  // The steps of a Korean word: whether a number stands before it; a phrase of the run that
  // begins with it, or a contraction of it with the next words (true when one took the words);
  // a noun with its particle after a symbol (true when it was read so); the readings of the
  // word on its own.
  void NoteNumberBefore(const ChunkWalk& w);
  bool TakePhrase(ChunkWalk& w, const std::string& word);
  // A Sino-Korean number written in Hangul before a counter (삼 일), read as digits would be.
  bool TakeNumberWord(ChunkWalk& w, const std::string& word);
  // The units 십 백 천 만 억 that begin a word right after digits (100만, 3억원): read as part
  // of the number; what follows them (a counter, a particle) is left in the word text and read after
  // a number. False when the word begins with no unit there.
  bool TakeUnitAfterDigits(ChunkWalk& w, const std::string& word);
  // A segment for a number read from Hangul (its kanji), standing as digits would.
  void AddNumberSegment(const std::string& kanji);
  bool TakeJoinedWords(ChunkWalk& w, const std::string& word);
  bool ReadNounAfterSymbol(const ChunkWalk& w, const std::string& word);
  void ReadWordAlone(const ChunkWalk& w, const std::string& word);
  // ReadWordAlone, or the readings it made of the same word form in the same surroundings,
  // remembered; `before` is the last segment before the word.
  void ReadWordRemembered(const ChunkWalk& w, const std::string& word, TSegment* before);
  // RestoreVowelContraction of words joined, or the memory of what it made of them (nothing,
  // or the segments of a contraction).
  bool JoinedContraction(const ChunkWalk& w, const std::string& joined);
  // MayRestoreVowelContraction of words joined, remembered in `memo` (when not null, up to
  // date with the dictionaries) by the join's text.
  bool JoinMayContract(WordFormMemo* memo, const std::string& joined);
  // Keeps in `memo` under `key` the segments a reading made after `before`, unless the reading
  // changed the segments before it (`readings`: `before` and the readings below it, as they
  // were), made none, or a dictionary was being changed meanwhile.
  void KeepReading(WordFormMemo& memo, std::string_view key, TSegment* before,
                   const std::vector<const TSegment*>& readings);
  // The word and what its reading depends on besides the word and the dictionaries, appended
  // to `key`; false when the surroundings are such that its reading is not remembered.
  bool ReadingSurroundings(const ChunkWalk& w, const std::string& word, TSegment* before,
                           std::string* key) const;
  // The memo, up to date with the dictionaries, with the word's key appended to `key`; null when
  // readings are not remembered now (caches off, a dictionary being changed) or not here.
  WordFormMemo* MemoFor(const ChunkWalk& w, const std::string& word, TSegment* before,
                             std::string* key) const;
  // The memo, up to date with the dictionaries, for the word being read (found once for it);
  // null when readings are not remembered (no dictionaries, caches off).
  WordFormMemo* WordMemo(const ChunkWalk& w) const;
  // The type of chunk k, or -1 outside the text.
  int ChunkTypeAt(int k) const;
  // The choice among the readings the word alone got (r: whether any were made).
  void AfterKoreanReadings(int r);

  // The state of the word being read and what the analysis keeps between words.
  TAnalysisContext analysis_;
  std::vector<TChunk>& chunks_;
  // The memo keys of the word being read and of words joined to it, kept for their storage.
  std::string wordKey_;
  std::string joinKey_;
  // The text of the words joined to the word being read, kept for its storage.
  std::string joinText_;
};

}  // namespace k2j
