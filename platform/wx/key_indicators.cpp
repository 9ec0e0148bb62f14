// The Kana lock light, read from the X keyboard extension of the toolkit's display.
#include "platform/wx/key_indicators.h"

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <X11/XKBlib.h>

namespace plat::gui {

bool KanaLockOn() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return false;
  Display* x = GDK_DISPLAY_XDISPLAY(display);
  // The atom is only looked up: a server that never heard of it has no such indicator.
  const Atom kana = XInternAtom(x, "Kana", True);
  if (kana == None) return false;
  Bool on = False;
  // False when the keymap names no such indicator.
  if (!XkbGetNamedIndicator(x, kana, nullptr, &on, nullptr, nullptr)) return false;
  return on;
}

}  // namespace plat::gui
