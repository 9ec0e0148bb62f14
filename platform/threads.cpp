// Worker threads on std::thread, each with its message queue from the start.
#include "platform/threads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <system_error>
#include <thread>

#include "platform/messages.h"

namespace plat {

// Defined in messages.cpp, which owns the thread queues and the registry of live threads.
namespace detail {
ThreadId PrepareThread();
void AdoptThread(ThreadId id);
void AbandonThread(ThreadId id);
void DestroyThreadWindows();
void EndCurrentThread();
bool WaitForThreadEnd(ThreadId id, int timeoutMs);
bool IsThreadLive(ThreadId id);
}  // namespace detail

namespace {

// The nice value for a priority, relative to the process's own (the main thread's): two
// steps per level, idle as low as it goes. Raising a thread above the process needs
// privileges we usually lack; the hint is then simply not taken.
void ApplyPriority(int priority) {
  errno = 0;
  const int base = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
  if (base == -1 && errno != 0) return;
  const int wanted = std::clamp(priority <= kPriorityIdle ? 19 : base - 5 * priority, -20, 19);
  const auto tid = static_cast<id_t>(gettid());
  errno = 0;
  const int current = getpriority(PRIO_PROCESS, tid);
  if ((current == -1 && errno != 0) || current == wanted) return;
  setpriority(PRIO_PROCESS, tid, wanted);  // best effort
}

}  // namespace

struct WorkerThread::State {
  std::mutex mutex;
  std::condition_variable cv;
  std::thread thread;
  int priority = kPriorityNormal;
  bool launched = false;   // CreateThread has stored `thread`
  bool resumed = false;
  bool cancelled = false;  // the object went away before the thread was resumed
};

WorkerThread::WorkerThread() : state_(new State) {}

WorkerThread::~WorkerThread() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->thread.joinable() && state_->thread.get_id() == std::this_thread::get_id()) {
      state_->thread.detach();  // deleted on its own thread
    }
    if (state_->launched && !state_->resumed) {
      // Never resumed: the thread ends without running any of our code.
      state_->cancelled = true;
      state_->cv.notify_all();
    }
  }
  Join();
  delete state_;
}

bool WorkerThread::CreateThread(bool suspended, int priority) {
  std::unique_lock<std::mutex> lock(state_->mutex);
  if (state_->launched) return false;
  const ThreadId id = detail::PrepareThread();
  thread_id_ = id;
  state_->priority = priority;
  state_->resumed = !suspended;
  try {
    // The new thread waits for `launched`, which needs the lock we hold.
    state_->thread = std::thread(&WorkerThread::Main, this);
  } catch (const std::system_error&) {
    detail::AbandonThread(id);
    thread_id_ = 0;
    return false;
  }
  state_->launched = true;
  lock.unlock();
  state_->cv.notify_all();
  return true;
}

void WorkerThread::ResumeThread() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (!state_->launched || state_->resumed) return;
  state_->resumed = true;
  state_->cv.notify_all();
}

bool WorkerThread::PostThreadMessage(std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  return thread_id_ != 0 && plat::PostThreadMessage(thread_id_, message, wParam, lParam);
}

void WorkerThread::Join() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (!state_->thread.joinable() || state_->thread.get_id() == std::this_thread::get_id()) {
      return;
    }
  }
  // Wait where sends to us are still handled; the thread only returns after it has ended.
  detail::WaitForThreadEnd(thread_id_, -1);
  state_->thread.join();
}

int WorkerThread::Run() {
  MSG msg;
  while (GetMessage(&msg)) {
    if (msg.hwnd != 0) {
      DispatchMessage(msg);
    } else {
      OnThreadMessage(msg);
    }
  }
  return static_cast<int>(static_cast<std::intptr_t>(msg.wParam));
}

void WorkerThread::Main(WorkerThread* self) {
  State* state = self->state_;
  detail::AdoptThread(self->thread_id_);
  {
    std::unique_lock<std::mutex> lock(state->mutex);
    state->cv.wait(lock, [state] { return state->launched && (state->resumed || state->cancelled); });
    if (state->cancelled) {
      lock.unlock();
      detail::EndCurrentThread();
      return;
    }
  }
  ApplyPriority(state->priority);

  if (self->InitInstance()) self->exit_code_ = self->Run();
  self->exit_code_ = self->ExitInstance();

  // The windows' procedures may still use the object, so they go first.
  detail::DestroyThreadWindows();
  if (self->auto_delete_) {
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      state->thread.detach();
    }
    delete self;
  }
  // From here on the thread counts as ended: Join and WaitForThreadExit return.
  detail::EndCurrentThread();
}

bool WaitForThreadExit(ThreadId thread, int timeoutMs) {
  return detail::WaitForThreadEnd(thread, timeoutMs);
}

bool IsThreadAlive(ThreadId thread) { return detail::IsThreadLive(thread); }

void Sleep(unsigned milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace plat
