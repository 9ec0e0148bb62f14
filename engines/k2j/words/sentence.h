// TSentence: the Korean sentence being translated, as the stages hold it: its chain of segments
// (the readings of its words, alternatives hanging below the one that heads them) and the rule
// window over them. Its segments name it as their owner, so the word cursors reach the window
// through them.
//
// A rule window is one or more readings of the words around an anchor word: one reading for
// every combination of the alternative analyses of the following segments. Every reading has
// the anchor at the same index (the anchor position); the word cursors address the current
// reading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/word.h"

struct RuleWindowReading {
  int Remaining = 0;  // window places still to fill in the direction being extended
  std::vector<TWord*> Words;  // in text order; not owned
};

class TSentence {
 public:
  TSentence() = default;
  TSentence(const TSentence&) = delete;
  TSentence& operator=(const TSentence&) = delete;
  ~TSentence();

  // A new segment, appended at the end of the main chain.
  TSegment* NewSegment();
  // A new segment of this sentence in no chain (one kept from a cleared sentence where there
  // is one): for a caller that links it itself.
  TSegment* TakeSegment();
  // Appends `s`, a segment of this sentence in no chain, at the end of the main chain.
  TSegment* AppendSegment(TSegment* s);
  // Sets a segment's text; with the join flag set, a segment whose text equals the previous
  // segment's is hung below it instead of standing in the main chain. Then sets the flag.
  void SetSegmentText(TSegment* segment, const std::string& text);
  void SetSegmentText(TSegment* segment, std::string&& text);
  void SetJoinFlag(int v) { JoinFlag = v; }
  int GetJoinFlag() const { return JoinFlag; }
  // Deletes every segment; up to kSpareSegments of them are kept, emptied, for NewSegment to
  // take again (the sentence deletes them when it goes).
  void ClearSegments();
  static constexpr int kSpareSegments = 256;

  // The rule stage of one sentence: the special rules, then the sense rules.
  void ApplyRules();

  // The word at anchor position + n of the current reading (n read as a signed 16-bit
  // value), or null. Inline: every move of a word cursor asks it.
  TWord* GetWindowWord(int n) {
    const int offset = static_cast<std::int16_t>(n);
    if (CurrentReading < 0 || CurrentReading >= static_cast<int>(Readings.size())) return nullptr;
    const std::vector<TWord*>& words = Readings[static_cast<std::size_t>(CurrentReading)].Words;
    const int count = static_cast<int>(words.size());
    if (AnchorPosition < 0 || AnchorPosition >= count) return nullptr;
    const int pos = AnchorPosition + offset;
    if (pos < 0 || pos >= count) return nullptr;
    return words[static_cast<std::size_t>(pos)];
  }
  // The ending word of the segment of window word n, or null.
  TWord* GetWindowGovernor(int n);

  // Builds the readings around anchor `g`; on return `left` is the number of window places
  // filled to the left of the anchor.
  void BuildRuleWindow(TWord* g, TSegment* segment, TSegment* prev, TSegment* next, int& left,
                       int right, int third);
  // Tries sense rule `rule` on every reading; 1 when it was accepted (result := value + 1).
  int ApplySenseRule(int left, int right, TWord* anchor, int& result, int rule);
  // The same for row `row` of the special-rule table.
  int ApplySpecialRule(int left, int right, TWord* anchor, int& result, int row);
  // Makes the current reading's alternatives the chosen ones; sense words adopt their best
  // senses.
  void CommitWindow();
  // Extends the readings across one following segment; the number of places filled.
  int ExtendWindowRight(TSegment* m, int remaining, int readingCount);

  // Empties the window; the storage of its readings is kept for the next window.
  void ClearReadings();

  // 1 when the text begins with a KS X 1001 Hangul syllable.
  static int StartsWithHangul(const std::string& text);

  TSegment* FirstSegment = nullptr;
  TSegment* LastSegment = nullptr;
  // Set while the sentence holds more segments than the caches do: the walks over it ask for
  // the storage ahead of them (TSegment::PrefetchAhead), which a short sentence has at hand.
  bool WalksFetchAhead = false;
  // Segments appended since the sentence began, and the count from which its walks fetch
  // ahead (about half a megabyte of segments and words).
  static constexpr int kLongSentence = 1024;
  int SegmentsAppended = 0;
  // Set: a segment whose text equals the previous one's joins its chain (SetSegmentText).
  int JoinFlag = 0;
  std::vector<RuleWindowReading> Readings;
  int CurrentReading = 0;
  int AnchorPosition = 0;

 private:
  // The join of SetSegmentText, before the text is set.
  void JoinEqualReading(TSegment* segment, std::string_view text);
  // Gives a segment of a cleared sentence back: kept for NewSegment (without words or texts,
  // as a new one) while fewer than kSpareSegments are kept, else deleted.
  void ReleaseSegment(TSegment* s);

  // Calls `call(this, number)` on every reading (the sense or the special rule).
  int ApplyRule(int left, TWord* anchor, int& result, int (*call)(TSentence*, int), int number);
  // A reading with no words, in storage of an earlier one where there is some.
  RuleWindowReading NewReading();
  // Keeps the storage of a reading that is not used.
  void Recycle(RuleWindowReading& reading);

  std::vector<std::vector<TWord*>> SpareWords;  // storage of readings no longer used
  std::vector<TWord*> CommitWords;              // the committed reading, walked apart from it
  std::vector<TWord*> PieceWords;        // the words one neighbour segment adds to the readings
  std::vector<TWord*> AlternativeWords;  // the same for an alternative analysis of it
  std::vector<TWord*> LeftWords;  // the preceding segments' words, the nearest first
  TWord SavedAnchor;                            // the anchor as it was before a rule ran

  // Segments of cleared sentences, linked through Next, in the order NewSegment takes them.
  // Most sentences are short: a sentence's segments are then made from the last one's instead
  // of being deleted and made anew.
  TSegment* SpareSegments = nullptr;
  int SpareCount = 0;
};

// Every walk over a sentence's words steps with this: inline, and here, where the owner's
// fetch-ahead flag is known.
inline TSegment* TSegment::NextSegment() {
  TSegment* s = TopOfChain()->Next;
  if (s && s->BlankMark == -1) s = s->Next;
  if (s != nullptr && Owner != nullptr && Owner->WalksFetchAhead) PrefetchAhead(s);
  return s;
}

