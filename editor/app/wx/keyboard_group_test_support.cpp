// Locking the X keyboard's group through the keyboard extension.
#include "editor/app/wx/keyboard_group_test_support.h"

#include <gdk/gdkx.h>
#include <X11/XKBlib.h>

namespace tav::app::wxui {

void LockKeyboardGroup(int group) {
  Display* x = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  XkbLockGroup(x, XkbUseCoreKbd, static_cast<unsigned>(group));
  XSync(x, False);
}

}  // namespace tav::app::wxui
