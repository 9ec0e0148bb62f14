// Drawing the logic's primitives with a device context.
#include "editor/window/wx/dc_surface.h"

#include <wx/settings.h>

#include <vector>

namespace tav::win::wxui {

// Gathers text calls that continue each other into one pending run, and draws the run when a call
// does not continue it or another primitive follows, so painting keeps the order of the calls. The
// other primitives therefore call Flush before they touch the device context. Colours arrive with
// red in the lowest byte: 0x0000FF becomes wxColour(255, 0, 0).
wxColour ToWx(Colour c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
Colour FromWx(const wxColour& c) {
  return static_cast<Colour>(c.Red() | c.Green() << 8 | c.Blue() << 16);
}

DcSurface::DcSurface(wxDC& dc, const DisplayFonts& fonts, TextMeasurer& measurer,
                     const ImageSet& images)
    : dc_(dc), fonts_(fonts), measurer_(measurer), images_(images) {
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void DcSurface::FillRect(int x, int y, int width, int height, Colour colour) {
  Flush();
  Fill(x, y, width, height, colour);
}

// Leaves the pending run alone because Flush itself paints the run's background through here;
// going through FillRect would call Flush again while the run is still filled, without end.
void DcSurface::Fill(int x, int y, int width, int height, Colour colour) {
  if (width <= 0 || height <= 0) return;
  dc_.SetPen(*wxTRANSPARENT_PEN);
  dc_.SetBrush(wxBrush(ToWx(colour)));
  dc_.DrawRectangle(x, y, width, height);
}

void DcSurface::Line(int x1, int y1, int x2, int y2, Colour colour, bool dotted) {
  Flush();
  dc_.SetPen(wxPen(ToWx(colour), 1, dotted ? wxPENSTYLE_DOT : wxPENSTYLE_SOLID));
  dc_.DrawLine(x1, y1, x2, y2);
}

void DcSurface::Text(int x, int y, std::string_view bytes, int kind, Colour foreground,
                     Colour background) {
  if (bytes.empty()) return;
  // A run at x 10 that is 16 pixels wide is continued by a call at x 26 with the same y, kind and
  // colours; anything else draws it and starts a new one.
  if (!run_.Continues(x, y, kind, foreground, background)) {
    Flush();
    run_.x = x, run_.y = y, run_.kind = kind, run_.width = 0;
    run_.foreground = foreground, run_.background = background;
  }
  // The offset is taken before the append, so it points at the first byte of the new piece.
  run_.starts.push_back(static_cast<int>(run_.bytes.size()));
  run_.bytes.append(bytes);
  run_.width += measurer_.TextWidth(bytes, run_.kind);
}

void DcSurface::Flush() {
  if (run_.bytes.empty()) return;
  // The cells are as wide as the logic measured them, so the background never leaves a seam
  // and the next run starts where the logic expects.
  Fill(run_.x, run_.y, run_.width, measurer_.LineHeight(), run_.background);
  dc_.SetFont(fonts_.ForKind(run_.kind));
  dc_.SetTextForeground(ToWx(run_.foreground));
  const wxString whole = BytesToWx(run_.bytes, run_.kind);
  // One call draws the whole run only when the font's extent agrees with the summed cell widths; a
  // run of one piece has no inner positions to keep.
  if (run_.starts.size() == 1 || dc_.GetTextExtent(whole).x == run_.width) {
    dc_.DrawText(whole, run_.x, run_.y);
  } else {
    // The font spaces a run otherwise than its characters add up to: each character goes to
    // its own measured place.
    int x = run_.x;
    for (std::size_t i = 0; i < run_.starts.size(); ++i) {
      const std::size_t end = i + 1 < run_.starts.size() ? run_.starts[i + 1] : run_.bytes.size();
      const std::string_view ch = std::string_view(run_.bytes).substr(run_.starts[i], end - run_.starts[i]);
      dc_.DrawText(BytesToWx(ch, run_.kind), x, run_.y);
      x += measurer_.TextWidth(ch, run_.kind);
    }
  }
  // Emptying the bytes marks the run as drawn, so a second Flush does nothing.
  run_.bytes.clear();
  run_.starts.clear();
}

void DcSurface::Polygon(const Point* points, int count, Colour outline, Colour fill) {
  Flush();
  std::vector<wxPoint> pts;
  pts.reserve(count);
  for (int i = 0; i < count; ++i) pts.emplace_back(points[i].x, points[i].y);
  dc_.SetPen(wxPen(ToWx(outline)));
  dc_.SetBrush(wxBrush(ToWx(fill)));
  dc_.DrawPolygon(count, pts.data());
}

void DcSurface::Ellipse(int x1, int y1, int x2, int y2, Colour colour) {
  Flush();
  dc_.SetPen(wxPen(ToWx(colour)));
  dc_.SetBrush(*wxTRANSPARENT_BRUSH);
  // The toolkit wants a width and height where the caller gives two corners.
  dc_.DrawEllipse(x1, y1, x2 - x1, y2 - y1);
}

void DcSurface::Image(ImageId id, int x, int y) {
  Flush();
  dc_.DrawBitmap(images_.Get(id), x, y, true);
}

void DcSurface::HeaderButton(int x, int y, int width, int height) {
  Flush();
  if (width <= 0 || height <= 0) return;
  // A raised push-button face in the desktop's button colours: light top and left edges, dark
  // bottom and right edges.
  const auto system = [](wxSystemColour index) { return FromWx(wxSystemSettings::GetColour(index)); };
  FillRect(x, y, width, height, system(wxSYS_COLOUR_BTNFACE));
  const int r = x + width - 1, b = y + height - 1;
  const Colour light = system(wxSYS_COLOUR_BTNHIGHLIGHT), dark = system(wxSYS_COLOUR_3DDKSHADOW),
               shadow = system(wxSYS_COLOUR_BTNSHADOW);
  // DrawLine leaves out its end point. With x 0 and width 10, r is 9, so the bottom line runs to r
  // + 1 to cover pixel 9, while the light top line stops at pixel 8 and leaves the corner to the
  // dark edge.
  Line(x, y, r, y, light, false);
  Line(x, y, x, b, light, false);
  Line(x, b, r + 1, b, dark, false);
  Line(r, y, r, b, dark, false);
  Line(x + 1, b - 1, r, b - 1, shadow, false);
  Line(r - 1, y + 1, r - 1, b - 1, shadow, false);
}

}  // namespace tav::win::wxui
