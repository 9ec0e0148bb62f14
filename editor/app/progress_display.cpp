// The progress display's range, paint plan, placement and showing rule.
#include "editor/app/progress_display.h"

namespace tav::app {

// Keeps a range and position and turns them into a clamped fraction, which the paint plan uses to
// split the control's width into a done and a rest rectangle. The setters refuse unsound input and
// leave the old values, so a plan works from whatever was last accepted.
bool ProgressRange::SetRange(int lower, int upper) {
  if (lower > upper) return false;
  lower_ = lower;
  upper_ = upper;
  return true;
}

bool ProgressRange::SetPos(int position) {
  if (position < lower_ || position > upper_) return false;
  pos_ = position;
  return true;
}

double ProgressRange::Fraction() const {
  if (upper_ <= lower_) return 0;
  // A range set after the position may leave it outside; the bar shows it at the nearer end.
  const double f = static_cast<double>(pos_ - lower_) / (upper_ - lower_);
  return f < 0 ? 0 : f > 1 ? 1 : f;
}

namespace {

PixelRect Deflated(PixelRect r) {
  ++r.left;
  ++r.top;
  --r.right;
  --r.bottom;
  // A strip narrower than the two margin pixels would turn inside out, so it collapses to zero
  // width: a done part from 0 to 0 becomes 1 to 1.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// Rounds up so that a partial tile counts: 200 over 16 gives 215 / 16 = 13. A tile size of zero
// yields no tiles instead of dividing by zero.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

}  // namespace

ProgressPaint PlanProgressPaint(int width, int height, int tileWidth, int tileHeight,
                                const ProgressRange& range) {
  ProgressPaint paint;
  const int split = static_cast<int>(width * range.Fraction());
  paint.done = Deflated(PixelRect{0, 0, split, height});
  paint.rest = Deflated(PixelRect{split, 0, width, height});
  paint.columns = CeilDiv(width, tileWidth);
  paint.rows = CeilDiv(height, tileHeight);
  return paint;
}

PixelRect ProgressPlacement(const PixelRect& pane) {
  return PixelRect{pane.left - 250, pane.top, pane.right - 23, pane.bottom};
}

bool RunShowsProgress(int viewWidth, int controlWidth, int firstSentence, int lastSentence) {
  return firstSentence != lastSentence && viewWidth > 2 * controlWidth + 100;
}

}  // namespace tav::app
