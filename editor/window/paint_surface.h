// The drawing primitives the window logic paints with. The toolkit layer implements it over a
// device context inside its paint event; tests record the calls.
#pragma once

#include <cstdint>
#include <string_view>

namespace tav::win {

// A colour as 0x00BBGGRR.
using Colour = std::uint32_t;

struct Point {
  int x, y;
};

// Images drawn anew for this system, named by what they show.
enum class ImageId : int {
  kModeMarkJkj,      // mode mark of the Japanese-Korean-Japanese mode
  kModeMarkKj,       // mode mark of the Korean-Japanese mode
  kModeMarkJk,       // mode mark of the Japanese-Korean mode
  kColumnJapanese,   // column heads; the "Active" ones mark the caret's column
  kColumnJapaneseActive,
  kColumnKorean,
  kColumnKoreanActive,
};

class PaintSurface {
 public:
  virtual ~PaintSurface() = default;
  virtual void FillRect(int x, int y, int width, int height, Colour colour) = 0;
  virtual void Line(int x1, int y1, int x2, int y2, Colour colour, bool dotted) = 0;
  // Code-page bytes in the display font of `kind`, on an opaque background.
  virtual void Text(int x, int y, std::string_view bytes, int kind, Colour foreground,
                    Colour background) = 0;
  virtual void Polygon(const Point* points, int count, Colour outline, Colour fill) = 0;
  // The outline of the ellipse in the box from (x1, y1) to (x2, y2).
  virtual void Ellipse(int x1, int y1, int x2, int y2, Colour colour) = 0;
  virtual void Image(ImageId id, int x, int y) = 0;
  // A push button face (the header band's cells), optionally filled inside.
  virtual void HeaderButton(int x, int y, int width, int height) = 0;
};

}  // namespace tav::win
