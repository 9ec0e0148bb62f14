// The editor's small pictures (tool bar buttons and menu items), drawn by our own code into
// plain pixel rasters so that they can be checked without a display; the toolkit layer only
// turns a raster into a bitmap.
#pragma once

#include <cstdint>
#include <vector>

namespace tav::app {

enum class Icon : int {
  kNone = 0,
  kSeparator,
  kNew,
  kOpen,
  kSave,
  kCut,
  kCopy,
  kPaste,
  kPrint,
  kTranslate,
  kStop,
  kRegister,
  kFiles,
  kMail,
  kAbout,
  kModeKj,
  kModeJkj,
  kSettings,
  kLock,
  kHalfLock,
  kReply,
  kCount
};

// Pixels as 0xAARRGGBB, row by row; alpha 0 is transparent.
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Raster() = default;
  Raster(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  int OpaqueCount() const;
};

// The picture of an icon at a square size (16 for menus and small buttons, 24 for large
// buttons; any size from 8 up is drawn to scale). kNone gives a fully transparent raster.
Raster DrawIcon(Icon icon, int size);
// The tile the progress display repeats over the part done: a block shaded from light at the
// top to dark at the bottom, with a gap on its right.
Raster DrawProgressTile(int width, int height);

}  // namespace tav::app
