// Sending an engine's notifications, with the threads they wait for.
#include "engines/common/engine_notify.h"

#include <mutex>
#include <unordered_map>

#include "platform/messages.h"

namespace tav {
namespace {

std::mutex g_mutex;
std::unordered_map<plat::ThreadId, int> g_awaited;  // thread -> notifications waiting for it

class Awaiting {
 public:
  explicit Awaiting(plat::ThreadId thread) : thread_(thread) {
    if (thread_ == 0) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_awaited[thread_];
  }
  ~Awaiting() {
    if (thread_ == 0) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (--g_awaited[thread_] == 0) g_awaited.erase(thread_);
  }
  Awaiting(const Awaiting&) = delete;
  Awaiting& operator=(const Awaiting&) = delete;

 private:
  plat::ThreadId thread_;
};

}  // namespace

plat::LRESULT SendNote(plat::HWND window, plat::WPARAM wParam, std::uint32_t code,
                       const void* data, std::uint32_t size) {
  if (window == 0) return 0;
  // A window of this thread is called directly; one of another process has an engine of its
  // own (its owner is 0 here).
  plat::ThreadId owner = plat::GetWindowThreadId(window);
  if (owner == plat::GetCurrentThreadId()) owner = 0;
  Awaiting awaiting(owner);
  return plat::SendCopyData(window, wParam, code, data, size);
}

plat::LRESULT SendTextNote(plat::HWND window, plat::WPARAM wParam, std::uint32_t code,
                           const std::string& text) {
  return SendNote(window, wParam, code, text.c_str(), static_cast<std::uint32_t>(text.size() + 1));
}

bool HandlingEngineNotification() {
  if (!plat::InSendMessage()) return false;
  const plat::ThreadId self = plat::GetCurrentThreadId();
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_awaited.contains(self);
}

}  // namespace tav
