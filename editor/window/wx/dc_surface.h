// The paint surface over a toolkit device context: the window logic's rectangles, lines, text
// runs, polygons, images and header cells, drawn with the display fonts and the code-drawn
// images. Made inside a paint event and dropped with it. Characters that continue each other
// in one colour are drawn as one run, each still standing where the logic measured it.
#pragma once

#include <wx/dc.h>

#include <string>
#include <vector>

#include "editor/window/paint_surface.h"
#include "editor/window/wx/display_fonts.h"
#include "editor/window/wx/images.h"

namespace tav::win::wxui {

// A colour of the logic (0x00BBGGRR) as a toolkit colour.
wxColour ToWx(Colour c);
Colour FromWx(const wxColour& c);

class DcSurface : public PaintSurface {
 public:
  DcSurface(wxDC& dc, const DisplayFonts& fonts, TextMeasurer& measurer, const ImageSet& images);
  ~DcSurface() override { Flush(); }
  // Draws the text run still pending.
  void Flush();
  void FillRect(int x, int y, int width, int height, Colour colour) override;
  void Line(int x1, int y1, int x2, int y2, Colour colour, bool dotted) override;
  void Text(int x, int y, std::string_view bytes, int kind, Colour foreground,
            Colour background) override;
  void Polygon(const Point* points, int count, Colour outline, Colour fill) override;
  void Ellipse(int x1, int y1, int x2, int y2, Colour colour) override;
  void Image(ImageId id, int x, int y) override;
  void HeaderButton(int x, int y, int width, int height) override;

 private:
  struct Run {
    int x = 0, y = 0, kind = 0, width = 0;
    Colour foreground = 0, background = 0;
    std::string bytes;
    std::vector<int> starts;  // each character's byte offset in `bytes`
    bool Continues(int x2, int y2, int kind2, Colour fg, Colour bg) const {
      return !bytes.empty() && y2 == y && kind2 == kind && fg == foreground && bg == background &&
             x2 == x + width;
    }
  };
  void Fill(int x, int y, int width, int height, Colour colour);

  Run run_;
  wxDC& dc_;
  const DisplayFonts& fonts_;
  TextMeasurer& measurer_;
  const ImageSet& images_;
};

}  // namespace tav::win::wxui
