// The sleep of a thread waiting on its message queue, on a futex of its own.
#include "platform/queue_waker.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <climits>

namespace plat::wm {

namespace {

constexpr std::chrono::microseconds kSpin{50};

void FutexWait(std::atomic<std::uint32_t>* word, std::uint32_t expected, const timespec* patience) {
  ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), FUTEX_WAIT_PRIVATE, expected,
            patience, nullptr, 0);
}

void FutexWake(std::atomic<std::uint32_t>* word) {
  ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), FUTEX_WAKE_PRIVATE, INT_MAX,
            nullptr, nullptr, 0);
}

}  // namespace

void QueueWaker::Sleep(std::unique_lock<std::mutex>& lock,
                       const std::chrono::nanoseconds* patience) {
  // The generation is read under the lock, after the caller looked at its state: a change of
  // that state made later, under the lock, comes with a notify that moves the generation on
  // from what was read here.
  const std::uint32_t seen = generation_.load();
  lock.unlock();
  // A message handed over by another thread often follows within microseconds (the answer to
  // a send, the next frame of a burst): look for it a little while before going to sleep, so
  // that neither side pays for a wake-up.
  const auto spinUntil = std::chrono::steady_clock::now() + kSpin;
  while (generation_.load(std::memory_order_acquire) == seen &&
         std::chrono::steady_clock::now() < spinUntil)
    sched_yield();
  // Marked sleeping before the generation is read again: a notify that does not see the mark
  // has moved the generation on first, and the futex then refuses to sleep.
  sleeping_.store(true);
  if (generation_.load() != seen) {
    sleeping_.store(false);
    lock.lock();
    return;
  }
  if (patience == nullptr) {
    FutexWait(&generation_, seen, nullptr);
  } else {
    timespec relative;
    relative.tv_sec = static_cast<time_t>(patience->count() / 1000000000);
    relative.tv_nsec = static_cast<long>(patience->count() % 1000000000);
    FutexWait(&generation_, seen, &relative);
  }
  sleeping_.store(false);
  lock.lock();
}

void QueueWaker::wait(std::unique_lock<std::mutex>& lock) { Sleep(lock, nullptr); }

std::cv_status QueueWaker::wait_until(std::unique_lock<std::mutex>& lock,
                                      std::chrono::steady_clock::time_point deadline) {
  const auto left = deadline - std::chrono::steady_clock::now();
  if (left > left.zero()) {
    const auto patience = std::chrono::duration_cast<std::chrono::nanoseconds>(left);
    Sleep(lock, &patience);
  }
  return std::chrono::steady_clock::now() >= deadline ? std::cv_status::timeout
                                                      : std::cv_status::no_timeout;
}

void QueueWaker::notify_one() {
  generation_.fetch_add(1);
  if (sleeping_.load()) FutexWake(&generation_);
}

}  // namespace plat::wm
