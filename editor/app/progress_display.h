// The progress display laid over the status bar during a translation run: its range and
// position, the rectangles it paints (the part done tiled with a picture, the rest in the
// background colour), where it lies on the status bar and when a run shows it.
#pragma once

namespace tav::app {

struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return Width() <= 0 || Height() <= 0; }
  bool operator==(const PixelRect&) const = default;
};

class ProgressRange {
 public:
  // Kept only when lower <= upper; otherwise the previous range stays.
  bool SetRange(int lower, int upper);
  // Kept only within the range; otherwise the previous position stays.
  bool SetPos(int position);
  void SetStep(int step) { step_ = step; }
  int Lower() const { return lower_; }
  int Upper() const { return upper_; }
  int Pos() const { return pos_; }
  int Step() const { return step_; }
  // The part done, 0 to 1 (0 for an empty range).
  double Fraction() const;

 private:
  int lower_ = 0;
  int upper_ = 100;
  int pos_ = 0;
  int step_ = 10;
};

// What one paint of a control of the client size draws: the tiled picture over `done`, the
// background over `rest`; each keeps a one-pixel margin, so at the boundary between them two
// pixels show what lies under the control. The tiled image is `columns` × `rows` tiles.
struct ProgressPaint {
  PixelRect done;
  PixelRect rest;
  int columns = 0;
  int rows = 0;
};
ProgressPaint PlanProgressPaint(int width, int height, int tileWidth, int tileHeight,
                                const ProgressRange& range);

// The control's place: the status bar's first indicator pane, widened 250 pixels to the left
// and cut 23 pixels on the right.
PixelRect ProgressPlacement(const PixelRect& indicatorPane);

// A run shows the display only over more than one sentence and when the view is wider than
// twice the control's width plus 100 pixels.
bool RunShowsProgress(int viewWidth, int controlWidth, int firstSentence, int lastSentence);

}  // namespace tav::app
