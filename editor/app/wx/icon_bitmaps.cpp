// Rasters of the icons turned into bitmaps with an alpha channel.
#include "editor/app/wx/icon_bitmaps.h"

#include <wx/image.h>

namespace tav::app::wxui {

wxBitmap ToBitmap(const Raster& raster) {
  wxImage image(raster.width, raster.height);
  image.InitAlpha();
  for (int y = 0; y < raster.height; ++y)
    for (int x = 0; x < raster.width; ++x) {
      const std::uint32_t p = raster.At(x, y);
      image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
      image.SetAlpha(x, y, (p >> 24) & 0xFF);
    }
  return wxBitmap(image);
}

}  // namespace tav::app::wxui
