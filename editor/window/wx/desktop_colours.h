// The desktop's colours for the editor's colour sets, read from the toolkit's system settings,
// which follow the desktop's theme (a dark theme gives dark windows and light text).
#pragma once

#include "editor/window/edit_colors.h"

namespace tav::win::wxui {

// The toolkit's system colours now.
SystemColours DesktopColours();
// Makes DesktopColours the process's source of the desktop's colours.
void UseDesktopColours();

}  // namespace tav::win::wxui
