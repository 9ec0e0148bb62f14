// The parallel pane's geometry, row cache, scrolling and repaint requests.
#include "editor/window/parallel_pane.h"

#include <algorithm>

#include "editor/document/text_attributes.h"
#include "editor/window/nedit2.h"

namespace tav::win {

namespace {
// Digit places of the number column for a sentence count.
int DigitCount(int count) {
  // The column is at least four digits wide and grows with the count: 9999 gives 4 and 10000 gives
  // 5. The limit is a long long because it reaches 10,000,000,000 after the last step, more than a
  // 32-bit int can hold.
  int digits = 4;
  for (long long limit = 10000; count >= limit && digits < 10; limit *= 10) ++digits;
  return digits;
}
}  // namespace

CParallelPane::CParallelPane(NEdit2& editor, doc::CSentenceStore& store, CEditPainter& painter,
                             EditorHost& host)
    : editor_(editor), store_(store), painter_(painter), host_(host) {
  for (auto& l : layouts_) l = std::make_unique<CLineLayout>(painter_);
  // The caret starts in the leftmost column that is shown, since kind 0 has no column in the
  // Korean-to-Japanese mode.
  caret_ = TextPos{1, 0, 0, Mode() == doc::kModeKoreanToJapanese ? 1 : 0};
  anchor_ = caret_;
  sel_.k1 = sel_.k2 = caret_.kind;
}

// The order is the order on screen from left to right. ColumnLeft and ColumnRight use a kind's
// index here as its column number, so reordering a list moves the columns.
std::vector<int> CParallelPane::ShownKinds() const {
  switch (Mode()) {
    case doc::kModeKoreanToJapanese: return {1, 12};
    case doc::kModeJapaneseToKorean: return {0, 1};
    default: return {0, 1, 12};
  }
}

bool CParallelPane::IsShown(int kind) const {
  const auto kinds = ShownKinds();
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// A kind that is not shown matches no column and falls through to x3, so callers check IsShown
// first, as InvalidateSlots does.
int CParallelPane::ColumnLeft(int kind) const {
  const auto kinds = ShownKinds();
  const auto i = std::find(kinds.begin(), kinds.end(), kind) - kinds.begin();
  return i == 0 ? geo_.x1 : i == 1 ? geo_.x2 : geo_.x3;
}

// The last column runs to the client edge and so takes in the pixels lost when the width was
// divided.
int CParallelPane::ColumnRight(int kind) const {
  const auto kinds = ShownKinds();
  const auto i = std::find(kinds.begin(), kinds.end(), kind) - kinds.begin();
  if (i == 0) return geo_.x2;
  if (i == 1 && kinds.size() == 3) return geo_.x3;
  return geo_.clientWidth;
}

// The third column also wraps in the pixels left over by the division. With margin 4, icon width
// 12, number width 40 and client width 641, textWidth is 589 / 3 = 196. The first two columns wrap
// at 188 and the third at 641 - 400 - 52 = 189.
int CParallelPane::WrapWidth(int kind) const {
  const int m = geo_.margin;
  if (kind == 12 && Mode() == doc::kModeJapaneseKoreanJapanese)
    return geo_.clientWidth - 2 * (geo_.textWidth + m) - geo_.numberWidth - geo_.iconWidth;
  return geo_.textWidth - 2 * m;
}

// Slot 1 is the first visible row, one margin below the header. Slot 0, the row above it, has no
// place of its own and is put at the header's lower edge. With margin 4 and 16-pixel lines, slot 3
// is 36 pixels below the header.
int CParallelPane::RowY(int slot) const {
  if (slot <= 0) return kHeaderHeight;
  return kHeaderHeight + geo_.margin + (slot - 1) * painter_.LineHeight();
}

// Wrapped lines and row entries depend on the widths set here. With repaint the refill renews
// them; a caller that passes false has to refill the rows itself, as RepaintRows does.
void CParallelPane::RecalcLayout(bool repaint) {
  geo_.margin = std::max(2, editor_.Margin());
  geo_.halfMargin = std::max(1, geo_.margin / 2);
  geo_.clientWidth = editor_.TextWidth();
  geo_.height = editor_.Height();
  geo_.visibleRows = editor_.VisibleLineCount();
  const int n = geo_.visibleRows;
  // Two slots more than the visible rows: slot 0 for the row above and slot n + 1 for the row
  // below. The cache only grows, so it can be longer than n + 2 after the window shrinks.
  if (static_cast<int>(rows_.size()) < n + 2) rows_.resize(n + 2);
  // Without a width the column positions keep their last values, but the cache has already been
  // sized.
  if (geo_.clientWidth <= 0) return;
  const int digit = painter_.CellWidth();
  geo_.iconWidth = digit + 2 * geo_.halfMargin;
  geo_.numberWidth = digit * digits_ + 2 * geo_.margin;
  const int columns = Mode() == doc::kModeJapaneseKoreanJapanese ? 3 : 2;
  geo_.textWidth = (geo_.clientWidth - geo_.iconWidth - geo_.numberWidth) / columns;
  geo_.x1 = geo_.iconWidth + geo_.numberWidth;
  geo_.x2 = geo_.x1 + geo_.textWidth;
  geo_.x3 = geo_.x2 + geo_.textWidth;
  if (repaint) RepaintRows(true, 1, -1, kPartAll);
}

// --- Row cache ---

void CParallelPane::EnsureWrapped(int sentence) {
  // Only one sentence is kept wrapped, and it is known by its number alone. After a change of
  // text, attributes or widths wrapped_ must be set to 0, which matches no sentence, or the old
  // lines would be used again.
  if (wrapped_ == sentence) return;
  wrapped_ = sentence;
  for (int kind : {0, 1, 12}) {
    CLineLayout& layout = *layouts_[KindSlot(kind)];
    if (!IsShown(kind)) {
      // A hidden kind is emptied, so that no lines of the sentence wrapped before remain in its
      // layout.
      layout.Clear();
      continue;
    }
    layout.WrapText(WrapWidth(kind), store_.GetText(sentence, kind, doc::kBySentence),
                    store_.GetAttributes(sentence, kind, doc::kBySentence), kind);
  }
}

// Counts the rows a sentence takes: the longest of its shown texts plus one blank row. Texts of 1,
// 3 and 2 lines give 4. If a shown text has no attributes the answer is 1. The sentence stays in
// layouts_ afterwards, which ScrollToPosition relies on.
int CParallelPane::LayoutSentence(int sentence) {
  EnsureWrapped(sentence);
  int lines = 0;
  for (int kind : ShownKinds()) {
    if (store_.GetAttributes(sentence, kind, doc::kBySentence) == nullptr) return 1;
    lines = std::max(lines, layouts_[KindSlot(kind)]->LineCount());
  }
  return lines + 1;
}

// Lines count from 1, and the ends of hidden kinds stay 0.
RowEntry CParallelPane::MakeEntry(int sentence, int line) {
  RowEntry e;
  e.sentence = sentence;
  e.line = line;
  EnsureWrapped(sentence);
  for (int kind : ShownKinds()) e.end[KindSlot(kind)] = layouts_[KindSlot(kind)]->GetLineEnd(line);
  return e;
}

// Steps to the row below, with the blank row as a sentence's last line. After the last sentence
// the entry becomes empty and stays so, which lets callers fill the remaining slots without
// checking the result.
bool CParallelPane::Next(RowEntry* e) {
  if (e->Empty()) return false;
  const int lines = LayoutSentence(e->sentence);
  if (e->line < lines) {
    *e = MakeEntry(e->sentence, e->line + 1);
    return true;
  }
  if (e->sentence >= SentenceCount()) {
    *e = RowEntry{};
    return false;
  }
  LayoutSentence(e->sentence + 1);
  *e = MakeEntry(e->sentence + 1, 1);
  return true;
}

// The row above a sentence's first line is the blank row of the sentence before. Above sentence 1
// the entry is emptied, so a caller that still needs the old one has to copy it first.
bool CParallelPane::Prev(RowEntry* e) {
  if (e->Empty()) return false;
  if (e->line > 1) {
    LayoutSentence(e->sentence);
    *e = MakeEntry(e->sentence, e->line - 1);
    return true;
  }
  if (e->sentence <= 1) {
    *e = RowEntry{};
    return false;
  }
  const int lines = LayoutSentence(e->sentence - 1);
  *e = MakeEntry(e->sentence - 1, lines);
  return true;
}

// Fills the cache downwards with the given row in slot 1. Position and line are clamped, so a row
// that no longer exists becomes the nearest one that does.
void CParallelPane::FillRowsFrom(int sentence, int line) {
  ForgetWrap();
  const int count = SentenceCount();
  const int n = geo_.visibleRows;
  if (count <= 0 || n <= 0 || static_cast<int>(rows_.size()) < n + 2) return;
  sentence = std::clamp(sentence, 1, count);
  const int lines = LayoutSentence(sentence);
  line = std::clamp(line, 1, lines);
  RowEntry e = MakeEntry(sentence, line);
  rows_[1] = e;
  for (int slot = 2; slot <= n + 1; ++slot) {
    Next(&e);
    rows_[slot] = e;
  }
  // The loop has moved e to the bottom, so the row above is found from slot 1 again. It is empty
  // when the pane starts at the first row.
  e = rows_[1];
  Prev(&e);
  rows_[0] = e;
  RowsChanged();
}

// Fills the cache upwards with the given row in slot n, the last visible one.
void CParallelPane::FillRowsEndingAt(int sentence, int line) {
  ForgetWrap();
  const int count = SentenceCount();
  const int n = geo_.visibleRows;
  if (count <= 0 || n <= 0 || static_cast<int>(rows_.size()) < n + 2) return;
  sentence = std::clamp(sentence, 1, count);
  line = std::clamp(line, 1, LayoutSentence(sentence));
  RowEntry e = MakeEntry(sentence, line);
  rows_[n] = e;
  // A copy is moved on for the slot below the pane, since e itself has to walk upwards from slot
  // n.
  RowEntry after = e;
  Next(&after);
  rows_[n + 1] = after;
  for (int slot = n - 1; slot >= 0; --slot) {
    if (!Prev(&e)) {
      // The document begins before the pane is full, which would leave empty rows at the top, so
      // the rows are filled from the start instead. With n = 10 and the third row asked for, this
      // happens at slot 7. An empty slot 0 is normal.
      if (slot >= 1) {
        FillRowsFrom(1, 1);
        return;
      }
    }
    rows_[slot] = e;
  }
  RowsChanged();
}

// Returns -1 if the rows cannot be laid out, 0 if the sentence is not visible, and otherwise the
// first slot it occupies. The slots above that one are kept unless it is slot 1.
int CParallelPane::RelayoutSentence(int sentence, bool* rowsMoved) {
  ForgetWrap();
  if (rowsMoved) *rowsMoved = false;
  const int n = geo_.visibleRows;
  if (n <= 0 || static_cast<int>(rows_.size()) < n + 2 || sentence < 1 || sentence > SentenceCount())
    return -1;
  int first = 0;
  for (int slot = 1; slot <= n; ++slot)
    if (rows_[slot].sentence == sentence) {
      first = slot;
      break;
    }
  if (first == 0) return 0;
  auto lastVisible = [&] {
    for (int slot = n; slot >= 1; --slot)
      if (!rows_[slot].Empty()) return std::array<int, 3>{rows_[slot].sentence, rows_[slot].line, slot};
    return std::array<int, 3>{0, 0, 0};
  };
  const auto before = lastVisible();
  // A sentence in slot 1 may begin above the pane, so the line now at the top is kept. If the
  // sentence has become shorter, the fill clamps that line.
  if (first == 1) {
    FillRowsFrom(rows_[1].sentence, rows_[1].line);
  } else {
    RowEntry e = MakeEntry(sentence, 1);
    LayoutSentence(sentence);
    e = MakeEntry(sentence, 1);
    rows_[first] = e;
    for (int slot = first + 1; slot <= n + 1; ++slot) {
      Next(&e);
      rows_[slot] = e;
    }
  }
  RowsChanged();
  if (rowsMoved) *rowsMoved = lastVisible() != before;
  return first;
}

// --- Scrolling ---

int CParallelPane::ScrollToPosition(const TextPos& pos, bool force) {
  ForgetWrap();
  int x = 0, y = 0;
  const int r = PositionToPoint(pos, &x, &y);
  // A result of zero or less is handed back with no row moved; 1 is returned only after a scroll.
  if (r <= 0) return r;
  // The line ends are byte offsets, so the character position is converted before it is compared
  // with them.
  const int p = store_.CharToByte(pos.sentence, pos.kind, pos.offset + pos.extra, doc::kBySentence, 0);
  const int lines = LayoutSentence(pos.sentence);
  const CLineLayout& layout = *layouts_[KindSlot(pos.kind)];
  int h = lines == 1 ? 0 : 1;
  for (int k = 1; k <= lines - 1; ++k) {
    const int end = layout.GetLineEnd(k);
    if (end > p || (end == p && pos.extra != 0) || k + 1 > layout.LineCount()) {
      h = k;
      break;
    }
  }
  const RowEntry& top = rows_[1];
  // A target above the top row becomes the first row and one further down becomes the last, so the
  // view moves no further than it has to.
  if (force || pos.sentence < top.sentence || (pos.sentence == top.sentence && h <= top.line))
    FillRowsFrom(pos.sentence, h);
  else
    FillRowsEndingAt(pos.sentence, h);
  InvalidateAll();
  return 1;
}

void CParallelPane::ScrollToSentence(int sentence) {
  FillRowsFrom(sentence, 1);
  InvalidateAll();
}

void CParallelPane::ScrollLines(int direction) {
  ForgetWrap();
  const int n = geo_.visibleRows;
  if (direction == 0 || n <= 0 || rows_[1].Empty()) return;
  if (direction > 0) {
    const RowEntry& top = rows_[1];
    // Scrolling down ends when the last text line is at the top, so the pane never shows only the
    // final blank row. The - 1 leaves that blank row out.
    if (top.sentence >= SentenceCount() && top.line >= LayoutSentence(top.sentence) - 1) return;
    // Shifting the cache leaves a single new row to work out instead of the whole pane.
    std::move(rows_.begin() + 1, rows_.end(), rows_.begin());
    RowEntry e = rows_[n];
    Next(&e);
    rows_[n + 1] = e;
  } else {
    if (rows_[1].sentence == 1 && rows_[1].line == 1) return;
    // Source and target overlap and the rows move to higher slots, so the copy has to run from the
    // back.
    std::move_backward(rows_.begin(), rows_.end() - 1, rows_.end());
    RowEntry e = rows_[1];
    Prev(&e);
    rows_[0] = e;
  }
  RowsChanged();
  InvalidateAll();
}

void CParallelPane::ScrollPage(int direction) {
  ForgetWrap();
  const int n = geo_.visibleRows;
  if (direction == 0 || n <= 0 || rows_[1].Empty()) return;
  const int count = SentenceCount();
  if (direction < 0) {
    RowEntry e = rows_[1];
    // Going up n - 1 rows puts the old top row in the last slot, so one row stays in view between
    // pages. A failed Prev empties the entry, hence the copy.
    for (int i = 0; i < n - 1; ++i) {
      RowEntry before = e;
      if (!Prev(&e)) {
        e = before;
        break;
      }
    }
    FillRowsFrom(e.sentence, e.line);
  } else {
    const int lastTextLine = std::max(1, LayoutSentence(count) - 1);
    // An empty last slot means the end of the document is already in view. The pane then moves on
    // to the last text line, unless the last sentence is at the top already.
    if (rows_[n].Empty()) {
      if (rows_[1].sentence == count) return;
      FillRowsFrom(count, lastTextLine);
    } else {
      // The last visible row becomes the first, so one row is seen on both pages.
      RowEntry top = rows_[n];
      if (top.sentence == count && top.line > lastTextLine) top.line = lastTextLine;
      FillRowsFrom(top.sentence, top.line);
    }
  }
  InvalidateAll();
}

// --- Repainting ---

void CParallelPane::InvalidateAll() { host_.Invalidate(0, 0, editor_.TextWidth(), editor_.Height()); }

// Marks the slots from first to last, both included. A part that names one column narrows the
// area; combined parts and hidden kinds take the full width. The host is given a width and a
// height, not a right and a bottom edge.
void CParallelPane::InvalidateSlots(int first, int last, int part) {
  if (last < first) return;
  int left = 0, right = editor_.TextWidth();
  if (part == kPartIcon) {
    right = geo_.iconWidth;
  } else if (part == kPartNumber) {
    left = geo_.iconWidth, right = geo_.x1;
  } else if ((part == kPartKind0 || part == kPartKind1 || part == kPartKind12) && IsShown(part)) {
    left = ColumnLeft(part), right = ColumnRight(part);
  }
  const int y = RowY(first);
  host_.Invalidate(left, y, right - left, RowY(last) + painter_.LineHeight() - y);
}

void CParallelPane::RepaintRows(bool refill, int first, int last, int part) {
  const int count = SentenceCount();
  // When the count reaches 10000 the number column widens from four to five digits and the text
  // columns shift, so the layout and the rows are redone. Passing false keeps RecalcLayout from
  // calling back into this method.
  if (DigitCount(count) > digits_) {
    digits_ = DigitCount(count);
    RecalcLayout(false);
    refill = true, first = 1, last = -1;
  }
  const int n = geo_.visibleRows;
  if (static_cast<int>(rows_.size()) < n + 2 || n <= 0) return;
  // An empty store gets one empty sentence, so there is a row for the caret to stand in.
  if (count == 0) {
    store_.AddSentence(0, "", "", "", 0, 0, doc::kByRow, nullptr, false);
    FillRowsFrom(1, 1);
  } else if (refill || rows_[1].Empty()) {
    wrapped_ = 0;
    FillRowsFrom(rows_[1].Empty() ? 1 : rows_[1].sentence, rows_[1].Empty() ? 1 : rows_[1].line);
  }
  // A last slot below the first, such as -1, stands for the end of the pane.
  if (last < first) last = n;
  if (refill) part = kPartAll;
  // Starting from slot 0 takes in the margin strip between the header and the first row. One slot
  // more is added at the end, so first = last = 3 marks slots 3 and 4.
  InvalidateSlots(first <= 1 ? 0 : first, std::min(last + 1, n + 1), part);
  if (part == kPartAll) {
    // The header band, and below the last row the columns' ends.
    host_.Invalidate(0, 0, editor_.TextWidth(), kHeaderHeight);
    const int below = RowY(n + 1) + painter_.LineHeight();
    if (below < editor_.Height()) host_.Invalidate(0, below, editor_.TextWidth(), editor_.Height() - below);
  }
}

void CParallelPane::RepaintSentences(int first, int last, int part) {
  const int n = geo_.visibleRows;
  for (int slot = 1; slot <= n && slot < static_cast<int>(rows_.size()); ++slot)
    if (rows_[slot].sentence >= first && rows_[slot].sentence <= last) InvalidateSlots(slot, slot);
}

void CParallelPane::OnSentenceChanged(int sentence, int offset, int kind) {
  // A wider number column moves the text columns, so the whole pane is refilled and the steps for
  // a single sentence are skipped.
  if (DigitCount(SentenceCount()) > digits_) {
    if (IsShown(kind)) editor_.SetCaretPos(TextPos{sentence, offset, 0, kind}, doc::kBySentence, false);
    RepaintRows(true, 1, -1, kPartAll);
    return;
  }
  // The rows first: the caret is placed on the sentence as it is now laid out.
  bool moved = false;
  // The number is the same but the text is not, so the wrapping kept for it must not be used
  // again.
  wrapped_ = 0;
  const int first = RelayoutSentence(sentence, &moved);
  if (IsShown(kind)) editor_.SetCaretPos(TextPos{sentence, offset, 0, kind}, doc::kBySentence, false);
  if (first == -1) {
    RepaintRows(true, 1, -1, kPartAll);
    return;
  }
  // A scroll has already marked the whole pane, so nothing is left to mark.
  if (ScrollToPosition(caret_, false) == 1) return;
  if (first == 0) return;
  // Once the rows below have moved, all slots from the sentence down are out of date, including
  // the one partly visible under the last.
  if (moved || kind == kPartAll) {
    InvalidateSlots(first, geo_.visibleRows + 1);
  } else if (first == 1) {
    // The sentence may have begun above the pane, so its rows cannot be counted from slot 1; the
    // visible rows are marked instead.
    InvalidateSlots(1, geo_.visibleRows);
  } else {
    const int lines = LayoutSentence(sentence);
    // The count includes the blank row, which looks the same as before, so marking ends at the
    // last text line. From slot 7 with 2 rows that is slot 7 alone; from slot 5 with 4 rows it is
    // slots 5 to 7.
    InvalidateSlots(first, std::min(first + lines - 2, geo_.visibleRows));
  }
}

}  // namespace tav::win
