// One thread keeps every timer of the process and posts WM_TIMER when one is due. A timer
// whose window or thread has gone is dropped when it next falls due.
#include "platform/timers.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <optional>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/messages.h"
#include "platform/thread_queues.h"

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

struct Timer {
  ThreadId thread = 0;  // for thread timers
  std::chrono::milliseconds interval{0};
  Clock::time_point due;
};

class TimerThread {
 public:
  static TimerThread& Instance() {
    static TimerThread* timers = new TimerThread;  // lives until the process ends
    return *timers;
  }

  void Set(HWND hwnd, std::uintptr_t id, ThreadId thread, unsigned intervalMs) {
    // Windows keep a timer at 10 ms at least; so do we.
    const auto interval = std::chrono::milliseconds(std::max(intervalMs, 10u));
    std::lock_guard<std::mutex> lock(mutex_);
    timers_[{hwnd, id}] = Timer{thread, interval, Clock::now() + interval};
    cv_.notify_one();
  }

  std::optional<ThreadId> Kill(HWND hwnd, std::uintptr_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = timers_.find({hwnd, id});
    if (it == timers_.end()) return std::nullopt;
    ThreadId thread = it->second.thread;
    timers_.erase(it);
    return thread;
  }

  std::uintptr_t NewThreadTimerId() {
    std::lock_guard<std::mutex> lock(mutex_);
    return nextThreadTimer_++;
  }

 private:
  using Key = std::pair<HWND, std::uintptr_t>;

  TimerThread() { std::thread([this] { Run(); }).detach(); }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (timers_.empty()) {
        cv_.wait(lock);
        continue;
      }
      auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
        return a.second.due < b.second.due;
      });
      const Clock::time_point due = next->second.due;
      if (Clock::now() < due) {
        cv_.wait_until(lock, due);
        continue;
      }
      const Key key = next->first;
      const ThreadId thread = next->second.thread;
      // The next tick counts from now: a late tick does not bring others forward.
      next->second.due = Clock::now() + next->second.interval;
      lock.unlock();
      const bool delivered = detail::PostTimerMessage(key.first, thread, key.second);
      lock.lock();
      if (!delivered) timers_.erase(key);
    }
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::map<Key, Timer> timers_;
  std::uintptr_t nextThreadTimer_ = 1;
};

}  // namespace

std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, unsigned intervalMs) {
  if (hwnd == 0) {
    const std::uintptr_t fresh = TimerThread::Instance().NewThreadTimerId();
    TimerThread::Instance().Set(0, fresh, GetCurrentThreadId(), intervalMs);
    return fresh;
  }
  if (GetWindowThreadId(hwnd) == 0) return 0;
  TimerThread::Instance().Set(hwnd, id, 0, intervalMs);
  return id == 0 ? 1 : id;
}

bool KillTimer(HWND hwnd, std::uintptr_t id) {
  auto thread = TimerThread::Instance().Kill(hwnd, id);
  if (!thread) return false;
  detail::RemoveTimerMessages(hwnd, *thread, id);
  return true;
}

}  // namespace plat
