// The queue's eventfd as a GLib source of the toolkit's main context, which its main loop
// and its modal loops all run. The source may recurse: a modal loop opened by a handler that
// the source is dispatching (a dialog shown from a WM_COPYDATA handler) still serves the
// queue, as every modal loop does.
#include "platform/wx/gui_loop.h"

#include <glib-unix.h>
#include <glib.h>
#include <unistd.h>
#include <wx/app.h>

#include <atomic>

#include "platform/messages.h"

namespace plat::gui {

struct GuiMessagePump::State {
  std::function<void(int)> onQuit;
  int fd = -1;
  guint sourceId = 0;
  std::atomic<std::uint64_t> wakeups{0};

  static gboolean OnReady(gint, GIOCondition, gpointer data) {
    static_cast<State*>(data)->Serve();
    return G_SOURCE_CONTINUE;
  }

  void Serve() {
    std::uint64_t count;
    // Reset first: what arrives while we pump makes the descriptor readable again.
    [[maybe_unused]] ssize_t n = ::read(fd, &count, sizeof count);
    ++wakeups;
    // Only what is waiting now is handled, so input and drawing get their turn between the
    // rounds of a flood of messages.
    if (!PumpMessages()) {
      MSG quit;
      PeekMessage(&quit, true);
      onQuit(static_cast<int>(static_cast<std::intptr_t>(quit.wParam)));
    }
  }
};

GuiMessagePump::GuiMessagePump(std::function<void(int)> onQuit) : state_(new State) {
  state_->onQuit = onQuit ? std::move(onQuit) : [](int) {
    if (wxTheApp != nullptr) wxTheApp->ExitMainLoop();
  };
  state_->fd = GetQueueWakeFd();
  // Below the toolkit's layout and drawing and above its idle work, so that a window that
  // posts itself one step at a time still redraws and takes input between the steps.
  state_->sourceId = g_unix_fd_add_full(G_PRIORITY_HIGH_IDLE + 30, state_->fd, G_IO_IN,
                                        &State::OnReady, state_.get(), nullptr);
  if (GSource* source = g_main_context_find_source_by_id(nullptr, state_->sourceId))
    g_source_set_can_recurse(source, TRUE);
}

GuiMessagePump::~GuiMessagePump() {
  if (state_->sourceId != 0) g_source_remove(state_->sourceId);
}

std::uint64_t GuiMessagePump::wakeups() const { return state_->wakeups; }

}  // namespace plat::gui
