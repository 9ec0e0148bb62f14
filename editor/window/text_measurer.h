// What the window logic needs to know about the display fonts: the width of a byte string in
// the font of a text kind, the width of a digit and the line height. The toolkit layer
// implements it with real fonts; tests use a fixed-cell fake.
#pragma once

#include <string_view>

namespace tav::win {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Pixel width of code-page bytes drawn in the display font of `kind`: the Korean font for
  // kind 1 (code page 949), the Japanese font for every other kind (code page 932).
  virtual int TextWidth(std::string_view bytes, int kind) = 0;
  // Width of the digit "8" and the height of a line in the display font.
  virtual int DigitWidth() = 0;
  virtual int LineHeight() = 0;
};

}  // namespace tav::win
