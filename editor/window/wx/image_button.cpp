// Drawing and clicking the image button.
#include "editor/window/wx/image_button.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "editor/window/image_button_layout.h"

namespace tav::win::wxui {

namespace {
// Turns edge coordinates into position and size: left 6, top 4, right 38, bottom 36 gives a 32 by
// 32 rectangle at (6, 4).
wxRect ToWx(const Rect& r) { return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
}  // namespace

ImageButton::ImageButton(wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxBitmap& image)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS) {
  SetLabel(caption);
  // wxAutoBufferedPaintDC in OnPaint needs this style. It also stops the background from being
  // erased separately before a paint, so OnPaint must cover the whole client area itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Without a valid bitmap both members stay empty, and sizing and painting count the image as 0
  // by 0.
  if (image.IsOk()) {
    image_ = image;
    disabled_ = image.ConvertToDisabled();
  }
  Bind(wxEVT_PAINT, &ImageButton::OnPaint, this);
  // A quick second press arrives as a double click instead of a button-down, so OnMouse takes both
  // as a press.
  for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_LEAVE_WINDOW})
    Bind(type, &ImageButton::OnMouse, this);
  Bind(wxEVT_KEY_DOWN, &ImageButton::OnKey, this);
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) { Refresh(); e.Skip(); });
  // Asks DoGetBestSize, so it comes after the caption and the image are set.
  SetInitialSize();
}

bool ImageButton::SetImage(const wxBitmap& image, const wxColour& mask) {
  if (!image.IsOk()) return false;
  image_ = image;
  // The bitmap takes ownership of the mask. It is set before the greyed copy is made, so that the
  // copy comes from the masked image.
  image_.SetMask(new wxMask(image_, mask));
  disabled_ = image_.ConvertToDisabled();
  InvalidateBestSize();
  Refresh();
  return true;
}

wxSize ImageButton::DoGetBestSize() const {
  const wxSize text = GetTextExtent(GetLabel());
  const int iw = image_.IsOk() ? image_.GetWidth() : 0, ih = image_.IsOk() ? image_.GetHeight() : 0;
  // A 32 by 32 image with a 50 by 13 caption gives 6 + 32 + 6 + 50 + 6 = 100 wide and max(40, 25)
  // = 40 high. Without an image the gaps remain, giving 68 wide.
  return wxSize(6 + iw + 6 + text.x + 6, std::max(ih + 8, text.y + 12));
}

void ImageButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  const wxRect item(wxPoint(0, 0), size);
  const bool focused = HasFocus(), enabled = IsEnabled();
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  wxRect frame = item;
  // Leaves the outermost pixel free for the black rectangle that goes around the native frame to
  // mark the focus.
  if (focused) frame.Deflate(1);
  if (!pressed_)
    wxRendererNative::Get().DrawPushButton(this, dc, frame, enabled ? 0 : int{wxCONTROL_DISABLED});
  if (enabled && (focused || pressed_)) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(pressed_ ? frame : item);
  }
  const ImageButtonLayout l = LayOutImageButton(size.x, size.y, image_.IsOk() ? image_.GetWidth() : 0,
                                                image_.IsOk() ? image_.GetHeight() : 0);
  if (focused) wxRendererNative::Get().DrawFocusRect(this, dc, ToWx(l.focus));
  const int shift = pressed_ ? 1 : 0;
  if (image_.IsOk())
    dc.DrawBitmap(enabled ? image_ : disabled_, l.image.left + shift, l.image.top + shift, true);
  wxRect caption = ToWx(l.caption);
  caption.Offset(shift, shift);
  dc.SetFont(GetFont());
  if (enabled) {
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  } else {
    // Embossed: a light copy one pixel right and down under the grey caption.
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    wxRect emboss = caption;
    emboss.Offset(1, 1);
    dc.DrawLabel(GetLabel(), emboss, wxALIGN_CENTER);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  }
  dc.DrawLabel(GetLabel(), caption, wxALIGN_CENTER);
}

void ImageButton::OnMouse(wxMouseEvent& event) {
  const wxEventType t = event.GetEventType();
  if (!IsEnabled()) return;
  if (t == wxEVT_LEFT_DOWN || t == wxEVT_LEFT_DCLICK) {
    SetFocus();
    pressed_ = true;
  } else if (t == wxEVT_LEFT_UP) {
    const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
    const bool was = pressed_;
    // Cleared before Click, so a handler of the button event already sees Pressed() as false.
    // Leaving the window also drops the press, and coming back with the button held does not
    // restore it.
    pressed_ = false;
    if (was && inside) Click();
  } else if (t == wxEVT_LEAVE_WINDOW) {
    pressed_ = false;
  }
  Refresh();
}

void ImageButton::OnKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_SPACE || event.GetKeyCode() == WXK_RETURN) {
    Click();
    return;
  }
  event.Skip();
}

void ImageButton::Click() {
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  // Handlers run before this call returns; a command event also travels up to the parent windows.
  ProcessWindowEvent(click);
}

}  // namespace tav::win::wxui
