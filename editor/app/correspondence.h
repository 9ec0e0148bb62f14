// Which words of a sentence correspond between its source, its translation and, in the
// Japanese-Korean-Japanese mode, its back translation. The engines send a position map with
// every sentence they translate: per word a record "ssss,llll^tttt,mmmm#" (source start and
// length, target start and length, in display positions of the sentence's texts), then the
// word's other translations, each followed by '^', and one more '^' before the next record.
// The display looks the caret word up in the maps the translation run kept, joins the
// Japanese-Korean and the Korean-Japanese words through the Korean text, and hands the spans
// to the editor window, which marks them. Toolkit-free.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "editor/window/nedit2.h"
#include "editor/window/pane_types.h"

namespace tav::app {

// The direction of a display: three-way, Korean-Japanese (the Korean-to-Japanese maps) or
// Japanese-Korean (the Japanese-to-Korean maps).
enum CorrespondenceDirection : int {
  kCorrThreeWay = 0,
  kCorrKoreanJapanese = 1,
  kCorrJapaneseKorean = 2,
};

// The view's commands of the display.
enum CorrespondenceCommand : int {
  kCmdCorrespondenceA = 33013,
  kCmdCorrespondenceB = 33014,
  kCmdCorrespondenceC = 33015,
};

// One record of a position map.
struct MapRecord {
  int sourceStart = 0, sourceLength = 0, targetStart = 0, targetLength = 0;
  std::size_t at = 0;  // where its text starts in the map
  int Start(bool target) const { return target ? targetStart : sourceStart; }
  int Length(bool target) const { return target ? targetLength : sourceLength; }
};

// The records of a map in order: every '#' with 19 characters before it ends one.
std::vector<MapRecord> ParseMap(const std::string& map);
// The record text "%04d,%04d^%04d,%04d#".
std::string FormatRecord(int sourceStart, int sourceLength, int targetStart, int targetLength);
// The other translations of record `index`, each followed by '^': the text after its '#' up
// to the next record, without the extra '^' before that record (when the map has one); for
// the last record the rest of the map.
std::string AlternativesOf(const std::string& map, const std::vector<MapRecord>& records,
                           std::size_t index);

// A span table with one span per side.
win::SpanTable SingleSpans(int sourceStart, int sourceLength, int targetStart, int targetLength);
// With `count` above 1: `out` takes the first source span of every listed table, then their
// first target spans, both counts `count` (at most five tables fit). Otherwise nothing changes.
void MergeSpans(win::SpanTable* out, const win::SpanTable* const* tables, int count);

// Looks the word at display position `offset` up in a map, on its target side or its source
// side. `text` is the text the offset is in. 0 when the character there is a blank; else 1
// with `spans` filled: the covering record's spans, or, when none covers it, the gap between
// the words before and after it in the source (an empty target span at the same start), or
// all zero when there is no such gap. `alternatives` gets the covering record's other translations.
int FindWordInMap(const std::string& map, bool targetSide, const std::string& text, int offset,
                  win::SpanTable* spans, std::string* alternatives);

// The punctuation pairs the display and the alternatives know: ASCII and full-width
// (Shift_JIS) forms.
bool IsPunctuation(const std::string& text);

class CorrespondenceDisplay {
 public:
  // `direction` is the process-wide direction the panes and the alternatives read.
  CorrespondenceDisplay(win::NEdit2& editor, int& direction) : editor_(editor), direction_(direction) {}

  // The commands 33013-33015: marks the words of the caret sentence that correspond to the
  // caret word.
  void Show();
  // The map of a direction (Korean-to-Japanese for 1, else Japanese-to-Korean) of a sentence;
  // empty when it has none.
  std::string MapText(int direction, int sentence);
  // FindWordInMap on the sentence's map and text of `kind` in a direction.
  int FindWord(int direction, int kind, int sentence, int offset, win::SpanTable* spans,
               std::string* alternatives);
  // The back-translation span the last three-way display started from it found.
  int BackStart() const { return backStart_; }
  int BackLength() const { return backLength_; }

 private:
  // One pass; `direction` the pass's direction. In a three-way display the first pass only
  // fills `shared`.
  void Pass(win::SpanTable* shared, win::SpanTable* other, int status, int direction, bool second,
            bool threeWay, const win::TextPos& caret);
  // Joins the Korean-Japanese record `k` and the Japanese-Korean record `j` of a three-way
  // display through the Korean text.
  void Join(int sentence, win::SpanTable* k, win::SpanTable* j);
  std::string Text(int sentence, int kind);
  void Status(unsigned number);

  win::NEdit2& editor_;
  int& direction_;
  int backStart_ = 0, backLength_ = 0;
  int firstPassDirection_ = 0;
};

}  // namespace tav::app
