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
  const plat::ThreadId windowThread = plat::GetWindowThreadId(window);
  Awaiting awaiting(windowThread == plat::GetCurrentThreadId() ? 0 : windowThread);
  if (windowThread == 0) {
    // Another program's window: waited for while that program responds, never longer.
    plat::COPYDATASTRUCT copy;
    copy.dwData = code;
    copy.cbData = size;
    copy.lpData = size != 0 ? data : nullptr;
    plat::LRESULT result = 0;
    plat::SendMessageTimeout(window, plat::WM_COPYDATA, wParam, reinterpret_cast<plat::LPARAM>(&copy),
                             plat::SMTO_ABORTIFHUNG | plat::SMTO_NOTIMEOUTIFNOTHUNG, 0, &result);
    return result;
  }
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
