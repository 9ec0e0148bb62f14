// The message loop of a thread: taking, looking at and dispatching what was posted to it,
// and posting to a thread.
#include "platform/message_tables.h"

namespace plat {

using namespace wm;

bool PostThreadMessage(ThreadId thread, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (thread == 0) return false;
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto qit = r.queues.find(thread);
  if (qit == r.queues.end()) return false;
  return PostToQueueLocked(*qit->second, 0, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  CallerQueue caller;
  Queue& q = *caller;
  std::lock_guard<std::mutex> lock(Reg().mutex);
  PostToQueueLocked(q, 0, WM_QUIT, static_cast<WPARAM>(static_cast<std::intptr_t>(exitCode)), 0);
}
bool GetMessage(MSG* msg) {
  CallerQueue caller;
  Queue& q = *caller;
  Lock lock(Reg().mutex);
  WaitHandlingSentLocked(q, lock, [&q] { return !q.posted.empty(); }, std::nullopt);
  MSG next = q.posted.front();
  q.posted.pop_front();
  MakeRoomLocked(q);
  if (msg) *msg = next;
  return next.message != WM_QUIT;
}
bool PeekMessage(MSG* msg, bool remove) {
  // Nothing has come since this thread last found its queue empty: no lock to take. A message
  // queued meanwhile by another thread is found at the next look.
  if (const Queue* mine = RegisteredCallerQueue();
      mine != nullptr && !mine->mayHaveMessages.load(std::memory_order_acquire))
    return false;
  CallerQueue caller;
  Queue& q = *caller;
  Lock lock(Reg().mutex);
  HandleSentLocked(q, lock);
  if (q.posted.empty()) {
    q.mayHaveMessages.store(false, std::memory_order_relaxed);
    return false;
  }
  if (msg) *msg = q.posted.front();
  if (remove) {
    q.posted.pop_front();
    MakeRoomLocked(q);
  }
  return true;
}

LRESULT DispatchMessage(const MSG& msg) {
  if (msg.hwnd == 0) return 0;
  const ThreadId me = GetCurrentThreadId();
  ProcPtr proc;
  {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    auto it = Reg().windows.find(msg.hwnd);
    if (it == Reg().windows.end() || it->second.owner != me) return 0;
    proc = it->second.proc;
  }
  return CallProc(proc, msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

bool PumpMessages() {
  CallerQueue caller;
  Queue& q = *caller;
  Lock lock(Reg().mutex);
  HandleSentLocked(q, lock);
  // Only what is waiting now: a handler that posts to its own window must not keep us here.
  for (std::size_t n = q.posted.size(); n != 0 && !q.posted.empty(); --n) {
    if (q.posted.front().message == WM_QUIT) return false;
    MSG next = q.posted.front();
    q.posted.pop_front();
    MakeRoomLocked(q);
    lock.unlock();
    DispatchMessage(next);
    lock.lock();
    HandleSentLocked(q, lock);
  }
  return q.posted.empty() || q.posted.front().message != WM_QUIT;
}

bool WaitMessage(int timeoutMs) {
  CallerQueue caller;
  Queue& q = *caller;
  Lock lock(Reg().mutex);
  const auto deadline = DeadlineFor(timeoutMs);
  for (;;) {
    // A send handled on the way counts as an arrival.
    if (HandleSentLocked(q, lock) || !q.posted.empty()) return true;
    if (!deadline) {
      q.cv.wait(lock);
    } else if (q.cv.wait_until(lock, *deadline) == std::cv_status::timeout) {
      return HandleSentLocked(q, lock) || !q.posted.empty();
    }
  }
}

}  // namespace plat
