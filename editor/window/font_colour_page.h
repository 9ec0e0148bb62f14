// The settings page for the editor's display font and the colour of the right-hand Japanese
// text of the Japanese-Korean-Japanese mode.
#pragma once

#include <string>

#include "editor/window/paint_surface.h"

namespace tav::win {

struct DisplayFont {
  int height = -16;
  int weight = 400;
  int charSet = 128;
  std::string faceName = "ＭＳ ゴシック";  // UTF-8 here; stored as the settings keep it
  bool operator==(const DisplayFont&) const = default;
};

// The application's default display font.
DisplayFont DefaultDisplayFont();

constexpr int kMaxFontHeight = 144;
constexpr Colour kResetRightColour = 0x6D6D6D;  // RGB 109, 109, 109

class CFontColorPage {
 public:
  CFontColorPage(const DisplayFont& font, Colour colour) : font_(font), colour_(colour) {}
  // The font dialog's choice: heights beyond 144 points are kept at 144.
  void OnFontChosen(DisplayFont font);
  void OnColourChosen(Colour colour) { colour_ = colour; }
  void Reset();
  const DisplayFont& Font() const { return font_; }
  Colour RightColour() const { return colour_; }

 private:
  DisplayFont font_;
  Colour colour_;
};

}  // namespace tav::win
