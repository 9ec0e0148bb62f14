// The parallel pane's hit testing, caret placement, selection and mouse.
#include <algorithm>
#include <cstring>

#include "editor/document/char_class.h"
#include "editor/document/messages.h"
#include "editor/document/text_attributes.h"
#include "editor/window/nedit2.h"
#include "editor/window/parallel_pane.h"

namespace tav::win {

namespace {
// Turns mouse points into text positions and back over the laid-out rows, and builds the caret,
// the selection and the mouse handling on that. Both directions take a row's bytes from RowSpan
// and its widths from the painter, so they agree only while rows_ and geo_ match the stored text.
// A press records its area and sentence and switches the caret off; timer ticks then extend the
// pick, and a release or a cancel ends it and switches the caret on again. Mouse moves of the text
// caret go through the editor window, while number and icon picks write sel_ directly.
constexpr int kSelectedTextLimit = 251;

// Byte length and width class of the displayed character at byte i; 0 for a byte that is not
// displayed.
int DisplayedLength(const char* text, const std::uint16_t* words, int i) {
  // The attribute words run parallel to the text bytes, so one index serves both arrays.
  if (!(words[i] & doc::kAttrDisplayed)) return 0;
  const std::uint16_t cls = words[i] & doc::kAttrClassMask;
  // A lead byte right before the terminator counts as one byte, so a caller that steps by the
  // result cannot jump over the end of the text.
  return cls == doc::kClassLead && text[i + 1] != '\0' ? 2 : 1;
}
}  // namespace

// Gives the bytes of one kind's text that a row shows, as a half-open range. Rows store only where
// they end, so the start is the end of the row above in the same sentence: with ends 10 and 18,
// the second row covers bytes 10 to 17. The caller must pass a slot that exists in rows_.
bool CParallelPane::RowSpan(int slot, int kind, int* start, int* end) const {
  const RowEntry& e = rows_[slot];
  if (e.Empty() || e.line < 1) return false;
  const int k = KindSlot(kind);
  *end = e.end[k];
  *start = 0;
  if (e.line > 1 && slot > 0 && rows_[slot - 1].sentence == e.sentence) *start = rows_[slot - 1].end[k];
  // The first row of a sentence counts even when its text is empty, so the caret has a place
  // there. A later row with end 0 has nothing of this kind, which happens when another column
  // needs more rows.
  return e.line == 1 || *end > 0;
}

// Without text or attributes, and at or past the end of the text, the answer is 1, so a caller
// that steps by it still moves on.
int CParallelPane::CharLength(int sentence, int kind, int byteOffset) const {
  const std::uint16_t* words = store_.GetAttributes(sentence, kind, doc::kBySentence);
  const char* text = store_.GetText(sentence, kind, doc::kBySentence);
  if (!words || !text || byteOffset >= static_cast<int>(std::strlen(text))) return 1;
  return (words[byteOffset] & doc::kAttrClassMask) == doc::kClassLead ? 2 : 1;
}

// Finds the column from x, the row from y, and then the character by adding up widths. Returns -1
// if no text position can be found, 1 on a character, 0 past the end of a row's text or for the
// start of the next sentence, and otherwise the area. The hit is cleared first, so fields not
// reached keep their defaults.
int CParallelPane::HitTest(int x, int y, HitResult* hit) {
  if (hit == nullptr) return -1;
  *hit = HitResult{};
  const int mode = Mode();
  const auto kinds = ShownKinds();
  int measureKind = -1;
  // Beyond the left or right border x is pulled back to the border and the nearest column is
  // measured, so a drag outside the pane still yields an offset.
  if (x < 0) {
    hit->area = kAreaOutside, hit->edge = kEdgeLeft, x = geo_.x1, measureKind = kinds.front();
  } else if (x > geo_.clientWidth) {
    hit->area = kAreaOutside, hit->edge = kEdgeRight, x = geo_.clientWidth, measureKind = kinds.back();
  } else if (x < geo_.iconWidth) {
    hit->area = kAreaIcon;
  } else if (x < geo_.x1) {
    hit->area = kAreaNumber;
  } else if (x < geo_.x2) {
    hit->area = kinds.front();
  } else if (mode == doc::kModeJapaneseKoreanJapanese) {
    hit->area = x >= geo_.x3 ? 12 : 1;
  } else {
    hit->area = kinds.back();
  }
  // This must come before the header test below, which overwrites the area.
  if (hit->area != kAreaOutside) measureKind = hit->area;
  if (y <= kHeaderHeight && y >= 0) hit->area = kAreaHeader;
  if (y < 0) {
    // Above and below the pane y is moved inside, so the search goes on with a visible row while
    // the edge tells the drag code to scroll.
    hit->edge = kEdgeAbove, y = 0;
  } else if (y > geo_.height) {
    hit->edge = kEdgeBelow, y = geo_.height - painter_.LineHeight();
  }
  const int n = geo_.visibleRows;
  const int lh = painter_.LineHeight();
  const int m = geo_.margin;
  // Slots 1 to n are the visible rows and the slots 0 and n + 1 border them, hence n + 2 entries.
  // Before a layout there may be fewer.
  if (n <= 0 || static_cast<int>(rows_.size()) < n + 2) return -1;
  int row = 1, distance = lh;
  if (y > m) {
    // The distance runs from y to the bottom of the row. With a line height of 20, a point 45
    // below header and margin gives row 3 and distance 15.
    row = (y - m - kHeaderHeight) / lh + 1;
    distance = lh * row + m - y + kHeaderHeight;
  }
  // The slots below the last text are empty, so a point there goes up to the last filled row.
  row = std::clamp(row, 1, n);
  while (row >= 1 && rows_[row].Empty()) --row;
  if (row < 1) return -1;
  bool nextSentence = false;
  // In the lower half of a sentence's last row the hit goes to the start of the next sentence.
  // With a line height of 20, a distance of 5 does so and a distance of 15 does not.
  if (distance < lh / 2 && row + 1 <= n && !rows_[row + 1].Empty() &&
      rows_[row + 1].sentence != rows_[row].sentence) {
    ++row;
    nextSentence = true;
  }
  const int s = rows_[row].sentence;
  if (s <= 0) return -1;
  hit->sentence = s;
  if (hit->area == kAreaNumber || hit->area == kAreaIcon || hit->area == kAreaHeader) return hit->area;
  if (measureKind < 0) return hit->area;
  const int kind = measureKind;
  // Offset and extra are still 0 here, which is the start of that next sentence.
  if (nextSentence) return 0;
  int slot = row, start = 0, end = 0;
  // This column's text may be shorter than its neighbour's and have no part in this row. The
  // search climbs to the last row that has some, but never into another sentence.
  while (!RowSpan(slot, kind, &start, &end)) {
    if (slot <= 0 || rows_[slot - 1].sentence != s) return -1;
    --slot;
  }
  const char* text = store_.GetText(s, kind, doc::kBySentence);
  const std::uint16_t* words = store_.GetAttributes(s, kind, doc::kBySentence);
  if (!text || !words) return -1;
  const int rx = x - (ColumnLeft(kind) + m);
  // A point in the margin left of the text belongs to the start of the row.
  if (rx < 0) {
    hit->offset = store_.ByteToChar(s, kind, start, doc::kBySentence);
    return hit->area;
  }
  int sum = 0, lastChar = -1, lastLen = 0;
  for (int i = start; i < end;) {
    const int len = DisplayedLength(text, words, i);
    if (len == 0) {
      ++i;
      continue;
    }
    const std::uint16_t cls = words[i] & doc::kAttrClassMask;
    int w = 0;
    if (cls == doc::kClassOrdinary || cls == doc::kClassLead)
      w = painter_.CharWidth(text + i, len, kind);
    else if (cls == doc::kClassBlank)
      w = painter_.CharWidth(" ", 1, kind);
    // Characters that take no position still add their width, but cannot be hit themselves.
    const bool counted = doc::TakesPosition(words[i]);
    if (counted && sum + w > rx) {
      hit->offset = store_.ByteToChar(s, kind, i, doc::kBySentence);
      // The left half of a character puts the caret before it, the right half after it. With two
      // characters 16 wide, 20 falls in the second one's left half (up to 24) and gives extra 0,
      // while 26 gives its byte length.
      hit->extra = rx <= sum + w / 2 ? 0 : len;
      return 1;
    }
    if (counted) lastChar = i, lastLen = len;
    sum += w;
    i += len;
  }
  if (lastChar < 0) {
    hit->offset = store_.ByteToChar(s, kind, start, doc::kBySentence);
    return 0;
  }
  // Past the end of the row the hit names the last character with its length as extra, not the
  // next offset. This keeps the caret on this row where the text wraps.
  hit->offset = store_.ByteToChar(s, kind, lastChar, doc::kBySentence);
  hit->extra = lastLen;
  return 0;
}

// Returns -10 for a position that does not exist or whose column is hidden, and 1 when no visible
// row holds it. Otherwise x and y are set, and the result is -1 at the start of a row, -2 at its
// end and 0 inside it.
int CParallelPane::PositionToPoint(const TextPos& pos, int* x, int* y) {
  if (pos.sentence < 1 || pos.sentence > SentenceCount() ||
      store_.GetAttributes(pos.sentence, pos.kind, doc::kBySentence) == nullptr || !IsShown(pos.kind))
    return -10;
  const int n = geo_.visibleRows;
  if (n <= 0 || static_cast<int>(rows_.size()) < n + 2) return 1;
  const int b = store_.CharToByte(pos.sentence, pos.kind, pos.offset + pos.extra, doc::kBySentence, 0);
  const char* text = store_.GetText(pos.sentence, pos.kind, doc::kBySentence);
  const std::uint16_t* words = store_.GetAttributes(pos.sentence, pos.kind, doc::kBySentence);
  const int left = ColumnLeft(pos.kind) + geo_.margin;
  // Adds up widths by the same rules as HitTest; if the two differed, the caret would not stand
  // where the click fell.
  auto width = [&](int from, int to) {
    int w = 0;
    for (int i = from; i < to;) {
      const int len = DisplayedLength(text, words, i);
      if (len == 0) {
        ++i;
        continue;
      }
      const std::uint16_t cls = words[i] & doc::kAttrClassMask;
      if (cls == doc::kClassOrdinary || cls == doc::kClassLead)
        w += painter_.CharWidth(text + i, len, pos.kind);
      else if (cls == doc::kClassBlank)
        w += painter_.CharWidth(" ", 1, pos.kind);
      i += len;
    }
    return w;
  };
  for (int slot = 1; slot <= n; ++slot) {
    if (rows_[slot].sentence != pos.sentence) continue;
    int start = 0, end = 0;
    if (!RowSpan(slot, pos.kind, &start, &end)) continue;
    int ns = 0, ne = 0;
    const bool nextHasText = slot + 1 < static_cast<int>(rows_.size()) &&
                             rows_[slot + 1].sentence == pos.sentence &&
                             RowSpan(slot + 1, pos.kind, &ns, &ne) && rows_[slot + 1].line > 1;
    *y = RowY(slot);
    // A wrap point belongs to two rows, and extra decides between them. If the rows cover bytes 0
    // to 10 and 10 to 18, byte 10 with extra 0 is the start of the second row, and with another
    // extra the end of the first.
    if (pos.extra == 0 && b == start) {
      *x = left;
      return -1;
    }
    if (b == end && (pos.extra != 0 || !nextHasText)) {
      *x = left + width(start, end);
      return -2;
    }
    if (b > start && b < end) {
      *x = left + width(start, b);
      return 0;
    }
  }
  return 1;
}

// Does nothing while a mouse press has the caret switched off, so code that switches it off must
// hide it before.
void CParallelPane::ShowCaret(bool show) {
  if (!caretEnabled_) return;
  // While the window's layout waits, the rows are not the text's: the caret is placed when
  // they are laid out.
  if (!show || editor_.LayoutDeferred()) {
    painter_.PlaceCaret(0, 0, false);
    return;
  }
  int x = 0, y = 0;
  const int r = PositionToPoint(caret_, &x, &y);
  // Off the pane the caret hides; typing brings its text back into view.
  if (r == 1 || r == -10) {
    painter_.PlaceCaret(0, 0, false);
    return;
  }
  painter_.PlaceCaret(x, y, true);
}

void CParallelPane::RowsChanged() {
  if (caretEnabled_ && !editor_.UpdatesLocked()) ShowCaret(true);
}

void CParallelPane::SetCaret(const TextPos& pos) {
  if (pos == caret_) return;
  caret_ = pos;
  ShowCaret(false);
  ShowCaret(true);
}

void CParallelPane::PlaceCaretThroughEditor(const TextPos& pos, bool keepAnchor) {
  editor_.SetCaretPos(pos, doc::kBySentence, keepAnchor);
}

// The codes are bits: 1 puts caret and anchor at the start of the first sentence, 2 drops the
// selection, and 4 drops the selection and the shown correspondence.
void CParallelPane::Reset(int codes, bool repaint) {
  if (codes & 1) {
    caret_ = TextPos{1, 0, 0, Mode() == doc::kModeKoreanToJapanese ? 1 : 0};
    anchor_ = caret_;
  }
  if (codes & 6) {
    const int kind = ShownKinds().front();
    sel_ = Selection{kSelNone, 0, 0, kind, 0, 0, kind, 0, 0};
    translating_ = 0;
  }
  if (codes & 4) {
    corrSentence_ = 0;
    corrA_.e[0] = {0, 0};
    corrB_.e[0] = {0, 0};
  }
  if (repaint) InvalidateAll();
}

// A state is the bit of the column, or the bits of several columns, plus kSelMulti as soon as the
// range covers more than one sentence or kind.
int CParallelPane::ComputeSelectionState(const Selection& s) {
  if (s.s1 <= 0 || s.s2 <= 0) return kSelNone;
  auto bit = [](int kind) { return kind == 0 ? kSelKind0 : kind == 1 ? kSelKind1 : kSelKind12; };
  if (s.k1 != s.k2) {
    // Kinds 0 and 12 cover the Korean column between them too.
    const bool has0 = s.k1 == 0 || s.k2 == 0, has12 = s.k1 == 12 || s.k2 == 12;
    if (has0 && has12) return kSelMulti | kSelKind0 | kSelKind1 | kSelKind12;
    return kSelMulti | bit(s.k1) | bit(s.k2);
  }
  if (s.s1 == s.s2) return bit(s.k1);
  return kSelMulti | bit(s.k1);
}

// Takes the two ends in either order and stores them sorted, with each extra folded into its
// offset. Equal ends mean no selection.
void CParallelPane::SetSelection(const TextPos& a, const TextPos& b, bool repaint) {
  auto before = [](const TextPos& p, const TextPos& q) {
    if (p.sentence != q.sentence) return p.sentence < q.sentence;
    if (p.kind != q.kind) return p.kind == 0;
    return p.offset + p.extra <= q.offset + q.extra;
  };
  // Within one sentence kind 0 comes first; between kinds 1 and 12 the second position starts.
  const bool aFirst = before(a, b);
  const TextPos& start = aFirst ? a : b;
  const TextPos& end = aFirst ? b : a;
  const int so = start.offset + start.extra, eo = end.offset + end.extra;
  if (start.sentence == end.sentence && start.kind == end.kind && so == eo) {
    Reset(2, repaint);
    return;
  }
  const Selection old = sel_;
  if (old.state == kSelNone && old.s1 == start.sentence && old.o1 == so && old.k1 == start.kind &&
      old.s2 == end.sentence && old.o2 == eo && old.k2 == end.kind)
    return;
  sel_.s1 = start.sentence, sel_.o1 = so, sel_.k1 = start.kind;
  sel_.s2 = end.sentence, sel_.o2 = eo, sel_.k2 = end.kind;
  sel_.state = ComputeSelectionState(sel_);
  translating_ = 0;
  if (!repaint) return;
  const bool multi = (old.state | sel_.state) & kSelMulti;
  // If both selections span several texts and only their offsets differ, nothing is repainted.
  if (multi && (old.state & kSelMulti) && (sel_.state & kSelMulti) && old.s1 == sel_.s1 &&
      old.s2 == sel_.s2 && old.k1 == sel_.k1 && old.k2 == sel_.k2)
    return;
  // The range covers the old and the new selection, so the old marking goes too: from 3 to 5 and
  // then 4 to 8 repaints sentences 3 to 8.
  const int first = old.s1 > 0 ? std::min(old.s1, sel_.s1) : sel_.s1;
  const int last = std::max(old.s2, sel_.s2);
  RepaintSentences(first, last, multi ? kPartKinds0112 : sel_.k1);
}

void CParallelPane::SelectToCaret(const TextPos& anchor, bool repaint) {
  SetSelection(caret_, anchor, repaint);
}

void CParallelPane::SelectSentenceRange(int first, int last, bool repaint) {
  // A drag timer asks for the same range again and again; only a change repaints the pane.
  if (sel_.state == kSelSentences && sel_.s1 == first && sel_.s2 == last) return;
  sel_ = Selection{kSelSentences, first, 0, kKindSentencePick, last, 0, kKindSentencePick, 0, 0};
  translating_ = 0;
  if (repaint) InvalidateAll();
}

void CParallelPane::SelectSentence(int sentence, bool repaint) {
  if (sel_.state == kSelIconSentence && sel_.s1 == sentence) return;
  sel_ = Selection{kSelIconSentence, sentence, 0, kKindIconPick, sentence, 0, kKindIconPick, 0, 0};
  translating_ = 0;
  if (repaint) InvalidateAll();
}

std::string CParallelPane::GetSentenceText(int sentence, int kind) {
  const int count = store_.GetCharCount(sentence, kind, 1, false);
  std::string buffer(count + 1, '\0');
  const int written = store_.CopyText(sentence, kind, buffer.data(), count + 1, doc::kBySentence);
  // The buffer is cut at the terminator, since the text written may be shorter than the count.
  buffer.resize(written > 0 ? std::strlen(buffer.c_str()) : 0);
  return buffer;
}

// Copies the selected text of one kind, or without a selection the word at the caret. It returns
// -1 for a selection over several texts, one in another column, or an empty range.
int CParallelPane::GetSelectedText(std::string* out, int kind, int* start, int* length) {
  if (out == nullptr) return -1;
  out->clear();
  if (kind == doc::kKindOwnSide) kind = caret_.kind;
  if (sel_.state & kSelMulti) return -1;
  // The selection's own sentence: the caret need not stand in it (a selection set by a call).
  const int s = sel_.state == kSelNone ? caret_.sentence : sel_.s1;
  int from = 0, to = 0;
  if (sel_.state == kSelNone) {
    if (kind != caret_.kind) return -1;
    const int p = caret_.offset + caret_.extra;
    from = store_.ByteToChar(s, kind, store_.FindWordEdge(s, kind, p, 0x8000, 1), doc::kBySentence);
    to = store_.ByteToChar(s, kind, store_.FindWordEdge(s, kind, p, 0, 1), doc::kBySentence);
  } else {
    if (sel_.s1 != sel_.s2 || sel_.k1 != sel_.k2 || sel_.k1 != kind) return -1;
    from = sel_.o1, to = sel_.o2;
  }
  if (to <= from) return -1;
  const char* text = store_.GetText(s, kind, doc::kBySentence);
  const std::uint16_t* words = store_.GetAttributes(s, kind, doc::kBySentence);
  if (!text || !words) return -1;
  const int b1 = store_.CharToByte(s, kind, from, doc::kBySentence, 0);
  const int b2 = store_.CharToByte(s, kind, to, doc::kBySentence, 0);
  for (int i = b1; i < b2;) {
    const int len = DisplayedLength(text, words, i);
    if (len == 0 || !doc::TakesPosition(words[i])) {
      ++i;
      continue;
    }
    // The limit is tested before a character is added, so none is split: at 250 bytes a two-byte
    // character still goes in and makes 252.
    if (static_cast<int>(out->size()) >= kSelectedTextLimit) break;
    if ((words[i] & doc::kAttrClassMask) == doc::kClassBlank)
      out->push_back(' ');
    else
      out->append(text + i, len);
    i += len;
  }
  // These describe the whole range in the stored text, including bytes that were skipped or cut
  // off by the limit.
  if (start) *start = b1;
  if (length) *length = b2 - b1;
  return 1;
}

// --- Mouse ---

int CParallelPane::FarthestKind(int pressKind) const {
  switch (Mode()) {
    case doc::kModeKoreanToJapanese: return pressKind == 1 ? 12 : 1;
    case doc::kModeJapaneseToKorean: return pressKind == 0 ? 1 : 0;
    default: return pressKind == 0 ? 12 : 0;
  }
}

// Hides the caret before switching it off, because ShowCaret would ignore the call afterwards. The
// pressed sentence and area stay fixed for the ticks and the release that follow.
void CParallelPane::OnButtonDown(int x, int y, bool shift) {
  HitResult hit;
  const int r = HitTest(x, y, &hit);
  if (r == -1 || hit.area == kAreaHeader || hit.area == kAreaOutside) return;
  if (caretEnabled_) {
    ShowCaret(false);
    caretEnabled_ = false;
  }
  pressSentence_ = hit.sentence;
  pressArea_ = hit.area;
  // Read before the calls below change the selection.
  const bool hadSelection = sel_.state != kSelNone;
  if (IsShown(hit.area)) {
    PlaceCaretThroughEditor(TextPos{hit.sentence, hit.offset, hit.extra, hit.area}, shift);
    if (shift || !hadSelection)
      editor_.ExtendSelection(true);
    else
      editor_.ClearSelection(true);
  } else if (hit.area == kAreaNumber) {
    SelectSentenceRange(hit.sentence, hit.sentence, true);
    if (hadSelection) InvalidateAll();
  } else if (hit.area == kAreaIcon) {
    SelectSentence(hit.sentence, true);
    if (hadSelection) InvalidateAll();
  }
}

void CParallelPane::OnDragTimer(int x, int y) {
  if (sel_.state == kSelCorrespondence) return;
  HitResult hit;
  const int r = HitTest(x, y, &hit);
  if (hit.edge == kEdgeAbove) ScrollLines(-1);
  if (hit.edge == kEdgeBelow) ScrollLines(1);
  if (r == -1 && hit.edge != kEdgeAbove && hit.edge != kEdgeBelow) return;
  // Scrolling has changed the rows under the pointer, so the point is tested again.
  if (hit.edge == kEdgeAbove || hit.edge == kEdgeBelow) HitTest(x, y, &hit);
  if (hit.sentence <= 0) return;
  if (IsShown(pressArea_)) {
    int kind = hit.area;
    // Off the text columns the selection reaches to the column farthest from the pressed one.
    if (!IsShown(kind)) kind = FarthestKind(pressArea_);
    PlaceCaretThroughEditor(TextPos{hit.sentence, hit.offset, hit.extra, kind}, true);
    editor_.ExtendSelection(true);
  } else if (pressArea_ == kAreaNumber) {
    if (hit.area == kAreaNumber) {
      // The pressed sentence stays one end in both directions: pressed at 5 and dragged to 2
      // selects 2 to 5.
      SelectSentenceRange(std::min(pressSentence_, hit.sentence),
                          std::max(pressSentence_, hit.sentence), true);
    } else {
      Reset(4, false);
      InvalidateAll();
    }
  } else if (pressArea_ == kAreaIcon) {
    // The icon acts like a button: leaving it drops the pick, and coming back to it restores the
    // pick.
    if (hit.area == kAreaIcon && hit.sentence == pressSentence_) {
      SelectSentence(pressSentence_, true);
    } else {
      Reset(4, false);
      InvalidateAll();
    }
  }
}

// Ends a press without its action: an icon's pick is dropped and its lock stays as it was.
void CParallelPane::CancelPress() {
  if (pressArea_ < 0) return;
  if (pressArea_ == kAreaIcon && sel_.state != kSelCorrespondence) {
    Reset(4, false);
    InvalidateAll();
  }
  pressArea_ = -1;
  caretEnabled_ = true;
  ShowCaret(true);
}

int CParallelPane::OnButtonUp(int x, int y) {
  if (sel_.state != kSelCorrespondence && pressArea_ >= 0) {
    HitResult hit;
    HitTest(x, y, &hit);
    if (IsShown(pressArea_)) {
      // One last tick takes in the point of release, which the timer may not have seen.
      OnDragTimer(x, y);
      if (!IsShown(hit.area) && Mode() != doc::kModeKoreanToJapanese)
        PlaceCaretThroughEditor(anchor_, true);
    } else if (pressArea_ == kAreaNumber) {
      // The returned area then tells the caller that the number pick was left.
      if (hit.area != kAreaNumber) pressArea_ = kAreaOutside;
    } else if (pressArea_ == kAreaIcon) {
      // The edge is tested too, because a point above or below the pane is moved to a visible row
      // and could name the same sentence.
      if (hit.area == kAreaIcon && hit.sentence == pressSentence_ && hit.edge == kEdgeInside) {
        // Unlocked, locked, half locked (only in the three-column mode), unlocked.
        const int lock = store_.GetLockKind(pressSentence_, doc::kBySentence);
        int next = 0;
        if (lock == 0) next = 1;
        else if (lock == 1) next = Mode() == doc::kModeJapaneseKoreanJapanese ? 2 : 0;
        store_.SetLockKind(pressSentence_, next, doc::kBySentence, false);
        store_.CommitEdit(1);
      }
      Reset(4, false);
      InvalidateAll();
    }
  }
  const int area = pressArea_;
  pressArea_ = -1;
  caretEnabled_ = true;
  ShowCaret(true);
  return area;
}

}  // namespace tav::win
