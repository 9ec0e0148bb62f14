// A push button with a bitmap beside its caption, drawn by itself: the face, the frame (none
// while pressed), the image and caption shifted by a pixel while pressed, a greyed image and an
// embossed caption while disabled, and the focus frame. Sends the button event on release.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

namespace tav::win::wxui {

class ImageButton : public wxControl {
 public:
  ImageButton(wxWindow* parent, wxWindowID id, const wxString& caption, const wxBitmap& image);
  // A new image; the colour `mask` of it is left transparent.
  bool SetImage(const wxBitmap& image, const wxColour& mask);
  bool Pressed() const { return pressed_; }

 protected:
  wxSize DoGetBestSize() const override;
  bool AcceptsFocus() const override { return true; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);
  void Click();

  wxBitmap image_;
  wxBitmap disabled_;
  bool pressed_ = false;
};

}  // namespace tav::win::wxui
