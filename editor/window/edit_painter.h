// The drawing object of one editor window: display metrics with a cache of character widths,
// the scroll scale, and the drawing of the marks, numbers and header band that the parallel
// pane asks for, over whatever paint surface the current paint event supplies.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "editor/window/edit_colors.h"
#include "editor/window/editor_host.h"
#include "editor/window/paint_surface.h"
#include "editor/window/text_measurer.h"

namespace tav::win {

constexpr int kHeaderHeight = 23;
constexpr int kCaretWidth = 2;

class CEditPainter {
 public:
  CEditPainter(TextMeasurer& measurer, EditorHost& host, CEditColors& colours);

  // Measures the display fonts again (after a font change) and forgets cached widths.
  void ReloadMetrics();
  int CellWidth() const { return cellWidth_; }
  int LineHeight() const { return lineHeight_; }

  // Width of one character (one byte, or a lead and trail byte) in the font of `kind`;
  // cached, so layout and hit testing measure each character once.
  int CharWidth(const char* bytes, int length, int kind);
  // Width of a run of bytes measured character by character, as it is laid out.
  int TextWidth(std::string_view bytes, int kind);

  // Scroll bar for `count` sentences with the thumb at `position` (scaled so the range stays
  // below 30,000); the scale turns a thumb position back into a sentence number.
  void SetScrollRange(int count, int position);
  int ScrollScale() const { return scrollScale_; }

  // The paint pass: the surface is valid between BeginPaint and EndPaint only.
  void BeginPaint(PaintSurface* surface) { surface_ = surface; }
  void EndPaint() { surface_ = nullptr; }
  PaintSurface* Surface() { return surface_; }
  CEditColors& Colours() { return colours_; }

  void PlaceCaret(int x, int y, bool visible);

 private:
  TextMeasurer& measurer_;
  EditorHost& host_;
  CEditColors& colours_;
  PaintSurface* surface_ = nullptr;
  int cellWidth_ = 8;
  int lineHeight_ = 16;
  int scrollScale_ = 1;
  // Widths by font (0 Japanese, 1 Korean) and character code; -1 until measured.
  std::vector<std::int16_t> widths_[2];
};

}  // namespace tav::win
