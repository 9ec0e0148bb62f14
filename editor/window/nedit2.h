// The editor window: owns (or is given) the sentence store, creates the painter and the
// parallel pane, turns window events (paint, scrolling, keys, typed bytes, mouse, the
// auto-scroll timer) into pane calls, and is the one door through which the view, the store and
// the editor clipboard reach the caret, the selection and repaints. It runs the Find and
// Replace commands. Toolkit-free: the real window drives it through the calls below.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/document/document_host.h"
#include "editor/document/editor_window.h"
#include "editor/document/sentence_store.h"
#include "editor/window/edit_colors.h"
#include "editor/window/edit_painter.h"
#include "editor/window/editor_host.h"
#include "editor/window/pane_types.h"
#include "editor/window/parallel_pane.h"
#include "editor/window/text_measurer.h"

namespace tav::win {

// Virtual key codes the window reacts to.
enum VirtualKey : int {
  kVkBack = 8,
  kVkTab = 9,
  kVkReturn = 13,
  kVkEscape = 27,
  kVkPrior = 33,
  kVkNext = 34,
  kVkEnd = 35,
  kVkHome = 36,
  kVkLeft = 37,
  kVkUp = 38,
  kVkRight = 39,
  kVkDown = 40,
  kVkDelete = 46,
};

// Scroll-bar actions.
enum ScrollAction : int {
  kScrollLineUp,
  kScrollLineDown,
  kScrollPageUp,
  kScrollPageDown,
  kScrollThumb,
  kScrollTop,
  kScrollBottom,
};

// Attribute words handed to the pane for typed bytes.
enum TypedAttribute : std::uint16_t {
  kTypedLead = 0x1801,
  kTypedTrail = 0x2801,
  kTypedBlank = 0x4801,
  kTypedOther = 0x0801,
};

// Search flags.
enum SearchFlag : int {
  kSearchReplace = 1,
  kSearchDown = 2,
  kSearchMatchCase = 4,
};

// The buttons of the Replace dialog.
enum class ReplaceAction { kFindNext, kReplaceNext, kReplaceAll };

// What a search dialog shows and what it hands back.
struct SearchDialogValues {
  std::string find;
  std::string replace;
  bool matchCase = false;
  bool down = true;
  ReplaceAction action = ReplaceAction::kFindNext;
};

// What the editor window tells the view that owns it: the document's modified mark, the
// focus and changes of the document or its flags. The application installs one; without it
// the window only keeps the modified mark.
class EditorParent {
 public:
  virtual ~EditorParent() = default;
  virtual void OnEditorModified(bool modified) = 0;
  virtual void OnEditorFocus() = 0;
  virtual void OnEditorChanged() = 0;
};

class NEdit2 : public doc::EditorWindow {
 public:
  NEdit2(doc::DocumentHost& docHost, EditorHost& host, TextMeasurer& measurer);
  ~NEdit2() override;

  // Creates the store when none is given (the editor then owns it), the painter and the pane.
  // Returns 0, or the negative result of the store's set-up.
  std::int16_t Create(doc::CSentenceStore* store, int margin, const char* programFolder,
                      const char* workFolder, int workNumber);
  doc::CSentenceStore& Store() { return *store_; }
  CParallelPane& Pane() { return *pane_; }
  CEditPainter& Painter() { return *painter_; }
  CEditColors& Colours() { return colours_; }
  doc::DocumentHost& DocHost() { return docHost_; }

  // --- Size and paint ---
  // The client area without the scroll bar.
  void SetLayoutRect(int width, int height);
  int Margin() const { return margin_; }
  int TextWidth() const { return textWidth_; }
  int Height() const { return height_; }
  int VisibleLineCount() const { return visibleLines_; }
  // The paint event: draws the cells that meet `clip` onto the surface (nothing while updates
  // are locked).
  void OnPaint(PaintSurface& surface, const PaintRect& clip = PaintRect{});
  // The display font changed: measures again, re-lays out and repaints.
  void FontChanged();

  // --- Window events ---
  void OnVScroll(int action, int thumbPosition);
  void OnKeyDown(int virtualKey, bool ctrl, bool shift);
  // One typed byte (the view's control refuses it while a translation runs).
  virtual void OnChar(unsigned char byte);
  // Text typed or committed through an input method, in the code page of the caret's text. A
  // character that code page cannot hold (Hangul in a Japanese text, an emoji) refuses the
  // whole text with a beep and a status message and stores nothing: false then.
  bool TypeText(std::u16string_view text);
  void OnLButtonDown(int x, int y, bool shift);
  void OnLButtonUp(int x, int y);
  void OnMouseMove(int x, int y, bool leftDown);
  void OnTimer();
  // Ends a press of the left button without its release (the mouse was taken from the window,
  // or another window takes over): the selection dragged so far stays, the drag's timer stops,
  // the mouse is released, a pressed lock icon keeps its lock and the caret shows again.
  void CancelMode();
  void OnMouseWheel(int delta, bool ctrl, bool shift, int systemLines);
  void OnSetCursor();
  void OnSetFocus();
  void OnKillFocus();

  // --- Caret and selection ---
  // Sentence numbers: the parallel layout addresses sentences, never rows.
  int GetAddressing() const { return doc::kBySentence; }
  TextPos GetCaretPos() const { return pane_->Caret(); }
  void SetCaretPos(const TextPos& pos, int addressing, bool keepAnchor);
  void ExtendSelection(bool repaint);
  int GetSelection(TextPos* start, TextPos* end) const;
  int GetSelectionState() const { return pane_->GetSelection().state; }
  int GetSelectionSide() const;
  int GetSelectedSentences(int* first, int* last, int addressing);
  void SetSelection(const TextPos& start, const TextPos& end, int mode);
  void SelectAll(int column);
  void ClearSelection(bool repaint);
  void SetTranslateRange(int first, int last, bool repaint);
  int GetSelectedText(std::string* out, int kind, int* start, int* length);
  void JumpTo(int sentence);
  // Replaces the selection with code-page bytes of the caret's text, or inserts them at the
  // caret when nothing is selected (the text dropped on the window). The store's result.
  int ReplaceSelection(std::string_view bytes);
  void ScrollIntoView(const TextPos& pos, bool force);

  // --- Translation display ---
  void SetTranslatingSentence(int sentence) { pane_->SetTranslatingSentence(sentence); }
  void SetCorrespondence(int sentence, const SpanTable& a, int kind, const SpanTable* b,
                         int phraseStart, int phraseLength) {
    pane_->SetCorrespondence(sentence, a, kind, b, phraseStart, phraseLength);
  }

  // --- Repainting ---
  void Repaint(bool refill, int first, int last, int part);
  // The scroll bar's range and thumb from the sentence count and the top row's sentence.
  void UpdateScrollBar();
  void RepaintSentenceAt(int sentence, int offset, int kind, int part);
  bool UpdatesLocked() const { return (state_ & kStateLocked) != 0; }

  // --- Deferred layout ---
  // Between these two calls the window lays nothing out and draws nothing: the caret moves,
  // but repaints, scrolls into view and the caret's placement are only remembered. The end
  // lays the rows out once, scrolls as the scrolls asked for would have, and repaints the
  // window. For a run of changes that each move the view and are drawn together (the steps
  // of a translation run between two turns of the event loop). A paint in between lays out
  // first.
  void BeginDeferredLayout() { deferred_ = true; }
  void EndDeferredLayout();
  bool LayoutDeferred() const { return deferred_; }
  // Lays out what a deferred run left waiting (nothing when nothing waits).
  void FlushLayout();

  // --- Highlight of the sentence being translated ---
  void SetHighlight(int sentence);
  void ClearHighlightRepaint(bool repaint);
  int GetHighlight() const { return highlight_; }

  // --- Search commands ---
  // Opens the Find (true) or Replace dialog; returns the values the dialog starts with.
  SearchDialogValues OpenFindDialog(bool find);
  int OpenDialog() const { return openDialog_; }
  // Finds or replaces from the caret: flags -1 and null texts take the kept ones.
  int FindReplace(int flags, const char* find, const char* replace);
  int ReplaceStep(int flags, const SearchDialogValues& dialog);
  // The dialogs' buttons.
  void OnFindNext(const SearchDialogValues& dialog);
  void OnReplace(const SearchDialogValues& dialog);
  void OnFindClose() { openDialog_ = -1; }
  int SearchFlags() const { return searchFlags_; }

  // --- doc::EditorWindow ---
  void RepaintAll(bool refill) override;
  void RepaintSentence(int index, int addressing, int fromPosition) override;
  void LockUpdate() override;
  void UnlockUpdate() override;
  void ClearSelection() override { ClearSelection(true); }
  void ClearHighlight() override { ClearHighlightRepaint(true); }
  void SetCaretPos(int index, int position, int kind, int addressing) override;
  void ScrollCaretIntoView() override;
  void SetFocus() override {
    if (parent_) parent_->OnEditorFocus();
  }
  void NotifyParent() override {
    if (parent_) parent_->OnEditorChanged();
  }
  int GetCaretSide() const override { return pane_->Caret().kind; }
  int GetLayout() const override { return 0; }
  void ResetColorSlots() override { colours_.ResetSlots(); }
  void ResetPanes() override;
  void SetDocModified(bool modified) override {
    docModified_ = modified;
    if (parent_) parent_->OnEditorModified(modified);
  }
  bool DocModified() const { return docModified_; }
  // The view that hears of modifications, focus and changes; null for none.
  void SetEditorParent(EditorParent* parent) { parent_ = parent; }

 private:
  static constexpr int kStateLocked = 0x10;
  static constexpr int kTimerMs = 100;
  bool CaretKindIsKorean() const { return GetCaretSide() == doc::kKindKorean; }

  doc::DocumentHost& docHost_;
  EditorParent* parent_ = nullptr;
  EditorHost& host_;
  TextMeasurer& measurer_;
  CEditColors colours_;
  std::unique_ptr<doc::CSentenceStore> ownedStore_;
  doc::CSentenceStore* store_ = nullptr;
  std::unique_ptr<CEditPainter> painter_;
  std::unique_ptr<CParallelPane> pane_;
  int state_ = 0;
  int margin_ = 4;
  int textWidth_ = 0;
  int height_ = 0;
  int visibleLines_ = 0;
  int highlight_ = 0;
  bool timerRunning_ = false;
  int lastX_ = -1, lastY_ = -1;
  bool leadPending_ = false;
  bool docModified_ = false;
  int openDialog_ = -1;
  int searchFlags_ = kSearchDown;
  bool deferred_ = false;
  bool layoutWaits_ = false;  // a deferred change waits to be laid out
  // The scrolls asked for while the layout waits: the last forced one, and after it the one
  // nearest the document's start and the last.
  std::optional<TextPos> scrollForced_, scrollFirst_, scrollLast_;
  void DeferScroll(const TextPos& pos, bool force);

  std::string findText_;
  std::string replaceText_;
  // A replace-all is under way: its replacements are one undo step, kept by the whole run.
  bool replacingAll_ = false;
};

}  // namespace tav::win
