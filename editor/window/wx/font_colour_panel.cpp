// The font and colour page.
#include "editor/window/wx/font_colour_panel.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/fontdlg.h>
#include <wx/sizer.h>

#include <gtk/gtk.h>

#include <cstdlib>

#include "editor/window/wx/dc_surface.h"

namespace tav::win::wxui {

namespace {
constexpr int kPagePoints = 10;
const wxSize kSwatchSize(48, 20);
}  // namespace

// The height's sign is dropped, so -16 and 16 both give a font 16 pixels high; the zero width
// leaves the glyph width to the face. Weight collapses to two steps: 700 and up is bold, anything
// lower stays normal.
wxFont ToWxFont(const DisplayFont& font) {
  wxFontInfo info(wxSize(0, std::abs(font.height)));
  info.FaceName(wxString::FromUTF8(font.faceName));
  if (font.weight >= 700) info.Bold();
  return wxFont(info);
}

// Heights come back negative whatever sign went into ToWxFont, and the weight is only ever 400 or
// 700, so a weight of 600 sent through both functions returns as 400.
DisplayFont FromWxFont(const wxFont& font) {
  DisplayFont d;
  d.height = -font.GetPixelSize().y;
  d.weight = font.GetWeight() >= wxFONTWEIGHT_BOLD ? 700 : 400;
  d.faceName = font.GetFaceName().utf8_string();
  return d;
}

namespace {
// Built in a helper because the base class constructor needs the finished data before the dialog's
// own body runs.
wxFontData InitialData(const wxFont& initial) {
  wxFontData data;
  data.SetInitialFont(initial);
  return data;
}
}  // namespace

NoStyleFontDialog::NoStyleFontDialog(wxWindow* parent, const wxFont& initial)
    : wxFontDialog(parent, InitialData(initial)) {
  // The chooser widget exists once the base constructor has run. Leaving the style bit out of the
  // level removes the style choice; a handle that is not a font chooser is left as it is.
  if (GtkWidget* widget = GetHandle(); widget && GTK_IS_FONT_CHOOSER(widget))
    gtk_font_chooser_set_level(GTK_FONT_CHOOSER(widget), static_cast<GtkFontChooserLevel>(
                                                             GTK_FONT_CHOOSER_LEVEL_FAMILY |
                                                             GTK_FONT_CHOOSER_LEVEL_SIZE));
}

bool NoStyleFontDialog::OffersStyle() const {
  GtkWidget* widget = const_cast<NoStyleFontDialog*>(this)->GetHandle();
  // Without a font chooser the constructor had nothing to restrict, so the style counts as
  // offered.
  if (!widget || !GTK_IS_FONT_CHOOSER(widget)) return true;
  return (gtk_font_chooser_get_level(GTK_FONT_CHOOSER(widget)) & GTK_FONT_CHOOSER_LEVEL_STYLE) != 0;
}

FontColourPanel::FontColourPanel(wxWindow* parent, const DisplayFont& font, Colour colour)
    : wxPanel(parent), model_(font, colour) {
  // Set before the controls are created, since children take their parent's font at creation.
  SetFont(wxFont(wxFontInfo(kPagePoints).FaceName("Noto Sans CJK JP")));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* fontRow = new wxBoxSizer(wxHORIZONTAL);
  face_ = new wxStaticText(this, kIdFaceName, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
  fontRow->Add(face_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  fontRow->Add(new wxButton(this, kIdChooseFont, wxString::FromUTF8("ﾌｫﾝﾄ選択(&F)")));
  top->Add(fontRow, 0, wxEXPAND | wxALL, 8);
  auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
  swatch_ = new wxPanel(this, kIdSwatch, wxDefaultPosition, kSwatchSize, wxBORDER_SIMPLE);
  colourRow->Add(swatch_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  colourRow->Add(new wxButton(this, kIdChooseColour, wxString::FromUTF8("色選択")));
  top->Add(colourRow, 0, wxALL, 8);
  SetSizerAndFit(top);
  // Needs face_ and swatch_, so it comes after both are created.
  ShowValues();

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // Opens on the model's current font; cancelling leaves model and controls untouched.
    NoStyleFontDialog dialog(this, ToWxFont(model_.Font()));
    if (dialog.ShowModal() == wxID_OK) FontChosen(dialog.GetFontData().GetChosenFont());
  }, kIdChooseFont);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    wxColourDialog dialog(this);
    if (dialog.ShowModal() == wxID_OK) ColourChosen(dialog.GetColourData().GetColour());
  }, kIdChooseColour);
}

void FontColourPanel::FontChosen(const wxFont& font) {
  model_.OnFontChosen(FromWxFont(font));
  ShowValues();
}

void FontColourPanel::ColourChosen(const wxColour& colour) {
  model_.OnColourChosen(FromWx(colour));
  ShowValues();
}

void FontColourPanel::Reset() {
  model_.Reset();
  ShowValues();
}

// Copies from the model to the controls, never back, so every change goes to the model first and
// then calls this.
void FontColourPanel::ShowValues() {
  face_->SetLabel(wxString::FromUTF8(model_.Font().faceName));
  swatch_->SetBackgroundColour(ToWx(model_.RightColour()));
  swatch_->Refresh();
}

}  // namespace tav::win::wxui
