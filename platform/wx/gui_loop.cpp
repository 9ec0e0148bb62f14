// The queue's eventfd as an event-loop source of the toolkit, which its main loop and its
// modal loops all watch.
#include "platform/wx/gui_loop.h"

#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include <atomic>

#include "platform/messages.h"

namespace plat::gui {

struct GuiMessagePump::State : public wxEventLoopSourceHandler {
  std::function<void(int)> onQuit;
  int fd = -1;
  wxEventLoopSource* source = nullptr;
  std::atomic<std::uint64_t> wakeups{0};

  void OnReadWaiting() override {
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
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}
};

GuiMessagePump::GuiMessagePump(std::function<void(int)> onQuit) : state_(new State) {
  state_->onQuit = onQuit ? std::move(onQuit) : [](int) {
    if (wxTheApp != nullptr) wxTheApp->ExitMainLoop();
  };
  state_->fd = GetQueueWakeFd();
  state_->source =
      wxEventLoopBase::AddSourceForFD(state_->fd, state_.get(), wxEVENT_SOURCE_INPUT);
}

GuiMessagePump::~GuiMessagePump() { delete state_->source; }

std::uint64_t GuiMessagePump::wakeups() const { return state_->wakeups; }

}  // namespace plat::gui
