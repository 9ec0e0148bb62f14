// The GUI thread's message queue served by the toolkit's event loop. Once a pump is made on
// the GUI thread, every post, send and WM_TIMER for that thread is handled as soon as the
// loop is idle, in the main loop and in every modal loop (dialogs, menus), with no polling:
// the loop watches the queue's wake-up descriptor. Engine threads may then send to the
// editor's windows while the user works.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace plat::gui {

class GuiMessagePump {
 public:
  // `onQuit` runs when WM_QUIT reaches the front of the queue (its wParam is the exit code);
  // by default the application's main loop is asked to end.
  explicit GuiMessagePump(std::function<void(int exitCode)> onQuit = {});
  ~GuiMessagePump();
  GuiMessagePump(const GuiMessagePump&) = delete;
  GuiMessagePump& operator=(const GuiMessagePump&) = delete;

  // How many times the loop woke up for the queue (for tests of idleness).
  std::uint64_t wakeups() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace plat::gui
