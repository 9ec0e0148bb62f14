// The bridge to the GTK input-method context.
#include "editor/window/wx/preedit_bridge.h"

#include <gtk/gtk.h>

#include "platform/codepage.h"

namespace tav::win::wxui {

namespace {
void OnPreeditChanged(GtkIMContext*, gpointer bridge) {
  static_cast<PreeditBridge*>(bridge)->CompositionChanged();
}
}  // namespace

PreeditBridge::PreeditBridge(wxWindow& window, Handler onPreedit)
    : context_(window.m_imContext), onPreedit_(std::move(onPreedit)) {
  if (!context_) return;
  handlerId_ = g_signal_connect(context_, "preedit-changed", G_CALLBACK(OnPreeditChanged), this);
  // The toolkit makes the context with the composition kept in the input method's window;
  // on the spot is this bridge's starting state, so the context is told so.
  gtk_im_context_set_use_preedit(GTK_IM_CONTEXT(context_), onTheSpot_ ? TRUE : FALSE);
}

PreeditBridge::~PreeditBridge() {
  if (context_ && handlerId_) g_signal_handler_disconnect(context_, handlerId_);
}

void PreeditBridge::CompositionChanged() {
  if (!context_ || !onTheSpot_) return;
  gchar* text = nullptr;
  gtk_im_context_get_preedit_string(GTK_IM_CONTEXT(context_), &text, nullptr, nullptr);
  const std::u16string wide = plat::ToUtf16(text ? text : "", plat::kCpUtf8);
  g_free(text);
  if (onPreedit_) onPreedit_(wide);
}

void PreeditBridge::SetCaretRect(const wxRect& rect) {
  if (!context_) return;
  GdkRectangle area{rect.x, rect.y, rect.width, rect.height};
  gtk_im_context_set_cursor_location(GTK_IM_CONTEXT(context_), &area);
}

void PreeditBridge::SetOnTheSpot(bool on) {
  if (!context_ || on == onTheSpot_) return;
  onTheSpot_ = on;
  gtk_im_context_set_use_preedit(GTK_IM_CONTEXT(context_), on ? TRUE : FALSE);
}

}  // namespace tav::win::wxui
