// The settings page for the editor's display font and the colour of the right-hand Japanese
// text, over the page's model: the face name shown, a button for the font dialog, a button for
// the colour dialog and a swatch of the chosen colour.
#pragma once

#include <wx/font.h>
#include <wx/fontdlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "editor/window/font_colour_page.h"

namespace tav::win::wxui {

enum FontColourControl : int {
  kIdChooseFont = 1090,
  kIdFaceName = 1091,
  kIdChooseColour = 1092,
  kIdSwatch = 1124,
};

// A display font of the settings as a toolkit font and back.
wxFont ToWxFont(const DisplayFont& font);
DisplayFont FromWxFont(const wxFont& font);

// The font dialog of the font page and the print dialog: face and size, but not the style.
class NoStyleFontDialog : public wxFontDialog {
 public:
  NoStyleFontDialog(wxWindow* parent, const wxFont& initial);
  // Whether the dialog offers the font style (for tests).
  bool OffersStyle() const;
};

class FontColourPanel : public wxPanel {
 public:
  FontColourPanel(wxWindow* parent, const DisplayFont& font, Colour colour);
  CFontColorPage& Model() { return model_; }
  // What the font and colour dialogs hand back.
  void FontChosen(const wxFont& font);
  void ColourChosen(const wxColour& colour);
  // Back to the defaults (the default display font, grey 109).
  void Reset();
  wxString FaceShown() const { return face_->GetLabel(); }
  wxColour SwatchColour() const { return swatch_->GetBackgroundColour(); }

 private:
  void ShowValues();

  CFontColorPage model_;
  wxStaticText* face_ = nullptr;
  wxPanel* swatch_ = nullptr;
};

}  // namespace tav::win::wxui
