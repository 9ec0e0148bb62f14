// The paint surface over a toolkit device context: the window logic's rectangles, lines, text
// runs, polygons, images and header cells, drawn with the display fonts and the code-drawn
// images. Made inside a paint event and dropped with it.
#pragma once

#include <wx/dc.h>

#include "editor/window/paint_surface.h"
#include "editor/window/wx/display_fonts.h"
#include "editor/window/wx/images.h"

namespace tav::win::wxui {

// A colour of the logic (0x00BBGGRR) as a toolkit colour.
wxColour ToWx(Colour c);

class DcSurface : public PaintSurface {
 public:
  DcSurface(wxDC& dc, const DisplayFonts& fonts, TextMeasurer& measurer, const ImageSet& images);
  void FillRect(int x, int y, int width, int height, Colour colour) override;
  void Line(int x1, int y1, int x2, int y2, Colour colour, bool dotted) override;
  void Text(int x, int y, std::string_view bytes, int kind, Colour foreground,
            Colour background) override;
  void Polygon(const Point* points, int count, Colour outline, Colour fill) override;
  void Ellipse(int x1, int y1, int x2, int y2, Colour colour) override;
  void Image(ImageId id, int x, int y) override;
  void HeaderButton(int x, int y, int width, int height) override;

 private:
  wxDC& dc_;
  const DisplayFonts& fonts_;
  TextMeasurer& measurer_;
  const ImageSet& images_;
};

}  // namespace tav::win::wxui
