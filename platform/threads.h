// Worker threads in the manner the engines were designed for: a thread object is created
// suspended, filled, resumed and then driven by thread messages through its own queue until
// WM_QUIT; locks are recursive critical sections.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/export.h"
#include "platform/window_types.h"

namespace plat {

class CriticalSection {
 public:
  void Lock() { mutex_.lock(); }
  void Unlock() { mutex_.unlock(); }
  bool TryLock() { return mutex_.try_lock(); }
  // For std::lock_guard and friends.
  void lock() { Lock(); }
  void unlock() { Unlock(); }
  bool try_lock() { return TryLock(); }

 private:
  std::recursive_mutex mutex_;
};

enum ThreadPriority : int {
  kPriorityIdle = -15,
  kPriorityLowest = -2,
  kPriorityBelowNormal = -1,
  kPriorityNormal = 0,
  kPriorityAboveNormal = 1,
  kPriorityHighest = 2,
};

class PLAT_API WorkerThread {
 public:
  WorkerThread();
  // Waits for a thread that is still running (post WM_QUIT first); a thread never resumed
  // ends without running InitInstance.
  virtual ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Starts the thread, suspended until ResumeThread when asked. False when it cannot start
  // or was started before. The thread's queue exists once this returns, so messages may be
  // posted at once. The priority is a hint, relative to the process; a thread cannot be raised
  // above it without privileges, and then simply is not.
  bool CreateThread(bool suspended = true, int priority = kPriorityNormal);
  void ResumeThread();

  // The thread's 32-bit id, also its handle for callers; 0 before CreateThread.
  ThreadId thread_id() const { return thread_id_; }
  bool PostThreadMessage(std::uint32_t message, WPARAM wParam, LPARAM lParam);

  // With auto-delete on, the object deletes itself when its thread ends; nobody may touch it
  // afterwards (use WaitForThreadExit with its id).
  void set_auto_delete(bool on) { auto_delete_ = on; }
  bool auto_delete() const { return auto_delete_; }

  // Waits for a thread that does not delete itself. Handles sends meanwhile.
  void Join();

 protected:
  // Runs first on the new thread. Returning false skips Run.
  virtual bool InitInstance() { return true; }
  // The message loop: GetMessage until WM_QUIT; window messages are dispatched and thread
  // messages go to OnThreadMessage. Returns the exit code.
  virtual int Run();
  virtual void OnThreadMessage(const MSG& msg) {}
  // Runs last on the thread, even when InitInstance failed; its result is the thread's exit
  // code (kept in exit_code_). The thread's windows are destroyed after it, before an
  // auto-delete object is deleted.
  virtual int ExitInstance() { return exit_code_; }

  int exit_code_ = 0;

 private:
  static void Main(WorkerThread* self);

  struct State;
  State* state_;
  ThreadId thread_id_ = 0;
  bool auto_delete_ = false;
};

// Waits until the thread with that id has ended (true) or the time has passed (false; a
// negative timeout waits forever). Sends addressed to the waiting thread are handled meanwhile.
// A thread never ends for itself: waiting for the calling thread returns false at once. A
// WorkerThread has ended once its object is deleted (auto-delete) and its queue is gone.
PLAT_API bool WaitForThreadExit(ThreadId thread, int timeoutMs = -1);
// True from the thread's first use of this layer (or CreateThread) until its end.
PLAT_API bool IsThreadAlive(ThreadId thread);

PLAT_API void Sleep(unsigned milliseconds);

}  // namespace plat
