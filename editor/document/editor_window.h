// The editor window as the sentence store sees it: the store asks it to repaint, to move the
// caret, to lock updates around multi-step edits, and tells it about the modified document.
// The window layer implements it; tests record through a fake.
#pragma once

namespace tav::doc {

class EditorWindow {
 public:
  virtual ~EditorWindow() = default;

  // Redraws everything; `refill` lays the panes out again first.
  virtual void RepaintAll(bool refill) = 0;
  // Redraws one sentence (or row) from a display position on.
  virtual void RepaintSentence(int index, int addressing, int fromPosition) = 0;
  // Update lock around multi-step edits; it does not nest.
  virtual void LockUpdate() = 0;
  virtual void UnlockUpdate() = 0;

  virtual void ClearSelection() = 0;
  virtual void ClearHighlight() = 0;
  virtual void SetCaretPos(int index, int position, int kind, int addressing) = 0;
  virtual void ScrollCaretIntoView() = 0;
  virtual void SetFocus() = 0;
  // Tells the window's parent that the document or its flags changed.
  virtual void NotifyParent() = 0;

  // The kind of the column that holds the caret.
  virtual int GetCaretSide() const = 0;
  // Layout 0 (parallel), 1 or 2 (a single pane).
  virtual int GetLayout() const = 0;

  virtual void ResetColorSlots() = 0;
  virtual void ResetPanes() = 0;
  // The document's modified mark, through the window's parent view.
  virtual void SetDocModified(bool modified) = 0;
};

}  // namespace tav::doc
