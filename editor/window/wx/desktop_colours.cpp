// The toolkit's system colours as the colour set's desktop colours.
#include "editor/window/wx/desktop_colours.h"

#include <wx/settings.h>

#include "editor/window/wx/dc_surface.h"

namespace tav::win::wxui {

// Reads the toolkit's current system colours into the editor's colour format at each call and
// keeps none of them. UseDesktopColours registers the function itself, not one result, so the
// source can be asked again later.
SystemColours DesktopColours() {
  const auto get = [](wxSystemColour index) { return FromWx(wxSystemSettings::GetColour(index)); };
  SystemColours c;
  c.window = get(wxSYS_COLOUR_WINDOW);
  c.windowText = get(wxSYS_COLOUR_WINDOWTEXT);
  c.grayText = get(wxSYS_COLOUR_GRAYTEXT);
  c.highlight = get(wxSYS_COLOUR_HIGHLIGHT);
  c.highlightText = get(wxSYS_COLOUR_HIGHLIGHTTEXT);
  c.menu = get(wxSYS_COLOUR_MENU);
  c.menuText = get(wxSYS_COLOUR_MENUTEXT);
  return c;
}

void UseDesktopColours() { SetSystemColourSource(DesktopColours); }

}  // namespace tav::win::wxui
