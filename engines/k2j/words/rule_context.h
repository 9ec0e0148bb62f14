// TRuleContext: the part of a sentence that the rule stage works on: its segments and the rule
// window. The sentence's segments name it as their owner, so the word cursors reach the window
// through them.
//
// A rule window is one or more readings of the words around an anchor word: one reading for
// every combination of the alternative analyses of the following segments. Every reading has
// the anchor at the same index (the anchor position); the word cursors address the current
// reading.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/word.h"

struct RuleWindowReading {
  int Remaining = 0;  // window places still to fill in the direction being extended
  std::vector<TWord*> Words;  // in text order; not owned
};

class TRuleContext {
 public:
  TRuleContext() = default;
  TRuleContext(const TRuleContext&) = delete;
  TRuleContext& operator=(const TRuleContext&) = delete;
  virtual ~TRuleContext() = default;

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
  std::vector<RuleWindowReading> Readings;
  int CurrentReading = 0;
  int AnchorPosition = 0;

 private:
  // Calls `call(this, number)` on every reading (the sense or the special rule).
  int ApplyRule(int left, TWord* anchor, int& result, int (*call)(TRuleContext*, int), int number);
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
};

// Every walk over a sentence's words steps with this: inline, and here, where the owner's
// fetch-ahead flag is known.
inline TSegment* TSegment::NextSegment() {
  TSegment* s = TopOfChain()->Next;
  if (s && s->BlankMark == -1) s = s->Next;
  if (s != nullptr && Owner != nullptr && Owner->WalksFetchAhead) PrefetchAhead(s);
  return s;
}

