// Private to the platform library: what a thread waiting on its message queue sleeps on. It
// serves as the queue's condition variable, used with the message layer's lock, for the one
// thread that owns the queue. A wake costs one system call, and only while the owner sleeps:
// a standard condition variable takes the lock back in a way that makes the next unlock a
// system call too, and a message handed over by another thread is the common case here.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace plat::wm {

class QueueWaker {
 public:
  // Like std::condition_variable's: `lock` is released while the thread sleeps and held again
  // on return. A return may be spurious; callers look again at what they wait for.
  void wait(std::unique_lock<std::mutex>& lock);
  std::cv_status wait_until(std::unique_lock<std::mutex>& lock,
                            std::chrono::steady_clock::time_point deadline);
  // Called after what the owner waits for has changed under the lock (with the lock held or
  // after it has been released).
  void notify_one();

 private:
  void Sleep(std::unique_lock<std::mutex>& lock, const std::chrono::nanoseconds* patience);

  std::atomic<std::uint32_t> generation_{0};  // the futex word: moved on by each notify
  std::atomic<bool> sleeping_{false};         // whether a notify needs to wake anybody
};

}  // namespace plat::wm
