// The frame's function hints, set on its GDK window.
#include "platform/wx/frame_functions.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

namespace plat::gui {

void AllowMinimize(wxTopLevelWindow& frame, bool allowed) {
  GdkWindow* window = gtk_widget_get_window(frame.GetHandle());
  if (window == nullptr) return;
  const int offered =
      allowed ? GDK_FUNC_ALL : GDK_FUNC_RESIZE | GDK_FUNC_MOVE | GDK_FUNC_MAXIMIZE | GDK_FUNC_CLOSE;
  gdk_window_set_functions(window, static_cast<GdkWMFunction>(offered));
}

}  // namespace plat::gui
