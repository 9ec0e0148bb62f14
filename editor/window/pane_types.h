// Values the parallel pane and the editor window pass around: text positions, the selection,
// hit-test results, row-cache entries, span tables and the pane's geometry.
#pragma once

#include <array>
#include <cstdint>

namespace tav::win {

// Key codes of the pane.
enum PaneKey : int {
  kKeyTab = 0,
  kKeyEnter = 1,
  kKeyBack = 2,
  kKeyDelete = 3,
  kKeyHome = 4,
  kKeyEnd = 5,
  kKeyPageDown = 6,
  kKeyPageUp = 7,
  kKeyUp = 8,
  kKeyDown = 9,
  kKeyRight = 10,
  kKeyLeft = 11,
};

// Hit-test areas.
enum PaneArea : int {
  kAreaNumber = 4,
  kAreaIcon = 5,
  kAreaOutside = 11,
  kAreaHeader = 17,
};

// Hit-test edges: where a point outside the pane was taken.
enum PaneEdge : int {
  kEdgeInside = 0,
  kEdgeLeft = 7,
  kEdgeRight = 8,
  kEdgeAbove = 9,
  kEdgeBelow = 10,
};

// Selection states and their bits.
enum SelectionState : int {
  kSelNone = 0,
  kSelKind0 = 0x1,
  kSelKind1 = 0x2,
  kSelSentences = 4,  // whole sentences picked in the number column, or being translated
  kSelIconSentence = 8,
  kSelMulti = 0x10,   // whole texts of every sentence from start to end
  kSelCorrespondence = 0x20,
  kSelKind12 = 0x4000,
};

// Repaint part codes: which cells of a row.
enum PaintPart : int {
  kPartKind0 = 0,
  kPartKind1 = 1,
  kPartKinds01 = 2,
  kPartNumber = 4,
  kPartIcon = 5,
  kPartAll = 6,
  kPartKind12 = 12,
  kPartKinds0112 = 13,
  kPartKinds112 = 15,
};

// Kinds that the selection ends carry for whole-sentence picks.
constexpr int kKindSentencePick = 4;
constexpr int kKindIconPick = 5;

// A place in a text: before the character at `offset` (a display position), or with a
// non-zero `extra` (that character's byte length) after it, shown at the end of its row.
struct TextPos {
  int sentence = 1;
  int offset = 0;
  int extra = 0;
  int kind = 0;
  bool operator==(const TextPos&) const = default;
};

struct Selection {
  int state = kSelNone;
  int s1 = 0, o1 = 0, k1 = 0;
  int s2 = 0, o2 = 0, k2 = 0;
  int phraseStart = 0, phraseEnd = 0;
};

struct HitResult {
  int sentence = 0;
  int offset = 0;
  int extra = 0;
  int area = kAreaOutside;
  int edge = kEdgeInside;
};

// One display row: a sentence's line, with the end offset of that line in each text (kinds
// 0, 1, 12 in that order; 0 when the text has no such line).
struct RowEntry {
  int sentence = 0;  // 0: an empty slot
  int line = -1;
  std::array<int, 3> end{0, 0, 0};
  bool Empty() const { return sentence <= 0; }
};

// A correspondence span table: entry 0 holds the span counts of the first and the second list,
// entries 1.. the spans {start, length} of the first list followed by the second.
constexpr int kSpanEntries = 11;
struct SpanTable {
  std::array<std::array<std::int16_t, 2>, kSpanEntries> e{};
  int Count(int list) const { return e[0][list]; }
  // Span i (0-based) of a list.
  const std::array<std::int16_t, 2>& Span(int list, int i) const {
    return e[1 + (list == 0 ? 0 : e[0][0]) + i];
  }
};

// A rectangle of the client area: what a paint event is asked to draw.
struct PaintRect {
  int left = 0, top = 0, right = 1 << 30, bottom = 1 << 30;
  bool Meets(int l, int t, int r, int b) const { return l < right && r > left && t < bottom && b > top; }
};

struct PaneGeometry {
  int margin = 4;
  int halfMargin = 2;
  int clientWidth = 0;
  int height = 0;
  int visibleRows = 0;
  int iconWidth = 0;
  int numberWidth = 0;
  int textWidth = 0;
  int x1 = 0, x2 = 0, x3 = 0;
};

inline int KindSlot(int kind) { return kind == 0 ? 0 : kind == 12 ? 2 : 1; }

}  // namespace tav::win
