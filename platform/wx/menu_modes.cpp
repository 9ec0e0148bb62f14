// Ending the modes that hold the mouse or an open menu, and the help key inside open menus.
#include "platform/wx/menu_modes.h"

#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <set>

namespace plat::gui {

wxDEFINE_EVENT(EVT_CANCEL_MODE, wxCommandEvent);

namespace {

constexpr char kHelpKeyData[] = "tav-help-key";

void SendCancelMode(wxWindow* window, std::set<wxWindow*>& done) {
  if (!window || !done.insert(window).second) return;
  wxCommandEvent event(EVT_CANCEL_MODE, window->GetId());
  event.SetEventObject(window);
  event.StopPropagation();
  window->GetEventHandler()->ProcessEvent(event);
}

void SendCancelModeToTree(wxWindow* window, std::set<wxWindow*>& done) {
  if (!window) return;
  SendCancelMode(window, done);
  // A handler may destroy children: walk a copy.
  const wxWindowList children = window->GetChildren();
  for (wxWindow* child : children) SendCancelModeToTree(child, done);
}

// The menu shell a menu hangs from at the top: the menu bar, or the popup menu itself.
GtkWidget* RootShell(GtkWidget* shell) {
  while (GTK_IS_MENU(shell)) {
    GtkWidget* attach = gtk_menu_get_attach_widget(GTK_MENU(shell));
    GtkWidget* parent = attach ? gtk_widget_get_parent(attach) : nullptr;
    if (!parent || !GTK_IS_MENU_SHELL(parent)) break;
    shell = parent;
  }
  return shell;
}

gboolean OnMenuKey(GtkWidget* widget, GdkEventKey* event, gpointer) {
  constexpr guint kModifiers = GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK;
  if (event->keyval != GDK_KEY_F1 || (event->state & kModifiers) != 0) return FALSE;
  const auto* call =
      static_cast<const std::function<void()>*>(g_object_get_data(G_OBJECT(widget), kHelpKeyData));
  if (!call || !*call) return FALSE;
  const std::function<void()> copy = *call;  // the call may close and drop the menu
  copy();
  return TRUE;
}

void HookMenu(wxMenu& menu, const std::function<void()>& onHelpKey) {
  if (menu.m_menu) {
    GObject* object = G_OBJECT(menu.m_menu);
    const bool hooked = g_object_get_data(object, kHelpKeyData) != nullptr;
    g_object_set_data_full(object, kHelpKeyData, new std::function<void()>(onHelpKey),
                           [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
    if (!hooked) g_signal_connect(object, "key-press-event", G_CALLBACK(OnMenuKey), nullptr);
  }
  for (wxMenuItem* item : menu.GetMenuItems())
    if (wxMenu* sub = item->GetSubMenu()) HookMenu(*sub, onHelpKey);
}

// Counts the modal dialogs under way: every modal dialog passes the toolkit's hook on its way in
// and out.
class ModalDialogCounter : public wxModalDialogHook {
 public:
  int open = 0;

 protected:
  int Enter(wxDialog*) override {
    ++open;
    return wxID_NONE;  // the dialog is shown as usual
  }
  void Exit(wxDialog*) override {
    if (open > 0) --open;
  }
};

}  // namespace

bool ModalDialogOpen() {
  static ModalDialogCounter* counter = [] {
    auto* c = new ModalDialogCounter;
    c->Register();
    return c;
  }();
  return counter->open > 0;
}

bool CloseOpenMenus() {
  bool closed = false;
  // Each open menu holds the toolkit's grab; closing the top of its chain releases it. A few
  // rounds at most: a popup menu opened from within another one's loop lies beneath.
  for (int round = 0; round < 8; ++round) {
    GtkWidget* grab = gtk_grab_get_current();
    if (!grab || !GTK_IS_MENU_SHELL(grab)) break;
    gtk_menu_shell_cancel(GTK_MENU_SHELL(RootShell(grab)));
    closed = true;
  }
  return closed;
}

void CancelModes(wxWindow* window) {
  CloseOpenMenus();
  std::set<wxWindow*> done;
  SendCancelModeToTree(window, done);
  if (window) SendCancelModeToTree(wxGetTopLevelParent(window), done);
  if (wxWindow* captured = wxWindow::GetCapture()) SendCancelMode(captured, done);
  // What no window ended itself: the mouse is let go (a capture may be stacked).
  for (int i = 0; i < 8; ++i) {
    wxWindow* captured = wxWindow::GetCapture();
    if (!captured) break;
    captured->ReleaseMouse();
  }
}

void AnswerHelpKeyInMenu(wxMenu& menu, std::function<void()> onHelpKey) {
  HookMenu(menu, onHelpKey);
}

}  // namespace plat::gui
