// A multi-line text box on a background colour of its own.
#include "editor/window/wx/color_edit.h"

namespace tav::win::wxui {

ColorEdit::ColorEdit(wxWindow* parent, wxWindowID id, const wxSize& size, long style,
                     std::unique_ptr<wxMenu> menu)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, size, style), menu_(std::move(menu)) {
  SetColour(colour_);
  Bind(wxEVT_RIGHT_DOWN, &ColorEdit::OnRightDown, this);
  Bind(wxEVT_CONTEXT_MENU, &ColorEdit::OnContextMenu, this);
}

void ColorEdit::SetColour(const wxColour& colour) {
  colour_ = colour;
  SetBackgroundColour(colour);
  Refresh();
}

void ColorEdit::OnRightDown(wxMouseEvent& event) {
  SetFocus();
  event.Skip();
}

void ColorEdit::OnContextMenu(wxContextMenuEvent&) {
  // Handled here either way: the toolkit's own editing menu never shows.
  SetFocus();
  if (menu_) PopupMenu(menu_.get());
}

}  // namespace tav::win::wxui
