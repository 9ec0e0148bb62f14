// The program's flat button: grey caption and plain icon while the mouse is elsewhere, the hot
// icon and the caption colour while it is over the button (always, for an always-hot one).
// A press released outside the button is no click, and so is a key that went down elsewhere.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/icon.h>

namespace soraby::wxui {

class FlatButton : public wxControl {
 public:
  FlatButton(wxWindow* parent, wxWindowID id, const wxString& caption, const wxBitmap& hot,
             const wxBitmap& normal);
  void SetAlwaysHot(bool on);
  bool IsHot() const { return hot_ || alwaysHot_; }

 protected:
  wxSize DoGetBestSize() const override;
  bool AcceptsFocus() const override { return true; }

 private:
  void OnPaint(wxPaintEvent& event);
  void SetHot(bool hot);

  wxBitmap hotIcon_;
  wxBitmap normalIcon_;
  bool alwaysHot_ = false;
  bool hot_ = false;
  bool pressed_ = false;
  int keyDown_ = 0;  // Space or Enter while it is held down on the button
};

// The icons of the program, drawn in code: 32 by 32 pixels, hot ones in colour.
enum class Icon { kSearch, kRegister, kDelete, kSave, kClose, kProgram };
wxBitmap MakeIcon(Icon icon, bool hot);
// The program's own icon: its window's and its about box's.
wxIcon ProgramIcon();

}  // namespace soraby::wxui
