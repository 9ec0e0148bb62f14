// The stop of the translation running on the calling thread, for the passes that can run long
// on one long input (a sentence without marks, a long katakana run, a long chain of words):
// the job lends its stop flag for the length of its run, and those passes ask StopRequested()
// as they go and end early. What a stopped run made is dropped by its job.
#pragma once

#include <atomic>

namespace tav {

namespace detail {
inline thread_local const std::atomic<int>* t_stopFlag = nullptr;
}  // namespace detail

// Whether the translation on this thread has been asked to stop; false outside a run.
inline bool StopRequested() {
  const std::atomic<int>* flag = detail::t_stopFlag;
  return flag != nullptr && flag->load(std::memory_order_relaxed) != 0;
}

// The flag StopRequested() reads, null outside a run: a pass that asks at every step of a loop
// reads it once, as it stays the same until the pass returns.
inline const std::atomic<int>* LentStopFlag() { return detail::t_stopFlag; }
inline bool StopRequested(const std::atomic<int>* flag) {
  return flag != nullptr && flag->load(std::memory_order_relaxed) != 0;
}

// Lends a job's stop flag (nonzero: stop) to the passes run on this thread until the scope
// ends. Scopes nest: a translation run from inside the notification of another one has its
// own flag, and the outer one's comes back when it returns.
class StopFlagScope {
 public:
  explicit StopFlagScope(const std::atomic<int>& flag) : outer_(detail::t_stopFlag) {
    detail::t_stopFlag = &flag;
  }
  ~StopFlagScope() { detail::t_stopFlag = outer_; }
  StopFlagScope(const StopFlagScope&) = delete;
  StopFlagScope& operator=(const StopFlagScope&) = delete;

 private:
  const std::atomic<int>* outer_;
};

}  // namespace tav
