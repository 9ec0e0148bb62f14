// What the editor window logic asks of the real window around it: repaints, the caret, the
// auto-scroll timer, the mouse capture, the scroll bar, the cursor shape and commands posted to
// the main window. Beeps and status-bar texts go through the document host that the sentence
// store already uses. The toolkit layer implements it; tests record the calls.
#pragma once

namespace tav::win {

enum class CursorShape { kArrow, kIBeam, kTranslate, kLock };

class EditorHost {
 public:
  virtual ~EditorHost() = default;
  // Marks a part of the client area for repainting; the paint event draws it later.
  virtual void Invalidate(int x, int y, int width, int height) = 0;
  // Places the caret (a bar of `width` x `height`) at (x, y), or hides it.
  virtual void PlaceCaret(int x, int y, int width, int height, bool visible) = 0;
  virtual bool HasFocus() const = 0;
  // The auto-scroll timer: one timer, calling the editor's timer handler every `ms`.
  virtual void StartTimer(int ms) = 0;
  virtual void StopTimer() = 0;
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
  virtual bool HasCapture() const = 0;
  // The vertical scroll bar: range minimum..maximum with the thumb at `position`.
  virtual void SetScrollBar(int minimum, int maximum, int position) = 0;
  virtual void SetCursor(CursorShape shape) = 0;
  // Posts a command to the application's main window (the mode commands).
  virtual void PostCommand(int command) = 0;
};

}  // namespace tav::win
