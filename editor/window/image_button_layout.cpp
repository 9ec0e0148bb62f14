// The image button's layout.
#include "editor/window/image_button_layout.h"

#include <algorithm>

namespace tav::win {

namespace {
// Computes the image, caption and focus rectangles from fixed margins, the latter two starting
// from the image's right edge.
constexpr int kImageLeft = 6;
constexpr int kImageMinTop = 4;
constexpr int kCaptionGap = 6;
constexpr int kFocusGap = 4;
}  // namespace

ImageButtonLayout LayOutImageButton(int width, int height, int imageWidth, int imageHeight) {
  ImageButtonLayout l;
  // A 32-high image in a 60-high button starts at 14; one too tall to centre starts at 4.
  const int top = std::max(kImageMinTop, (height - imageHeight) / 2);
  l.image = {kImageLeft, top, kImageLeft + imageWidth, top + imageHeight};
  l.caption = {l.image.right + kCaptionGap, kCaptionGap, width - kCaptionGap, height - kCaptionGap};
  l.focus = {l.image.right + kFocusGap, kFocusGap, width - 1, height - kFocusGap};
  return l;
}

}  // namespace tav::win
