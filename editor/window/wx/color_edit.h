// A multi-line text box drawn on a background colour of its own (white unless changed), read-only
// or not: a read-only box stays white where the toolkit would grey it. The right button takes
// the focus and shows the box's own menu; a box made without one shows no menu at all, not the
// toolkit's editing menu.
#pragma once

#include <wx/menu.h>
#include <wx/textctrl.h>

#include <memory>

namespace tav::win::wxui {

class ColorEdit : public wxTextCtrl {
 public:
  ColorEdit(wxWindow* parent, wxWindowID id, const wxSize& size,
            long style = wxTE_MULTILINE | wxTE_READONLY, std::unique_ptr<wxMenu> menu = nullptr);

  void SetColour(const wxColour& colour);
  const wxColour& Colour() const { return colour_; }

 private:
  void OnRightDown(wxMouseEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);

  wxColour colour_{255, 255, 255};
  std::unique_ptr<wxMenu> menu_;
};

}  // namespace tav::win::wxui
