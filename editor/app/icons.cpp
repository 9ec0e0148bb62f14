// The editor's icons, drawn on a 16-unit design grid and scaled to the size asked for.
#include "editor/app/icons.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tav::app {

// Paints small pictures into pixel rasters in plain code. DrawIcon makes a transparent square
// raster and wraps it in a Pen, which turns design units into pixels, and Paint then draws the
// icon's shapes. Later shapes cover earlier ones, so the order of the calls within a case is part
// of the picture. DrawProgressTile sets its pixels itself, without a Pen. A pixel counts as opaque
// here as soon as its alpha is not zero.
int Raster::OpaqueCount() const {
  return static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                        [](std::uint32_t p) { return (p >> 24) != 0; }));
}

namespace {

// Full alpha goes in the top byte: Rgb(40, 80, 190) gives 0xFF2850BE. Each part must lie in
// 0..255, or its bits run into the neighbouring parts.
constexpr std::uint32_t Rgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) |
         (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

constexpr std::uint32_t kInk = Rgb(40, 40, 40);
constexpr std::uint32_t kPaper = Rgb(255, 255, 255);
constexpr std::uint32_t kJapanese = Rgb(40, 80, 190);
constexpr std::uint32_t kKorean = Rgb(40, 140, 60);
constexpr std::uint32_t kRed = Rgb(200, 40, 40);
constexpr std::uint32_t kGold = Rgb(215, 170, 50);
constexpr std::uint32_t kFolder = Rgb(230, 190, 80);
constexpr std::uint32_t kGrey = Rgb(150, 150, 150);
constexpr std::uint32_t kSteel = Rgb(80, 105, 145);
constexpr std::uint32_t kEnvelope = Rgb(250, 232, 160);

// Drawing in design units (0..16) onto a raster of any size.
class Pen {
 public:
  // The scale comes from the width alone, so the raster is taken to be square: 24 pixels give 1.5
  // pixels a unit. The raster is held by reference and must outlive the pen.
  explicit Pen(Raster& r) : r_(r), scale_(r.width / 16.0) {}

  // A filled rectangle from (x0, y0) to (x1, y1), both corners inside, in design units.
  void Fill(double x0, double y0, double x1, double y1, std::uint32_t c) {
    // The far edge is the start of the unit after x1, less one pixel, so neighbouring units meet
    // without a gap or an overlap at any scale. At 24 pixels, units 1 to 2 cover pixels 1 to 3,
    // and unit 3 starts at pixel 4.
    const int px0 = Px(x0), py0 = Px(y0), px1 = Px(x1 + 1) - 1, py1 = Px(y1 + 1) - 1;
    for (int y = py0; y <= py1; ++y)
      for (int x = px0; x <= px1; ++x) Put(x, y, c);
  }
  // A rectangle with a one-unit ink frame.
  void Box(double x0, double y0, double x1, double y1, std::uint32_t fill, std::uint32_t frame = kInk) {
    Fill(x0, y0, x1, y1, frame);
    // The inside is painted over the frame colour. A box under three units wide or high has no
    // inside and stays all frame.
    if (x1 - x0 >= 2 && y1 - y0 >= 2) Fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill);
  }
  // A line of the given width in design units.
  void Line(double x0, double y0, double x1, double y1, std::uint32_t c, double width = 1) {
    // Half the width is at least half a pixel, so that thin lines do not vanish at small sizes: at
    // 8 pixels a width of 1 would give only 0.25.
    const double half = std::max(0.5, width * scale_ / 2);
    // A coordinate names the middle of its unit, hence the added half: at 16 pixels, unit 7 lies
    // at 7.5.
    const double ax = (x0 + 0.5) * scale_, ay = (y0 + 0.5) * scale_;
    const double bx = (x1 + 0.5) * scale_, by = (y1 + 0.5) * scale_;
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    for (int y = 0; y < r_.height; ++y)
      for (int x = 0; x < r_.width; ++x) {
        const double cx = x + 0.5, cy = y + 0.5;
        // t is where the pixel's centre falls along the line, 0 at the start and 1 at the end.
        // Clamping it measures the distance to the nearer end beyond them, which rounds the ends.
        // A line without length keeps t at 0 and becomes a dot, with no division by zero.
        double t = len2 > 0 ? ((cx - ax) * dx + (cy - ay) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = ax + t * dx - cx, ey = ay + t * dy - cy;
        if (ex * ex + ey * ey <= half * half) Put(x, y, c);
      }
  }
  // A disc, or a ring of the given width when width > 0.
  void Circle(double cx, double cy, double radius, std::uint32_t c, double width = 0) {
    const double pcx = (cx + 0.5) * scale_, pcy = (cy + 0.5) * scale_, pr = radius * scale_;
    // An inner radius of -1 is below any distance, so the disc is filled to its centre. With a
    // width, the ring reaches inwards from the radius: 4.5 with width 1.5 covers distances 3 to
    // 4.5.
    const double inner = width > 0 ? std::max(0.0, pr - width * scale_) : -1;
    for (int y = 0; y < r_.height; ++y)
      for (int x = 0; x < r_.width; ++x) {
        const double d = std::hypot(x + 0.5 - pcx, y + 0.5 - pcy);
        if (d <= pr && d >= inner) Put(x, y, c);
      }
  }
  // A filled triangle.
  void Triangle(double x0, double y0, double x1, double y1, double x2, double y2, std::uint32_t c) {
    const auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
      // The sign tells on which side of the line from a to b the point lies; zero is on the line.
      return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const double s = scale_;
    const double ax = (x0 + 0.5) * s, ay = (y0 + 0.5) * s, bx = (x1 + 0.5) * s, by = (y1 + 0.5) * s,
                 qx = (x2 + 0.5) * s, qy = (y2 + 0.5) * s;
    for (int y = 0; y < r_.height; ++y)
      for (int x = 0; x < r_.width; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double e0 = edge(ax, ay, bx, by, px, py), e1 = edge(bx, by, qx, qy, px, py),
                     e2 = edge(qx, qy, ax, ay, px, py);
        // Both signs are accepted, so the corners may be given in either turning direction. Points
        // on an edge count as inside.
        if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) Put(x, y, c);
      }
  }

 private:
  // The small addition keeps a product that should be whole from being floored to the pixel before
  // it by rounding error.
  int Px(double v) const { return static_cast<int>(std::floor(v * scale_ + 1e-9)); }
  void Put(int x, int y, std::uint32_t c) {
    // Fill does not clip its range, so a shape that reaches past the raster is cut off here.
    if (x < 0 || y < 0 || x >= r_.width || y >= r_.height) return;
    r_.pixels[static_cast<std::size_t>(y) * r_.width + x] = c;
  }
  Raster& r_;
  double scale_;
};

void Sheet(Pen& p, double x0, double y0, double x1, double y1) {
  p.Box(x0, y0, x1, y1, kPaper);
  // The text lines keep clear of the frame: on a sheet from 1 to 14 they fall on units 4, 6, 8, 10
  // and 12.
  for (double y = y0 + 3; y < y1 - 1; y += 2) p.Line(x0 + 2, y, x1 - 2, y, kGrey);
}

// Language tiles joined by an arrow: green for Korean, blue for Japanese.
void Tiles(Pen& p, const char* languages) {
  const int n = static_cast<int>(std::strlen(languages));
  // Both layouts fill the 16 units exactly: 6+4+6 for two tiles, 4+2+4+2+4 for three.
  const double tile = n == 2 ? 6 : 4, gap = n == 2 ? 4 : 2;
  for (int i = 0; i < n; ++i) {
    const double x = i * (tile + gap);
    p.Box(x, 4, x + tile - 1, 11, languages[i] == 'K' ? kKorean : kJapanese);
    if (i + 1 < n) p.Line(x + tile, 7.5, x + tile + gap - 1, 7.5, kInk);
  }
}

void Padlock(Pen& p, std::uint32_t body) {
  // The ring comes first, so that the body covers its lower part and leaves the arch.
  p.Circle(8, 6, 4.5, kInk, 1.5);
  p.Fill(3, 7, 12, 14, kInk);
  p.Fill(4, 8, 11, 13, body);
  p.Fill(7, 9, 8, 11, kInk);
}

void Envelope(Pen& p) {
  p.Box(1, 3, 14, 12, kEnvelope);
  p.Line(1, 3, 7.5, 8.5, kInk);
  p.Line(14, 3, 7.5, 8.5, kInk);
}

void Paint(Icon icon, Pen& p) {
  switch (icon) {
    case Icon::kNone:
    case Icon::kCount:
      break;
    case Icon::kSeparator:  // a bar between two buttons
      p.Fill(7, 1, 7, 14, kGrey);
      p.Fill(8, 1, 8, 14, kPaper);
      break;
    case Icon::kNew:  // a sheet with a folded corner
      p.Box(3, 1, 12, 14, kPaper);
      p.Triangle(9, 1, 12, 1, 12, 4, kGrey);
      break;
    case Icon::kOpen:  // an open folder
      p.Box(1, 4, 12, 13, kFolder);
      p.Fill(1, 3, 5, 4, kInk);
      p.Triangle(3, 13, 6, 7, 15, 7, Rgb(245, 215, 120));
      break;
    case Icon::kSave:  // a diskette
      p.Box(1, 1, 14, 14, kJapanese);
      p.Fill(4, 2, 11, 6, kPaper);
      p.Fill(5, 10, 10, 14, kGrey);
      break;
    case Icon::kCut:  // scissors
      p.Circle(4, 12, 2.6, kInk, 1);
      p.Circle(11, 12, 2.6, kInk, 1);
      p.Line(5, 10, 11, 1, kInk);
      p.Line(10, 10, 4, 1, kInk);
      break;
    case Icon::kCopy:  // two sheets
      p.Box(1, 1, 9, 11, kPaper);
      Sheet(p, 6, 4, 14, 14);
      break;
    case Icon::kPaste:  // a board with a sheet
      p.Box(1, 2, 11, 14, Rgb(190, 150, 90));
      p.Fill(4, 1, 8, 3, kInk);
      Sheet(p, 7, 6, 14, 14);
      break;
    case Icon::kPrint:  // a printer with a sheet
      p.Box(4, 1, 11, 6, kPaper);
      p.Box(1, 6, 14, 12, kGrey);
      p.Box(4, 10, 11, 14, kPaper);
      break;
    case Icon::kTranslate:  // a sheet and a double chevron
      Sheet(p, 1, 1, 8, 14);
      p.Line(9, 4, 12, 7.5, kJapanese, 1.5);
      p.Line(12, 7.5, 9, 11, kJapanese, 1.5);
      p.Line(12, 4, 15, 7.5, kJapanese, 1.5);
      p.Line(15, 7.5, 12, 11, kJapanese, 1.5);
      break;
    case Icon::kStop:  // a red octagon-like disc with a bar
      p.Circle(7.5, 7.5, 7, kRed);
      p.Fill(4, 7, 11, 8, kPaper);
      break;
    case Icon::kRegister:  // a book with a plus
      p.Box(2, 1, 12, 14, Rgb(170, 40, 40));
      p.Fill(4, 3, 10, 3, kPaper);
      p.Fill(11, 8, 15, 9, kKorean);
      p.Fill(12.5, 6, 13.5, 11, kKorean);
      break;
    case Icon::kFiles:  // a stack of sheets
      p.Box(5, 1, 14, 10, kPaper);
      p.Box(3, 3, 12, 12, kPaper);
      Sheet(p, 1, 5, 10, 14);
      break;
    case Icon::kMail:
      Envelope(p);
      break;
    case Icon::kReply:  // an envelope with a bent arrow back
      Envelope(p);
      p.Line(12, 14, 12, 11, kKorean, 1.5);
      p.Line(12, 11, 6, 11, kKorean, 1.5);
      p.Triangle(3, 11, 7, 8, 7, 14, kKorean);
      break;
    case Icon::kAbout:  // an "i" in a blue disc
      p.Circle(7.5, 7.5, 7, kJapanese);
      p.Fill(7, 3, 8, 4, kPaper);
      p.Fill(7, 6, 8, 12, kPaper);
      break;
    case Icon::kModeKj:
      Tiles(p, "KJ");
      break;
    case Icon::kModeJkj:
      Tiles(p, "JKJ");
      break;
    case Icon::kSettings:  // a gear
      // Eight thick spokes, 45 degrees apart, make the teeth. The disc then covers their inner
      // parts, and the hole is paper painted on top, not transparent.
      for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4;
        p.Line(7.5, 7.5, 7.5 + 6.5 * std::cos(a), 7.5 + 6.5 * std::sin(a), kSteel, 2.5);
      }
      p.Circle(7.5, 7.5, 4.8, kSteel);
      p.Circle(7.5, 7.5, 2, kPaper);
      break;
    case Icon::kLock:
      Padlock(p, kGold);
      break;
    case Icon::kHalfLock:  // the padlock, half in the Korean colour
      Padlock(p, kGold);
      // Units 8 to 11 are the right half of the body, so this also covers the right half of the
      // keyhole.
      p.Fill(8, 8, 11, 13, kKorean);
      break;
  }
}

}  // namespace

Raster DrawIcon(Icon icon, int size) {
  // The raster starts with alpha 0 throughout, so whatever no shape touches stays transparent.
  Raster raster(size, size);
  Pen pen(raster);
  Paint(icon, pen);
  return raster;
}

Raster DrawProgressTile(int width, int height) {
  Raster raster(width, height);
  for (int y = 0; y < height; ++y) {
    // The shade goes from 0 in the top row to 90 in the bottom row, which takes the colour from
    // (70, 140, 230) to (40, 50, 140). A single row keeps shade 0, as the division would be by
    // zero.
    const int shade = height > 1 ? 90 * y / (height - 1) : 0;
    // The last two columns stay transparent as the gap. A tile of two columns or fewer would have
    // nothing left, so it is filled whole.
    for (int x = 0; x + 2 < width || (width <= 2 && x < width); ++x)
      raster.pixels[static_cast<std::size_t>(y) * width + x] = Rgb(70 - shade / 3, 140 - shade, 230 - shade);
  }
  return raster;
}

}  // namespace tav::app
