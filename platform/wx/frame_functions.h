// What the window manager offers for a frame: the functions its hints allow (a program may
// withdraw one for a while, as the editor withdraws minimizing during a translation run).
#pragma once

class wxTopLevelWindow;

namespace plat::gui {

// Withdraws (false) or gives back (true) the window manager's minimize function of the frame,
// and with it the title bar's minimize button, through the frame's function hints; the other
// functions stay offered. A frame not yet realized (never shown) is left as it is.
void AllowMinimize(wxTopLevelWindow& frame, bool allowed);

}  // namespace plat::gui
