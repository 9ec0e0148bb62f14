// Modes a window program ends before another window of its own takes over (the help, for one):
// a drag that holds the mouse, an open menu. The help key in an open menu, which the toolkit's
// menus would otherwise swallow. And whether a modal dialog is open.
#pragma once

#include <wx/event.h>

#include <functional>

class wxMenu;
class wxWindow;

namespace plat::gui {

// Sent to each window whose mode is cancelled; it does not travel to the window's parents. A
// window with a mode of its own (a drag, a pressed button) ends it without its usual end.
wxDECLARE_EVENT(EVT_CANCEL_MODE, wxCommandEvent);

// Cancels the modes under way: open menus close; `window` and all its descendants, its top-level
// parent and all that one's descendants and the window holding the mouse get EVT_CANCEL_MODE
// (each once); a capture still held after that is released.
void CancelModes(wxWindow* window);

// Closes the program's open menus (a menu bar's and popup menus); true when one was open.
bool CloseOpenMenus();

// Calls `onHelpKey` when F1 (without Ctrl, Shift or Alt) is pressed while `menu` or one of its
// submenus is open; the key then does nothing else there. Hooking a menu again replaces the call.
void AnswerHelpKeyInMenu(wxMenu& menu, std::function<void()> onHelpKey);

// Whether a modal dialog of the program (the toolkit's own message, file and print dialogs
// included) is open now. Dialogs are counted from the first call on: call once at start-up.
bool ModalDialogOpen();

}  // namespace plat::gui
