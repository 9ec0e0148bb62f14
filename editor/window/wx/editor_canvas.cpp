// The editor's toolkit window: events in, requests out.
#include "editor/window/wx/editor_canvas.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "editor/document/sentence_table.h"
#include "editor/window/wx/dc_surface.h"
#include "editor/window/wx/desktop_colours.h"
#include "platform/codepage.h"
#include "platform/wx/menu_modes.h"

namespace tav::win::wxui {

namespace {
// Carries toolkit events into the editor and the editor's requests back to the window. The
// handlers translate key codes, scroll events, mouse positions and text into calls on editor_,
// while Host answers its requests for repainting, caret, timer, capture, scroll bar and commands.
// created_ gates painting and input: until CreateEditor succeeds, the canvas paints white and
// events are not passed on. Layout and drawing share one fonts object, so a font change must also
// reset the measurer before the editor lays out again. Menu choices leave through Command to the
// handler held in onCommand_.
constexpr int kBlinkMs = 530;
constexpr int kDragTimerId = 1;
constexpr int kBlinkTimerId = 2;
constexpr int kWindowColour = 0xFFFFFF;

// Menu texts carry U+001E where the mnemonic marker stands.
wxString MenuText(const std::string& utf8) {
  // U+001E is a single byte in UTF-8 and cannot occur inside a multi-byte character, so replacing
  // bytes leaves the Japanese text intact.
  std::string t = utf8;
  std::replace(t.begin(), t.end(), '\x1E', '&');
  return wxString::FromUTF8(t);
}

// The position in this table decides the menu id: the first entry gets id 1, the last id 9.
// MenuIdOf and CommandOfMenuId both read it, so reordering changes the ids on both sides together.
constexpr int kMenuCommands[] = {kCmdCut,           kCmdCopy,           kCmdPaste,
                                 kCmdCorrespondence, kCmdChangeTranslation, kCmdUserDictionary,
                                 kCmdMailTranslation, kCmdMailBoth,       kCmdMailReply};
constexpr int kMenuCommandCount = static_cast<int>(std::size(kMenuCommands));

// The menu owns the item after Append; the returned pointer is only borrowed.
wxMenuItem* Item(wxMenu& menu, int command, const char* utf8, const wxBitmap* image) {
  auto* item = new wxMenuItem(&menu, MenuIdOf(command), MenuText(utf8));
  if (image) item->SetBitmap(*image);
  menu.Append(item);
  return item;
}
}  // namespace

// Commands from the table become small ids, such as kCmdCut to 1. Others, such as the mail
// recipients' commands, keep their own number as id.
int MenuIdOf(int command) {
  for (int i = 0; i < kMenuCommandCount; ++i)
    if (kMenuCommands[i] == command) return i + 1;
  return command;
}

// The reverse of MenuIdOf: table ids are looked up, ids from the recipient base upward are
// returned as they are, and the rest, negative ids included, give -1 for no command.
int CommandOfMenuId(int id) {
  if (id >= 1 && id <= kMenuCommandCount) return kMenuCommands[id - 1];
  return id >= kCmdMailRecipientBase ? id : -1;
}

// Builds a fresh menu for each opening, so the enabled flags, the correspondence text and the
// recipients are those of the moment. The caller owns the menu, which in turn owns its items and
// the mail submenu.
std::unique_ptr<wxMenu> BuildContextMenu(const ContextMenu& state, const ImageSet& images,
                                         const std::vector<MailRecipient>& recipients) {
  auto menu = std::make_unique<wxMenu>();
  Item(*menu, kCmdCut, "切り取り(&T)", &images.Menu(MenuImage::kCut));
  Item(*menu, kCmdCopy, "ｺﾋﾟｰ(&C)", &images.Menu(MenuImage::kCopy));
  Item(*menu, kCmdPaste, "貼り付け(&P)", &images.Menu(MenuImage::kPaste));
  menu->AppendSeparator();
  Item(*menu, kCmdCorrespondence, state.correspondenceText.c_str(), nullptr);
  Item(*menu, kCmdChangeTranslation, "訳語変更(\x1EY)...", nullptr);
  menu->AppendSeparator();
  Item(*menu, kCmdUserDictionary, "辞書登録(\x1EU)...", &images.Menu(MenuImage::kDictionary));
  menu->AppendSeparator();
  Item(*menu, kCmdMailTranslation, "メール送信 : 訳文", nullptr);
  auto* mail = new wxMenu;
  Item(*mail, kCmdMailBoth, "指定しない", &images.Menu(MenuImage::kMail));
  Item(*mail, kCmdMailReply, "返信メール", &images.Menu(MenuImage::kMail));
  // The recipient's index travels inside the command number: the third recipient gets
  // kCmdMailRecipientBase + 2, from which the receiver can recover the index.
  for (std::size_t i = 0; i < recipients.size(); ++i)
    Item(*mail, kCmdMailRecipientBase + static_cast<int>(i), recipients[i].name.c_str(),
         &images.Menu(recipients[i].used ? MenuImage::kRecipientUsed : MenuImage::kRecipient));
  auto* sub = new wxMenuItem(menu.get(), wxID_ANY, wxString::FromUTF8("メール送信 : 原文と訳文"),
                             wxEmptyString, wxITEM_NORMAL, mail);
  sub->SetBitmap(images.Menu(MenuImage::kMail));
  menu->Append(sub);
  // Enabling goes by menu id, hence MenuIdOf, and comes after the items have been appended.
  // Changing a translation follows the same flag as the correspondence entry.
  menu->Enable(MenuIdOf(kCmdCorrespondence), state.correspondenceEnabled);
  menu->Enable(MenuIdOf(kCmdChangeTranslation), state.correspondenceEnabled);
  menu->Enable(MenuIdOf(kCmdCut), state.cutCopyEnabled);
  menu->Enable(MenuIdOf(kCmdCopy), state.cutCopyEnabled);
  menu->Enable(MenuIdOf(kCmdPaste), state.pasteEnabled);
  return menu;
}

// Keypad keys share the code of their main counterparts. A result of -1 tells OnKeyDown to let the
// key go on and become a character event.
int VirtualKeyOf(int code) {
  switch (code) {
    case WXK_BACK: return kVkBack;
    case WXK_TAB: return kVkTab;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return kVkReturn;
    case WXK_ESCAPE: return kVkEscape;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: return kVkPrior;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: return kVkNext;
    case WXK_END:
    case WXK_NUMPAD_END: return kVkEnd;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: return kVkHome;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return kVkLeft;
    case WXK_UP:
    case WXK_NUMPAD_UP: return kVkUp;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return kVkRight;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return kVkDown;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return kVkDelete;
    default: return -1;
  }
}

// The editor's requests, answered by the window. Kept apart from the window class, whose own
// functions of the same names mean other things.
class EditorCanvas::Host : public EditorHost {
 public:
  explicit Host(EditorCanvas& w) : w_(w) {}
  void Invalidate(int x, int y, int width, int height) override {
    w_.RefreshRect(wxRect(x, y, width, height), false);
  }
  void PlaceCaret(int x, int y, int width, int height, bool visible) override {
    w_.SetCaretBar(x, y, width, height, visible);
  }
  bool HasFocus() const override { return w_.wxWindow::HasFocus(); }
  void StartTimer(int ms) override { w_.dragTimer_.Start(ms); }
  void StopTimer() override { w_.dragTimer_.Stop(); }
  // Toolkit captures are stacked and have to be matched by releases, while the editor may ask
  // twice. The checks here and in ReleaseMouse keep at most one capture of this window and never
  // release one it does not hold.
  void CaptureMouse() override {
    if (!w_.wxWindow::HasCapture()) w_.wxWindow::CaptureMouse();
  }
  void ReleaseMouse() override {
    if (w_.wxWindow::HasCapture()) w_.wxWindow::ReleaseMouse();
  }
  bool HasCapture() const override { return w_.wxWindow::HasCapture(); }
  // The scroll bar takes the last of the values set in one turn of the event loop: a run of
  // steps that each move the view sets the toolkit's bar once.
  void SetScrollBar(int minimum, int maximum, int position) override {
    // The toolkit's bar counts from 0, the editor from its own minimum: minimum 1, maximum 10 and
    // position 3 become range 10 and position 2. The minimum is kept so that OnScroll can add it
    // back. An empty span still gets a range of 1, which keeps the clamp's bounds in order.
    w_.scrollMin_ = minimum;
    const int range = std::max(1, maximum - minimum + 1);
    scroll_ = {std::clamp(position - minimum, 0, range - 1), range};
    // A call already queued will read scroll_ when it runs, so updating the pair above is enough.
    if (scrollPending_) return;
    scrollPending_ = true;
    w_.CallAfter([this] {
      scrollPending_ = false;
      // Skips the toolkit call when the bar already shows these values.
      if (w_.GetScrollPos(wxVERTICAL) == scroll_.first &&
          w_.GetScrollRange(wxVERTICAL) == scroll_.second)
        return;
      w_.SetScrollbar(wxVERTICAL, scroll_.first, 1, scroll_.second, true);
    });
  }
  void SetCursor(CursorShape shape) override { w_.wxWindow::SetCursor(w_.images_.Cursor(shape)); }
  // The command runs from the event loop after the current handler has returned, not in the middle
  // of the editor call that asked for it.
  void PostCommand(int command) override {
    w_.CallAfter([this, command] { w_.Command(command); });
  }

 private:
  EditorCanvas& w_;
  std::pair<int, int> scroll_{0, 1};  // position and range
  bool scrollPending_ = false;
};

EditorCanvas::EditorCanvas(wxWindow* parent, doc::DocumentHost& docHost, EditorView& view,
                           int& imeState, int pixelHeight)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxVSCROLL | wxALWAYS_SHOW_SB | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      fonts_(std::make_unique<DisplayFonts>(pixelHeight)),
      measurer_(std::make_unique<WxTextMeasurer>(*fonts_)),
      host_(std::make_unique<Host>(*this)),
      dragTimer_(this, kDragTimerId),
      blinkTimer_(this, kBlinkTimerId) {
  // The panes' system colours are the desktop's.
  UseDesktopColours();
  // wxAutoBufferedPaintDC in OnPaint requires this style: the toolkit then leaves the background
  // alone and OnPaint has to cover it.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  UseClassicScrollBar();
  SetFont(fonts_->Japanese());
  // The editor is given references to the host and the measurer, so both have to exist before it
  // and outlive it.
  editor_ = std::make_unique<CPaneEdit>(docHost, *host_, *measurer_, view, imeState);
  // The toolkit makes the input-method context when the window is realised.
  Bind(wxEVT_CREATE, [this](wxWindowCreateEvent& e) {
    ConnectInputMethod();
    e.Skip();
  });
  // Tried here as well, in case the window is realised already; OnFocus tries once more later.
  ConnectInputMethod();
  Bind(wxEVT_PAINT, &EditorCanvas::OnPaint, this);
  Bind(wxEVT_SIZE, &EditorCanvas::OnSize, this);
  for (auto type : {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                    wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                    wxEVT_SCROLLWIN_THUMBRELEASE, wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM})
    Bind(type, &EditorCanvas::OnScroll, this);
  for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION,
                    wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOUSEWHEEL, wxEVT_ENTER_WINDOW})
    Bind(type, &EditorCanvas::OnMouse, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &EditorCanvas::OnCaptureLost, this);
  // Another window takes over (the help): a press under way ends where it stands.
  Bind(plat::gui::EVT_CANCEL_MODE, [this](wxCommandEvent&) {
    dragTimer_.Stop();
    if (created_) editor_->CancelMode();
  });
  Bind(wxEVT_KEY_DOWN, &EditorCanvas::OnKeyDown, this);
  Bind(wxEVT_CHAR, &EditorCanvas::OnChar, this);
  Bind(wxEVT_SET_FOCUS, &EditorCanvas::OnFocus, this);
  Bind(wxEVT_KILL_FOCUS, &EditorCanvas::OnFocus, this);
  Bind(wxEVT_CONTEXT_MENU, &EditorCanvas::OnContextMenuKey, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { if (created_) editor_->OnTimer(); }, kDragTimerId);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { BlinkCaret(); }, kBlinkTimerId);
}

EditorCanvas::~EditorCanvas() {
  // Cleared first, so that events arriving during the teardown no longer reach the editor. The
  // input bridge goes before the editor because its callback leads there.
  created_ = false;
  dragTimer_.Stop();
  blinkTimer_.Stop();
  preedit_.reset();
  editor_.reset();
}

// A negative result leaves created_ false and the canvas blank. On success the layout size is set
// here, because OnSize did not pass on the sizes that came earlier.
std::int16_t EditorCanvas::CreateEditor(doc::CSentenceStore* store, int margin,
                                        const char* programFolder, const char* workFolder,
                                        int workNumber) {
  const std::int16_t rc = editor_->Create(store, margin, programFolder, workFolder, workNumber);
  if (rc < 0) return rc;
  created_ = true;
  const wxSize size = GetClientSize();
  editor_->SetLayoutRect(size.x, size.y);
  return rc;
}

void EditorCanvas::SetDisplayFont(int pixelHeight, const wxString& japaneseFace) {
  *fonts_ = DisplayFonts(pixelHeight, japaneseFace);
  // The measurer refers to the same fonts object, whose contents have just been replaced, but it
  // still holds widths and a line height of the old faces. They must be dropped before
  // FontChanged, or the new layout would use old measurements.
  measurer_->Reset();
  SetFont(fonts_->Japanese());
  if (created_) editor_->FontChanged();
}

void EditorCanvas::UseClassicScrollBar() {
  // An overlay scroll bar would lie over the right column's end and its header mark: the bar
  // takes a width of its own, and the client area (the pane's width) ends where it starts.
  GtkRange* bar = m_scrollBar[ScrollDir_Vert];
  GtkWidget* parent = bar ? gtk_widget_get_parent(GTK_WIDGET(bar)) : nullptr;
  if (parent && GTK_IS_SCROLLED_WINDOW(parent))
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(parent), FALSE);
}

// Keeps a bridge that is connected and replaces one that is not, so it can be called at each
// occasion when the input method may have become available.
void EditorCanvas::ConnectInputMethod() {
  if (preedit_ && preedit_->Connected()) return;
  preedit_ = std::make_unique<PreeditBridge>(*this, [this](const std::u16string& t) { OnPreedit(t); });
}

void EditorCanvas::Command(int command) {
  if (onCommand_) onCommand_(command);
}

// --- Paint and size ---

std::vector<wxRect> EditorCanvas::PaintedAreas(wxDC& dc) {
  // The toolkit reports the update region as one bounding box; the drawing context's clip
  // holds its rectangles (a keystroke's rows and the lock marks' column, not what lies
  // between them).
  std::vector<wxRect> areas;
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) {
    if (auto* cr = static_cast<cairo_t*>(gc->GetNativeContext())) {
      cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
      // Cairo reports a failure status when the clip cannot be expressed as rectangles; areas then
      // stays empty and the update region below is used. The list has to be destroyed in either
      // case.
      if (list->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < list->num_rectangles; ++i) {
          const cairo_rectangle_t& r = list->rectangles[i];
          // Rounds outward so that partly covered pixels are painted too: x 10.4 with width 5.2
          // ends at 15.6 and becomes pixels 10 up to 16, a width of 6.
          const int x = static_cast<int>(std::floor(r.x)), y = static_cast<int>(std::floor(r.y));
          areas.emplace_back(x, y, static_cast<int>(std::ceil(r.x + r.width)) - x,
                             static_cast<int>(std::ceil(r.y + r.height)) - y);
        }
      }
      cairo_rectangle_list_destroy(list);
    }
  }
  if (areas.empty())
    for (wxRegionIterator it(GetUpdateRegion()); it; ++it) areas.push_back(it.GetRect());
  return areas;
}

void EditorCanvas::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  if (!created_) {
    dc.SetBackground(wxBrush(ToWx(kWindowColour)));
    dc.Clear();
    return;
  }
  {
    // Only the cells of what was invalidated are drawn (a keystroke's rows, the caret's cell);
    // the pane draws every pixel of them.
    DcSurface surface(dc, *fonts_, *measurer_, images_);
    for (const wxRect& r : PaintedAreas(dc)) {
      // GetRight and GetBottom name the last pixel inside, while PaintRect ends one past it: x 10
      // with width 5 has GetRight 14 and is passed as 10 to 15.
      editor_->OnPaint(surface, PaintRect{r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1});
    }
  }
  // Drawn after the block above has closed, since the surface's destructor still paints the last
  // text run, whose background could otherwise cover the caret.
  if (caretVisible_ && caretPhase_) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(caretRect_);
  }
}

void EditorCanvas::OnSize(wxSizeEvent& event) {
  // The client size leaves out the scroll bar, so the panes are laid out only over the width they
  // can draw on.
  const wxSize size = GetClientSize();
  if (created_) editor_->SetLayoutRect(size.x, size.y);
  event.Skip();
}

void EditorCanvas::SetCaretBar(int x, int y, int width, int height, bool visible) {
  // The old rectangle is invalidated before it is overwritten; otherwise a moved caret would leave
  // its bar behind at the former place.
  if (caretVisible_) RefreshRect(caretRect_, false);
  caretVisible_ = visible;
  if (visible) {
    // The bar stands in the gap before the character at the caret, never over its strokes.
    caretRect_ = wxRect(x - width, y, width, height);
    // A caret that has just been placed starts in its visible phase, and restarting the timer
    // below gives it a full interval, so it stays visible while it keeps moving.
    caretPhase_ = true;
    // Korean texts compose on the spot; Japanese ones in the input method's window by the caret.
    if (created_ && preedit_) {
      preedit_->SetCaretRect(caretRect_);
      preedit_->SetOnTheSpot(editor_->GetCaretSide() == doc::kKindKorean);
    }
    RefreshRect(caretRect_, false);
    blinkTimer_.Start(kBlinkMs);
  } else {
    blinkTimer_.Stop();
  }
}

void EditorCanvas::BlinkCaret() {
  caretPhase_ = !caretPhase_;
  if (caretVisible_) RefreshRect(caretRect_, false);
}

// --- Scroll bar ---

void EditorCanvas::OnScroll(wxScrollWinEvent& event) {
  if (!created_ || event.GetOrientation() != wxVERTICAL) return;
  const wxEventType t = event.GetEventType();
  int action = -1;
  if (t == wxEVT_SCROLLWIN_LINEUP) action = kScrollLineUp;
  else if (t == wxEVT_SCROLLWIN_LINEDOWN) action = kScrollLineDown;
  else if (t == wxEVT_SCROLLWIN_PAGEUP) action = kScrollPageUp;
  else if (t == wxEVT_SCROLLWIN_PAGEDOWN) action = kScrollPageDown;
  else if (t == wxEVT_SCROLLWIN_THUMBTRACK || t == wxEVT_SCROLLWIN_THUMBRELEASE) action = kScrollThumb;
  else if (t == wxEVT_SCROLLWIN_TOP) action = kScrollTop;
  else if (t == wxEVT_SCROLLWIN_BOTTOM) action = kScrollBottom;
  // Undoes the shift made in SetScrollBar: with a minimum of 1, toolkit position 2 is the editor's
  // position 3. An event type not matched above leaves action at -1 and is dropped.
  if (action >= 0) editor_->OnVScroll(action, event.GetPosition() + scrollMin_);
}

// --- Mouse ---

void EditorCanvas::OnMouse(wxMouseEvent& event) {
  if (!created_) return;
  const int x = event.GetX(), y = event.GetY();
  const wxEventType t = event.GetEventType();
  if (t == wxEVT_LEFT_DOWN) {
    if (!wxWindow::HasFocus()) SetFocus();
    editor_->OnLButtonDown(x, y, event.ShiftDown());
  } else if (t == wxEVT_LEFT_UP) {
    editor_->OnLButtonUp(x, y);
  } else if (t == wxEVT_LEFT_DCLICK) {
    editor_->OnLButtonDblClk(x, y);
  } else if (t == wxEVT_MOTION || t == wxEVT_ENTER_WINDOW) {
    // The position is passed on before the cursor is asked for, so the shape can follow the new
    // place.
    editor_->OnMouseMove(x, y, event.LeftIsDown());
    editor_->OnSetCursor();
  } else if (t == wxEVT_RIGHT_DOWN) {
    if (!wxWindow::HasFocus()) SetFocus();
    editor_->OnRButtonDown(x, y);
  } else if (t == wxEVT_RIGHT_UP) {
    ShowContextMenu(x, y);
  } else if (t == wxEVT_MOUSEWHEEL) {
    // Sideways wheel movement is ignored instead of being taken for vertical scrolling.
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
    editor_->OnMouseWheel(event.GetWheelRotation(), event.ControlDown(), event.ShiftDown(),
                          event.GetLinesPerAction());
  }
}

void EditorCanvas::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // The drag ends where the mouse was last seen.
  dragTimer_.Stop();
  if (created_) editor_->CancelMode();
}

void EditorCanvas::OnContextMenuKey(wxContextMenuEvent& event) {
  if (!created_) return;
  wxPoint p = event.GetPosition();
  // The default position means that the menu was asked for without a pointer place, as from the
  // keyboard, so it opens at the caret. Real positions come in screen coordinates and are
  // converted.
  if (p == wxDefaultPosition) {
    int x = 0, y = 0;
    editor_->Pane().PositionToPoint(editor_->GetCaretPos(), &x, &y);
    p = wxPoint(x, y);
  } else {
    p = ScreenToClient(p);
  }
  ShowContextMenu(p.x, p.y);
}

void EditorCanvas::ShowContextMenu(int x, int y) {
  // Without a canPaste_ callback, pasting is reported as impossible.
  const ContextMenu state = editor_->OnContextMenu(x, y, canPaste_ ? canPaste_() : false);
  if (!state.shown) return;
  SetFocus();
  std::unique_ptr<wxMenu> menu = BuildContextMenu(state, images_, recipients_);
  // Waits until the menu closes and returns the chosen id, or wxID_NONE when it is dismissed. The
  // command is therefore run only after the popup is gone.
  const int chosen = GetPopupMenuSelectionFromUser(*menu, wxPoint(x, y));
  if (chosen != wxID_NONE && CommandOfMenuId(chosen) >= 0) Command(CommandOfMenuId(chosen));
}

// --- Keys and text ---

void EditorCanvas::OnKeyDown(wxKeyEvent& event) {
  const int vk = VirtualKeyOf(event.GetKeyCode());
  // While a syllable is composed in the text, Backspace takes back the input method's last
  // jamo: the key goes to the input method, which shows the shorter composition.
  const bool composing = created_ && editor_->Ime().State() == kImeProvisional;
  if (vk < 0 || !created_ || (composing && vk == kVkBack)) {
    event.Skip();  // becomes a character event
    return;
  }
  // The event is not skipped here, so no character event follows and keys such as Return or Tab
  // are not handled a second time in OnChar.
  editor_->OnKeyDown(vk, event.ControlDown(), event.ShiftDown());
}

void EditorCanvas::OnChar(wxKeyEvent& event) {
  const wxChar c = event.GetUnicodeKey();
  // Control characters and Ctrl or Alt combinations are not text; skipping leaves them to the
  // toolkit's further handling.
  if (!created_ || c == WXK_NONE || c < 0x20 || c == 0x7F || event.ControlDown() || event.AltDown()) {
    event.Skip();
    return;
  }
  if (c < 0x80) {
    editor_->OnChar(static_cast<unsigned char>(c));
    return;
  }
  std::u16string text;
  const auto code = static_cast<std::uint32_t>(c);
  // Characters beyond the basic plane need two UTF-16 units: U+20000 minus 0x10000 is 0x10000,
  // whose upper bits give D840 and whose lower ten bits give DC00.
  if (code >= 0x10000) {
    text.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
  } else {
    text.push_back(static_cast<char16_t>(code));
  }
  InsertCommitted(text);
}

void EditorCanvas::InsertCommitted(const std::u16string& text) {
  if (!created_) return;
  // While a composition is open, the commit belongs to the input-method state, which has to finish
  // it; typing the text directly would bypass that state.
  if (editor_->Ime().State() != kImeNone) {
    editor_->Ime().OnCommit(text);
    return;
  }
  // Typed like the bytes of a keyboard in the caret text's language, refused while busy and
  // when that language's code page cannot hold a character.
  editor_->TypeText(text);
}

void EditorCanvas::OnPreedit(const std::u16string& text) {
  if (created_) editor_->Ime().OnPreedit(text);
}

void EditorCanvas::OnFocus(wxFocusEvent& event) {
  // Skipped first, so the toolkit's own focus handling still takes place on every path, including
  // the early return.
  event.Skip();
  ConnectInputMethod();
  if (!created_) return;
  if (event.GetEventType() == wxEVT_SET_FOCUS) editor_->OnSetFocus();
  else editor_->OnKillFocus();
}

}  // namespace tav::win::wxui
