// The editor's images drawn in code for this system: the mode marks and column heads of the
// header band, the menu images, and the translate and lock cursors.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>

#include <array>

#include "editor/window/editor_host.h"
#include "editor/window/paint_surface.h"

namespace tav::win::wxui {

// Sizes of the header images.
constexpr int kModeMarkWidth = 36;
constexpr int kModeMarkHeight = 16;
constexpr int kColumnIconSize = 16;

// Images of the context menu's items.
enum class MenuImage { kCut, kCopy, kPaste, kDictionary, kMail, kRecipientUsed, kRecipient };

class ImageSet {
 public:
  ImageSet();
  const wxBitmap& Get(ImageId id) const { return images_[static_cast<int>(id)]; }
  const wxBitmap& Menu(MenuImage id) const { return menu_[static_cast<int>(id)]; }
  const wxCursor& Cursor(CursorShape shape) const { return cursors_[static_cast<int>(shape)]; }

 private:
  std::array<wxBitmap, static_cast<int>(ImageId::kColumnKoreanActive) + 1> images_;
  std::array<wxBitmap, static_cast<int>(MenuImage::kRecipient) + 1> menu_;
  std::array<wxCursor, static_cast<int>(CursorShape::kLock) + 1> cursors_;
};

}  // namespace tav::win::wxui
