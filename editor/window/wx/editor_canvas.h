// The editor's real window: a toolkit window that owns the view's editor control and feeds it
// the window's events (paint, size, scroll bar, mouse, keys, typed and committed text, focus,
// the auto-scroll timer), and answers the control's requests (repaint, caret, timer, capture,
// scroll bar, cursor, posted commands). Painting happens in the paint event only: the logic
// marks areas, the toolkit sends the paint event, the logic draws. The caret bar is drawn in
// the same pass and blinks by repainting its cell.
#pragma once

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/window/pane_edit.h"
#include "editor/window/wx/display_fonts.h"
#include "editor/window/wx/images.h"
#include "editor/window/wx/preedit_bridge.h"

namespace tav::win::wxui {

// A recipient of the mail submenu.
struct MailRecipient {
  std::string name;  // UTF-8
  bool used = false;
};

// The first mail recipient's command; recipient N takes this + N.
constexpr int kCmdMailRecipientBase = 10000;

// The toolkit's menus take item ids below 0x7FFF: the menu's items carry small ids that stand
// for the editor's commands (recipients keep their own).
int MenuIdOf(int command);
int CommandOfMenuId(int id);

// The context menu of the editor for what the control worked out, with the item images.
std::unique_ptr<wxMenu> BuildContextMenu(const ContextMenu& state, const ImageSet& images,
                                         const std::vector<MailRecipient>& recipients);

// A toolkit key code as the virtual key the editor reacts to; -1 for other keys.
int VirtualKeyOf(int wxKeyCode);

class EditorCanvas : public wxWindow {
 public:
  EditorCanvas(wxWindow* parent, doc::DocumentHost& docHost, EditorView& view, int& imeState,
               int pixelHeight = kDefaultPixelHeight);
  ~EditorCanvas() override;

  // Creates the control's store (or takes `store`) and lays the window out; the control's
  // result (0, or negative on failure).
  std::int16_t CreateEditor(doc::CSentenceStore* store, int margin, const char* programFolder,
                            const char* workFolder, int workNumber);
  CPaneEdit& Editor() { return *editor_; }
  const ImageSet& Images() const { return images_; }
  const DisplayFonts& Fonts() const { return *fonts_; }
  // Commands the editor posts to the main window and the context menu's choices.
  void SetCommandHandler(std::function<void(int)> handler) { onCommand_ = std::move(handler); }
  void SetMailRecipients(std::vector<MailRecipient> recipients) { recipients_ = std::move(recipients); }
  // Whether the clipboard holds text the editor can paste (greys the menu's paste item).
  void SetCanPaste(std::function<bool()> canPaste) { canPaste_ = std::move(canPaste); }
  // A new display font (the Japanese face; the Korean face stays): measures again and re-lays out.
  void SetDisplayFont(int pixelHeight, const wxString& japaneseFace);

  // Text the input method committed (also any typed character beyond ASCII): inserted in the
  // caret text's code page, ending a running composition first.
  void InsertCommitted(const std::u16string& text);
  // The input method's composition string changed (empty: cancelled).
  void OnPreedit(const std::u16string& text);

  // Whether the composition string of the input method reaches the window.
  bool HasInputMethodContext() const { return preedit_ && preedit_->Connected(); }

  // The caret bar as the last paint drew it (for the window's users and tests).
  wxRect CaretRect() const { return caretRect_; }
  bool CaretShown() const { return caretVisible_; }

 private:
  class Host;

  void OnPaint(wxPaintEvent& event);
  std::vector<wxRect> PaintedAreas(wxDC& dc);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnFocus(wxFocusEvent& event);
  void OnContextMenuKey(wxContextMenuEvent& event);
  void ShowContextMenu(int x, int y);
  void Command(int command);
  void ConnectInputMethod();
  void UseClassicScrollBar();
  void SetCaretBar(int x, int y, int width, int height, bool visible);
  void BlinkCaret();

  std::unique_ptr<DisplayFonts> fonts_;
  std::unique_ptr<WxTextMeasurer> measurer_;
  ImageSet images_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<PreeditBridge> preedit_;
  wxTimer dragTimer_;
  wxTimer blinkTimer_;
  bool created_ = false;  // events before the control is created are ignored
  int scrollMin_ = 1;
  wxRect caretRect_;
  bool caretVisible_ = false;
  bool caretPhase_ = true;
  std::function<void(int)> onCommand_;
  std::function<bool()> canPaste_;
  std::vector<MailRecipient> recipients_;
  std::unique_ptr<CPaneEdit> editor_;  // declared last, so it goes first: it calls the host
};

}  // namespace tav::win::wxui
