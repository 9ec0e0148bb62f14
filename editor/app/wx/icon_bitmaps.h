// The editor's icons as toolkit bitmaps.
#pragma once

#include <wx/bitmap.h>

#include "editor/app/icons.h"

namespace tav::app::wxui {

wxBitmap ToBitmap(const Raster& raster);
inline wxBitmap IconBitmap(Icon icon, int size) { return ToBitmap(DrawIcon(icon, size)); }

}  // namespace tav::app::wxui
