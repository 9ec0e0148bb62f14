// Soraby's about box: the program's icon, its name and version, and an OK button.
#pragma once

#include <wx/window.h>

namespace soraby::wxui {

// Shows the box modally over `parent`.
void ShowAboutBox(wxWindow* parent);

}  // namespace soraby::wxui
