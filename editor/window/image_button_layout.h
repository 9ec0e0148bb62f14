// Where an image button puts its image, its caption and its focus frame inside its client
// rectangle: the image at the left, centred vertically, the caption to its right.
#pragma once

namespace tav::win {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
};

struct ImageButtonLayout {
  Rect image;
  Rect caption;
  Rect focus;
};

// `width` x `height` is the client rectangle, `imageWidth` x `imageHeight` the bitmap's size.
ImageButtonLayout LayOutImageButton(int width, int height, int imageWidth, int imageHeight);

}  // namespace tav::win
