// The flat button and the program's icons.
#include "userdict/wx/flat_button.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

namespace soraby::wxui {

namespace {
// Draws a borderless button with an icon and a caption, and also the icons themselves. Input
// events only change a few flags; OnPaint() derives the look from them, so no handler draws
// anything. A completed press by mouse or key sends an ordinary wxEVT_BUTTON, so it is bound like
// that of a wxButton. MakeIcon() draws a picture in a hot or a grey variant, matching the two
// bitmaps the button's constructor takes.
constexpr int kIconSize = 32;
// The icon sits 2 pixels in from the left; the caption follows it.
constexpr int kIconLeft = 2;
constexpr int kCaptionGap = 4;
}  // namespace

FlatButton::FlatButton(wxWindow* parent, wxWindowID id, const wxString& caption,
                       const wxBitmap& hot, const wxBitmap& normal)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      hotIcon_(hot),
      normalIcon_(normal) {
  SetLabel(caption);
  // Stops wxWidgets from erasing the background itself, which wxAutoBufferedPaintDC requires;
  // OnPaint() fills the whole area instead.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &FlatButton::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent&) { SetHot(true); });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { SetHot(false); });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    pressed_ = true;
    SetFocus();
    Refresh();
    e.Skip();
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    // Read before the flag is cleared. Releasing outside the button gives no click, while dragging
    // out and back in still does, since leaving clears only the hot state.
    const bool click = pressed_ && GetClientRect().Contains(e.GetPosition());
    pressed_ = false;
    if (!GetClientRect().Contains(e.GetPosition())) SetHot(false);
    Refresh();
    if (click) {
      wxCommandEvent event(wxEVT_BUTTON, GetId());
      event.SetEventObject(this);
      ProcessWindowEvent(event);
    }
  });
  // Space or Enter clicks when it comes up after it went down here: the Enter that closed a
  // message box this button opened comes up on the button, and is no second click.
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_SPACE || e.GetKeyCode() == WXK_RETURN) keyDown_ = e.GetKeyCode();
    e.Skip();
  });
  Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
    // A different key coming up also ends the wait: Space down, Shift up, Space up gives no click,
    // because Shift's release has already set keyDown_ to 0.
    const bool click = keyDown_ != 0 && e.GetKeyCode() == keyDown_;
    keyDown_ = 0;
    pressed_ = false;
    if (click) {
      wxCommandEvent event(wxEVT_BUTTON, GetId());
      event.SetEventObject(this);
      ProcessWindowEvent(event);
    }
    e.Skip();
  });
  // A press begun here must not be completed after the focus has been elsewhere.
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    pressed_ = false;
    keyDown_ = 0;
    SetHot(false);
    e.Skip();
  });
  // Needs the label and icons already set, as the best size is measured from them.
  SetInitialSize(DoGetBestSize());
}

void FlatButton::SetAlwaysHot(bool on) {
  alwaysHot_ = on;
  Refresh();
}

void FlatButton::SetHot(bool hot) {
  if (hot_ == hot) return;
  hot_ = hot;
  Refresh();
}

wxSize FlatButton::DoGetBestSize() const {
  // wxClientDC takes a non-const window, hence the cast; it serves only to measure text here.
  wxClientDC dc(const_cast<FlatButton*>(this));
  dc.SetFont(GetFont());
  const wxSize text = GetLabel().empty() ? wxSize(0, 0) : dc.GetTextExtent(GetLabel());
  const int icon = hotIcon_.IsOk() ? kIconSize : 0;
  // An icon without a caption gives 2 + 32 + 4 + 0 + 8 = 46 by 32 + 6 = 38 pixels. The icon counts
  // as 32 pixels whatever the bitmap's own size, while OnPaint() goes by the bitmap.
  return wxSize(kIconLeft + icon + kCaptionGap + text.x + 8, std::max(icon, text.y) + 6);
}

void FlatButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxRect rect = GetClientRect();
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  // A disabled button never counts as hot, so it gets the normal icon, turned to its disabled look
  // below, and no frame.
  const bool hot = IsHot() && IsEnabled();
  if (hot && !alwaysHot_) {
    // The hot look's frame: light at the top and left, dark at the bottom and right, the two
    // exchanged while pressed.
    wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    if (pressed_) std::swap(light, dark);
    dc.SetPen(wxPen(light));
    dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetLeft(), rect.GetTop());
    dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetTop());
    dc.SetPen(wxPen(dark));
    dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
    dc.DrawLine(rect.GetRight(), rect.GetBottom(), rect.GetLeft(), rect.GetBottom());
  }
  const wxBitmap& icon = hot ? hotIcon_ : normalIcon_;
  int x = kIconLeft;
  if (icon.IsOk()) {
    const int y = (rect.height - icon.GetHeight()) / 2;
    // A 32-pixel icon in a height of 38 starts at (38 - 32) / 2 = 3; a button lower than its icon
    // would give a negative y, which is held at 0.
    dc.DrawBitmap(IsEnabled() ? icon : icon.ConvertToDisabled(), x, std::max(0, y), true);
    x += icon.GetWidth() + kCaptionGap;
  }
  if (!GetLabel().empty()) {
    dc.SetFont(GetFont());
    dc.SetTextForeground(hot ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)
                             : wxColour(128, 128, 128));
    const wxSize text = dc.GetTextExtent(GetLabel());
    dc.DrawText(GetLabel(), x, (rect.height - text.y) / 2);
  }
}

wxBitmap MakeIcon(Icon icon, bool hot) {
  wxBitmap bitmap(kIconSize, kIconSize, 24);
  {
    wxMemoryDC dc(bitmap);
    // Pixels left in this colour turn transparent at the end, so no pen or brush below may use it;
    // the grey fill of 235 in kRegister comes close but differs.
    const wxColour mask(240, 240, 240);
    dc.SetBackground(wxBrush(mask));
    dc.Clear();
    const wxColour ink = hot ? wxColour(0, 90, 200) : wxColour(120, 120, 120);
    const wxColour red = hot ? wxColour(200, 30, 30) : wxColour(140, 140, 140);
    dc.SetPen(wxPen(ink, 3));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    switch (icon) {
      case Icon::kSearch:
        dc.DrawCircle(13, 13, 8);
        dc.DrawLine(19, 19, 28, 28);
        break;
      case Icon::kRegister:
        dc.SetBrush(wxBrush(hot ? wxColour(255, 250, 220) : wxColour(235, 235, 235)));
        dc.SetPen(wxPen(ink, 1));
        dc.DrawRectangle(5, 3, 18, 24);
        dc.SetPen(wxPen(red, 3));
        dc.DrawLine(24, 14, 24, 28);
        dc.DrawLine(17, 21, 31, 21);
        break;
      case Icon::kDelete:
        dc.SetPen(wxPen(red, 4));
        dc.DrawLine(7, 7, 25, 25);
        dc.DrawLine(25, 7, 7, 25);
        break;
      case Icon::kSave:
        dc.SetBrush(wxBrush(ink));
        dc.SetPen(wxPen(ink, 1));
        dc.DrawRectangle(5, 5, 22, 22);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(10, 6, 12, 8);
        dc.DrawRectangle(9, 18, 14, 8);
        break;
      case Icon::kProgram:
        // A dictionary: a blue cover over white pages, with a red ribbon.
        dc.SetPen(wxPen(wxColour(120, 120, 120), 1));
        dc.SetBrush(*wxWHITE_BRUSH);
        // Drawn before the cover, which overlaps it: the pages span x 9 to 27 and the cover 4 to
        // 23, so a strip of 4 pixels shows at the right.
        dc.DrawRectangle(9, 4, 19, 24);
        dc.SetPen(wxPen(ink, 1));
        dc.SetBrush(wxBrush(ink));
        dc.DrawRectangle(4, 2, 20, 26);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(8, 7, 12, 6);
        dc.SetPen(wxPen(red, 3));
        dc.DrawLine(18, 27, 18, 31);
        break;
      case Icon::kClose:
        dc.SetPen(wxPen(ink, 2));
        dc.DrawRectangle(7, 4, 16, 24);
        dc.SetPen(wxPen(red, 3));
        dc.DrawLine(14, 16, 29, 16);
        dc.DrawLine(24, 11, 29, 16);
        dc.DrawLine(24, 21, 29, 16);
        break;
    }
    // The bitmap has to leave the DC before wxMask reads its pixels; it then owns the mask, so
    // nothing deletes the mask here.
    dc.SelectObject(wxNullBitmap);
    bitmap.SetMask(new wxMask(bitmap, mask));
  }
  return bitmap;
}

wxIcon ProgramIcon() {
  wxIcon icon;
  icon.CopyFromBitmap(MakeIcon(Icon::kProgram, true));
  return icon;
}

}  // namespace soraby::wxui
