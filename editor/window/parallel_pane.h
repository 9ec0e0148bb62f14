// The parallel pane: the document as a grid in which every sentence takes a block of display
// rows, with an icon column (lock marks), a sentence-number column and the texts of the mode
// side by side. It keeps a cache of the visible rows, scrolls, hit-tests, places the caret,
// keeps the selection, runs the mouse and the editing and movement keys, and paints rows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/document_host.h"
#include "editor/document/sentence_store.h"
#include "editor/window/edit_painter.h"
#include "editor/window/editor_host.h"
#include "editor/window/line_layout.h"
#include "editor/window/pane_types.h"

namespace tav::win {

class NEdit2;

class CParallelPane {
 public:
  CParallelPane(NEdit2& editor, doc::CSentenceStore& store, CEditPainter& painter,
                EditorHost& host);

  // --- Geometry and layout ---
  // Takes the editor's margin, text width, height and visible row count; re-lays the columns
  // out and, when asked, refills and repaints.
  void RecalcLayout(bool repaint);
  const PaneGeometry& Geometry() const { return geo_; }
  int Digits() const { return digits_; }
  // The kinds shown by the current mode, left to right.
  std::vector<int> ShownKinds() const;
  bool IsShown(int kind) const;
  int ColumnLeft(int kind) const;
  int ColumnRight(int kind) const;
  int WrapWidth(int kind) const;
  int RowY(int slot) const;

  // --- Row cache ---
  // Wraps a sentence and returns its row count: its longest shown text's lines plus a blank row.
  int LayoutSentence(int sentence);
  void FillRowsFrom(int sentence, int line);
  void FillRowsEndingAt(int sentence, int line);
  // Re-lays out one sentence; the slot of its first visible row (1 at the top, 0 off the pane,
  // -1 without rows). `rowsMoved` tells whether the rows after it moved.
  int RelayoutSentence(int sentence, bool* rowsMoved);
  const std::vector<RowEntry>& Rows() const { return rows_; }
  int VisibleRows() const { return geo_.visibleRows; }

  // --- Scrolling ---
  int ScrollToPosition(const TextPos& pos, bool force);
  void ScrollToSentence(int sentence);
  void ScrollLines(int direction);
  void ScrollPage(int direction);

  // --- Repainting (marks rows for the next paint event) ---
  void RepaintRows(bool refill, int first, int last, int part);
  void RepaintSentences(int first, int last, int part);
  void OnSentenceChanged(int sentence, int offset, int kind);
  // Paints the cells that meet `clip` onto the painter's current surface: the header band, the
  // rows, and below the last row the columns' background and lines down to the window's end.
  void Paint(const PaintRect& clip = PaintRect{});

  // --- Caret, hit testing, selection ---
  int HitTest(int x, int y, HitResult* hit);
  int PositionToPoint(const TextPos& pos, int* x, int* y);
  void ShowCaret(bool show);
  void SetCaret(const TextPos& pos);
  const TextPos& Caret() const { return caret_; }
  const TextPos& Anchor() const { return anchor_; }
  void SetAnchor(const TextPos& pos) { anchor_ = pos; }
  void Reset(int codes, bool repaint);
  void SetSelection(const TextPos& a, const TextPos& b, bool repaint);
  void SelectToCaret(const TextPos& anchor, bool repaint);
  void SelectSentenceRange(int first, int last, bool repaint);
  void SelectSentence(int sentence, bool repaint);
  const Selection& GetSelection() const { return sel_; }
  static int ComputeSelectionState(const Selection& sel);
  // The selected text (or the word at the caret) of `kind`, displayed bytes, at most 251.
  int GetSelectedText(std::string* out, int kind, int* start, int* length);
  std::string GetSentenceText(int sentence, int kind);
  void SetTranslatingSentence(int sentence) { translating_ = sentence; }

  // --- Mouse ---
  void OnButtonDown(int x, int y, bool shift);
  void OnDragTimer(int x, int y);
  int OnButtonUp(int x, int y);
  // A press that ends without its release: what the drag selected stays, a pressed lock icon
  // does not change its lock (the press's selection of the sentence goes), the caret shows.
  void CancelPress();

  // --- Keys ---
  void HandleEditKey(int code, bool ctrl, bool shift);
  void HandleChar(unsigned char byte, std::uint16_t attribute);
  void MoveCaret(int code, bool ctrl, bool shift);
  void MovePage(int direction);

  // --- Correspondence ---
  void SetCorrespondence(int sentence, const SpanTable& a, int kind, const SpanTable* b,
                         int phraseStart, int phraseLength);
  int CorrespondenceSentence() const { return corrSentence_; }
  const SpanTable& CorrespondenceA() const { return corrA_; }
  const SpanTable& CorrespondenceB() const { return corrB_; }
  // Display attributes of one text with the highlights applied (selection, translation,
  // correspondence spans); empty when the text is missing.
  std::vector<std::uint16_t> BuildDisplayAttributes(int sentence, int kind);

 private:
  int Mode() const { return store_.Host().TranslationMode(); }
  int SentenceCount() const { return store_.GetSentenceCount(); }
  void EnsureWrapped(int sentence);
  // Texts may have changed since the last walk: every walk wraps each sentence it meets once.
  void ForgetWrap() { wrapped_ = 0; }
  RowEntry MakeEntry(int sentence, int line);
  bool Next(RowEntry* e);
  bool Prev(RowEntry* e);
  void InvalidateAll();
  // The rows on the pane changed (a scroll, a refill, a relayout): the caret bar moves with its
  // text, or hides while its text is off the pane.
  void RowsChanged();
  // Marks rows first..last for repainting: the cells of `part` (a kind's column, the number or
  // the icon cells), or the whole rows.
  void InvalidateSlots(int first, int last, int part = kPartAll);
  // The row's start and end byte offsets of `kind`; false when the row holds no line of it.
  bool RowSpan(int slot, int kind, int* start, int* end) const;
  int CharLength(int sentence, int kind, int byteOffset) const;
  // The display position of the next word's start (direction > 0) or of this or the previous
  // word's start (direction < 0) in a text, for Ctrl+Right and Ctrl+Left.
  int WordEdge(int sentence, int kind, int position, int direction);
  void Beep() { store_.Host().Beep(); }
  // The steps of MoveCaret: each key's target position, nothing when the key cannot move the
  // caret (a beep).
  struct CaretKeyStart;
  bool StartCaretKey(CaretKeyStart* from);
  TextPos NextShownKindStart();
  TextPos TextEnd(int sentence);
  std::optional<TextPos> VerticalHit(int x, int y);
  std::optional<TextPos> CaretRight(const CaretKeyStart& from, bool ctrl);
  std::optional<TextPos> CaretLeft(const CaretKeyStart& from, bool ctrl);
  std::optional<TextPos> CaretUp(const CaretKeyStart& from);
  std::optional<TextPos> CaretDown(const CaretKeyStart& from);
  void PlaceCaretByKey(const TextPos& next, bool shift);
  // The caret through the editor (sentence addressing), moving the anchor unless kept.
  void PlaceCaretThroughEditor(const TextPos& pos, bool keepAnchor);
  void PaintSlot(int slot, const PaintRect& clip);
  void DrawTextLine(int y, int sentence, int kind, int start, int end, int level, int statusColour);
  int FarthestKind(int pressKind) const;

  NEdit2& editor_;
  doc::CSentenceStore& store_;
  CEditPainter& painter_;
  EditorHost& host_;
  std::array<std::unique_ptr<CLineLayout>, 3> layouts_;
  int wrapped_ = 0;  // the sentence the layouts describe; 0 for none
  std::vector<RowEntry> rows_;
  PaneGeometry geo_;
  int digits_ = 4;
  bool caretEnabled_ = true;
  TextPos caret_;
  TextPos anchor_;
  int pressSentence_ = -1;
  int pressArea_ = -1;
  Selection sel_;
  int corrSentence_ = 0;
  SpanTable corrA_{};
  SpanTable corrB_{};
  int translating_ = 0;
};

}  // namespace tav::win
