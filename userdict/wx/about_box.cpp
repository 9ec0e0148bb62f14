// The about box.
#include "userdict/wx/about_box.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/wx/utf8_text.h"
#include "userdict/soraby_strings.h"
#include "userdict/wx/flat_button.h"

namespace soraby::wxui {

// Builds a modal dialog on the stack, with the icon and version text in a row above an OK button,
// and returns once the user has closed it; the dialog and its child controls go when the function
// ends.
void ShowAboutBox(wxWindow* parent) {
  using plat::gui::U;
  wxDialog box(parent, wxID_ANY, U(kAboutCaption));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(&box, wxID_ANY, MakeIcon(Icon::kProgram, true)), 0, wxALL, 12);
  row->Add(new wxStaticText(&box, wxID_ANY, U(kAboutVersion)), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 24);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(row, 0, wxEXPAND | wxTOP, 6);
  column->Add(new wxButton(&box, wxID_OK, "OK"), 0, wxALL | wxALIGN_RIGHT, 12);
  // Wide enough for the whole caption beside the title bar's buttons.
  column->SetMinSize(box.FromDIP(wxSize(320, -1)));
  box.SetIcon(ProgramIcon());
  // Comes after the items and the minimum size are in place, because it measures them; centring
  // then needs the final size.
  box.SetSizerAndFit(column);
  box.CentreOnParent();
  box.ShowModal();
}

}  // namespace soraby::wxui
