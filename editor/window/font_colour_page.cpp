// The font and colour settings page.
#include "editor/window/font_colour_page.h"

#include <cstdlib>

namespace tav::win {

// Holds the page's font and colour choices, capping the font height and restoring the defaults.
DisplayFont DefaultDisplayFont() { return DisplayFont{}; }

void CFontColorPage::OnFontChosen(DisplayFont font) {
  // The cap ignores the sign: 200 and -200 both become -144.
  if (std::abs(font.height) > kMaxFontHeight) font.height = -kMaxFontHeight;
  font_ = std::move(font);
}

void CFontColorPage::Reset() {
  font_ = DefaultDisplayFont();
  colour_ = kResetRightColour;
}

}  // namespace tav::win
