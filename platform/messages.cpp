// Windows and message queues inside one process.
//
// One mutex guards the window table and every queue. Window procedures always run with it
// released, so a procedure may call anything of this layer again.
//
// A send to a window of another thread becomes a SentMessage record in the owner's queue;
// the sender then waits on its own queue's condition variable, which is signalled both when
// its record is done and when a send addressed to the sender arrives, so a blocked sender
// keeps handling the sends made to it. Only a queue's own thread ever waits on its condition
// variable.
#include "platform/messages.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat {

// The thread layer (threads.cpp) reaches the queues through these.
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

using Clock = std::chrono::steady_clock;
using Lock = std::unique_lock<std::mutex>;
using ProcPtr = std::shared_ptr<const WindowProc>;

struct Queue;

// A send to a window of another thread. It sits in the owner's queue until the owner takes
// it; `done` is set once the owner has handled it or it was cancelled (result 0).
struct SentMessage {
  HWND hwnd = 0;
  std::uint32_t message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::shared_ptr<Queue> sender;
  LRESULT result = 0;
  bool done = false;
};

struct Queue {
  explicit Queue(ThreadId id) : owner(id) {}
  const ThreadId owner;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::condition_variable cv;
};

struct Window {
  ThreadId owner = 0;
  std::string className;
  ProcPtr proc;
  bool destroying = false;  // WM_DESTROY is being handled
};

struct Registry {
  std::mutex mutex;
  // The queues of the live threads, by thread id. A thread is alive while it is here.
  std::unordered_map<ThreadId, std::shared_ptr<Queue>> queues;
  // Ordered, so that FindWindow finds the oldest window of a class.
  std::map<HWND, Window> windows;
  ThreadId nextThread = 1;
  HWND nextWindow = 0x10001;  // apart from the thread ids, so that mixing the two shows
};

// Never destroyed: detached threads may still use it while the process exits.
Registry& Reg() {
  static Registry* registry = new Registry;
  return *registry;
}

// The calling thread's id and queue. The queue is registered on first use and torn down when
// the thread ends (EndCurrentThread, or this destructor for threads not run by WorkerThread).
struct ThreadSlot {
  ThreadId id = 0;
  std::shared_ptr<Queue> queue;
  bool ended = false;
  ~ThreadSlot() { detail::EndCurrentThread(); }
};
thread_local ThreadSlot t_slot;

std::shared_ptr<Queue> RegisterQueueLocked(Registry& r) {
  ThreadId id = r.nextThread++;
  auto queue = std::make_shared<Queue>(id);
  r.queues.emplace(id, queue);
  return queue;
}

Queue& CurrentQueue() {
  ThreadSlot& slot = t_slot;
  if (!slot.queue) {
    if (slot.ended) {
      // Code running after the thread's end (late destructors) gets a queue of its own to
      // wait on, but nobody can reach it any more.
      slot.queue = std::make_shared<Queue>(slot.id);
    } else {
      std::lock_guard<std::mutex> lock(Reg().mutex);
      slot.queue = RegisterQueueLocked(Reg());
      slot.id = slot.queue->owner;
    }
  }
  return *slot.queue;
}

LRESULT CallProc(const ProcPtr& proc, HWND hwnd, std::uint32_t message, WPARAM wParam,
                 LPARAM lParam) {
  if (!proc || !*proc) return 0;
  return (*proc)(hwnd, message, wParam, lParam);
}

void CompleteLocked(SentMessage& rec, LRESULT result) {
  rec.result = result;
  rec.done = true;
  rec.sender->cv.notify_one();
}

// Handles every send waiting in the calling thread's queue, oldest first. Returns whether
// there was any. `lock` is held on entry and on return, released around each procedure.
bool HandleSentLocked(Queue& q, Lock& lock) {
  Registry& r = Reg();
  bool any = false;
  while (!q.sent.empty()) {
    std::shared_ptr<SentMessage> rec = std::move(q.sent.front());
    q.sent.pop_front();
    ProcPtr proc;
    auto it = r.windows.find(rec->hwnd);
    if (it != r.windows.end() && it->second.owner == q.owner) proc = it->second.proc;
    lock.unlock();
    LRESULT result = 0;
    try {
      result = CallProc(proc, rec->hwnd, rec->message, rec->wParam, rec->lParam);
    } catch (...) {
      lock.lock();
      CompleteLocked(*rec, 0);
      throw;
    }
    lock.lock();
    CompleteLocked(*rec, result);
    any = true;
  }
  return any;
}

// Waits on the calling thread's queue until `ready` holds (true) or the deadline passes
// (false), handling the sends addressed to the thread meanwhile.
template <typename Ready>
bool WaitHandlingSentLocked(Queue& q, Lock& lock, Ready ready,
                            std::optional<Clock::time_point> deadline) {
  for (;;) {
    HandleSentLocked(q, lock);
    if (ready()) return true;
    if (!deadline) {
      q.cv.wait(lock);
    } else if (q.cv.wait_until(lock, *deadline) == std::cv_status::timeout) {
      HandleSentLocked(q, lock);
      return ready();
    }
  }
}

std::optional<Clock::time_point> DeadlineFor(int timeoutMs) {
  if (timeoutMs < 0) return std::nullopt;
  return Clock::now() + std::chrono::milliseconds(timeoutMs);
}

// Forgets a window whose WM_DESTROY has been handled: its posted messages go and the sends
// still waiting for it return 0.
void RemoveWindowLocked(Registry& r, HWND hwnd) {
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end()) return;
  auto qit = r.queues.find(it->second.owner);
  r.windows.erase(it);
  if (qit == r.queues.end()) return;
  Queue& q = *qit->second;
  std::erase_if(q.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(q.sent, [hwnd](const std::shared_ptr<SentMessage>& rec) {
    if (rec->hwnd != hwnd) return false;
    CompleteLocked(*rec, 0);
    return true;
  });
}

// Takes a queue out of the registry: the thread counts as ended, its waiting sends return 0,
// and everybody waiting for a thread's end looks again.
void CancelThreadLocked(Registry& r, Queue& q) {
  std::erase_if(r.windows, [&q](const auto& entry) { return entry.second.owner == q.owner; });
  r.queues.erase(q.owner);
  for (auto& rec : q.sent) CompleteLocked(*rec, 0);
  q.sent.clear();
  q.posted.clear();
  for (auto& entry : r.queues) entry.second->cv.notify_one();
}

bool PostToQueueLocked(Queue& q, HWND hwnd, std::uint32_t message, WPARAM wParam,
                       LPARAM lParam) {
  q.posted.push_back(MSG{hwnd, message, wParam, lParam});
  q.cv.notify_one();
  return true;
}

}  // namespace

namespace detail {

// Registers the id and queue of a thread about to be started, so that messages can be posted
// to it before it runs.
ThreadId PrepareThread() {
  std::lock_guard<std::mutex> lock(Reg().mutex);
  return RegisterQueueLocked(Reg())->owner;
}

// Makes the queue prepared for `id` the calling thread's own. First thing on a new thread.
void AdoptThread(ThreadId id) {
  std::lock_guard<std::mutex> lock(Reg().mutex);
  auto it = Reg().queues.find(id);
  t_slot.id = id;
  if (it != Reg().queues.end()) t_slot.queue = it->second;
}

// Drops a prepared queue whose thread could not be started.
void AbandonThread(ThreadId id) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.queues.find(id);
  if (it == r.queues.end()) return;
  std::shared_ptr<Queue> q = it->second;
  CancelThreadLocked(r, *q);
}

// Destroys the calling thread's windows, each with its WM_DESTROY. Windows made by the
// WM_DESTROY handlers go too.
void DestroyThreadWindows() {
  if (!t_slot.queue || t_slot.ended) return;
  Registry& r = Reg();
  const ThreadId me = t_slot.id;
  for (;;) {
    std::vector<HWND> mine;
    {
      std::lock_guard<std::mutex> lock(r.mutex);
      for (const auto& [hwnd, window] : r.windows) {
        if (window.owner == me && !window.destroying) mine.push_back(hwnd);
      }
    }
    if (mine.empty()) return;
    for (HWND hwnd : mine) DestroyWindow(hwnd);
  }
}

// Ends the calling thread for this layer: its windows are destroyed, sends waiting in its
// queue return 0, its posted messages are dropped and its id stops being alive.
void EndCurrentThread() {
  ThreadSlot& slot = t_slot;
  if (!slot.queue || slot.ended) return;
  DestroyThreadWindows();
  std::shared_ptr<Queue> q = std::move(slot.queue);
  {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    CancelThreadLocked(r, *q);
    slot.ended = true;
  }
}

bool WaitForThreadEnd(ThreadId id, int timeoutMs) {
  if (id == 0) return true;
  if (id == GetCurrentThreadId()) return false;  // would never come
  Registry& r = Reg();
  Queue& q = CurrentQueue();
  Lock lock(r.mutex);
  return WaitHandlingSentLocked(
      q, lock, [&r, id] { return r.queues.find(id) == r.queues.end(); },
      DeadlineFor(timeoutMs));
}

bool IsThreadLive(ThreadId id) {
  if (id == 0) return false;
  std::lock_guard<std::mutex> lock(Reg().mutex);
  return Reg().queues.count(id) != 0;
}

}  // namespace detail

ThreadId GetCurrentThreadId() {
  if (t_slot.id == 0) CurrentQueue();
  return t_slot.id;
}

HWND CreateWindow(WindowProc proc, std::string_view className) {
  Queue& q = CurrentQueue();
  if (t_slot.ended) return 0;
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.mutex);
  HWND hwnd = r.nextWindow++;
  if (hwnd == 0) hwnd = r.nextWindow++;
  Window window;
  window.owner = q.owner;
  window.className = std::string(className);
  window.proc = std::make_shared<const WindowProc>(std::move(proc));
  r.windows.emplace(hwnd, std::move(window));
  return hwnd;
}

bool DestroyWindow(HWND hwnd) {
  if (hwnd == 0) return false;
  const ThreadId me = GetCurrentThreadId();
  Registry& r = Reg();
  ProcPtr proc;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.windows.find(hwnd);
    if (it == r.windows.end() || it->second.owner != me || it->second.destroying) return false;
    it->second.destroying = true;
    proc = it->second.proc;
  }
  struct Remove {
    Registry& r;
    HWND hwnd;
    ~Remove() {
      std::lock_guard<std::mutex> lock(r.mutex);
      RemoveWindowLocked(r, hwnd);
    }
  } remove{r, hwnd};
  CallProc(proc, hwnd, WM_DESTROY, 0, 0);
  return true;
}

bool IsWindow(HWND hwnd) {
  if (hwnd == 0) return false;
  std::lock_guard<std::mutex> lock(Reg().mutex);
  return Reg().windows.count(hwnd) != 0;
}

HWND FindWindow(std::string_view className) {
  if (className.empty()) return 0;
  std::lock_guard<std::mutex> lock(Reg().mutex);
  for (const auto& [hwnd, window] : Reg().windows) {
    if (window.className == className) return hwnd;
  }
  return 0;
}

ThreadId GetWindowThreadId(HWND hwnd) {
  if (hwnd == 0) return 0;
  std::lock_guard<std::mutex> lock(Reg().mutex);
  auto it = Reg().windows.find(hwnd);
  return it == Reg().windows.end() ? 0 : it->second.owner;
}

LRESULT SendMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == 0) return 0;
  Queue& me = CurrentQueue();
  Registry& r = Reg();
  Lock lock(r.mutex);
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end()) return 0;
  if (it->second.owner == me.owner) {
    ProcPtr proc = it->second.proc;
    lock.unlock();
    return CallProc(proc, hwnd, message, wParam, lParam);
  }
  auto qit = r.queues.find(it->second.owner);
  if (qit == r.queues.end()) return 0;
  auto rec = std::make_shared<SentMessage>();
  rec->hwnd = hwnd;
  rec->message = message;
  rec->wParam = wParam;
  rec->lParam = lParam;
  rec->sender = t_slot.queue;
  qit->second->sent.push_back(rec);
  qit->second->cv.notify_one();
  WaitHandlingSentLocked(me, lock, [&rec] { return rec->done; }, std::nullopt);
  return rec->result;
}

bool PostMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == 0) return false;
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end()) return false;
  auto qit = r.queues.find(it->second.owner);
  if (qit == r.queues.end()) return false;
  return PostToQueueLocked(*qit->second, hwnd, message, wParam, lParam);
}

bool PostThreadMessage(ThreadId thread, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (thread == 0) return false;
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto qit = r.queues.find(thread);
  if (qit == r.queues.end()) return false;
  return PostToQueueLocked(*qit->second, 0, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  Queue& q = CurrentQueue();
  std::lock_guard<std::mutex> lock(Reg().mutex);
  PostToQueueLocked(q, 0, WM_QUIT, static_cast<WPARAM>(static_cast<std::intptr_t>(exitCode)), 0);
}

LRESULT SendCopyData(HWND hwnd, WPARAM wParam, std::uintptr_t code, const void* data,
                     std::uint32_t size) {
  COPYDATASTRUCT copy;
  copy.dwData = code;
  copy.cbData = size;
  copy.lpData = size != 0 ? data : nullptr;
  return SendMessage(hwnd, WM_COPYDATA, wParam, reinterpret_cast<LPARAM>(&copy));
}

bool GetMessage(MSG* msg) {
  Queue& q = CurrentQueue();
  Lock lock(Reg().mutex);
  WaitHandlingSentLocked(q, lock, [&q] { return !q.posted.empty(); }, std::nullopt);
  MSG next = q.posted.front();
  q.posted.pop_front();
  if (msg) *msg = next;
  return next.message != WM_QUIT;
}

bool PeekMessage(MSG* msg, bool remove) {
  Queue& q = CurrentQueue();
  Lock lock(Reg().mutex);
  HandleSentLocked(q, lock);
  if (q.posted.empty()) return false;
  if (msg) *msg = q.posted.front();
  if (remove) q.posted.pop_front();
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
  Queue& q = CurrentQueue();
  Lock lock(Reg().mutex);
  HandleSentLocked(q, lock);
  // Only what is waiting now: a handler that posts to its own window must not keep us here.
  for (std::size_t n = q.posted.size(); n != 0 && !q.posted.empty(); --n) {
    if (q.posted.front().message == WM_QUIT) return false;
    MSG next = q.posted.front();
    q.posted.pop_front();
    lock.unlock();
    DispatchMessage(next);
    lock.lock();
    HandleSentLocked(q, lock);
  }
  return q.posted.empty() || q.posted.front().message != WM_QUIT;
}

bool WaitMessage(int timeoutMs) {
  Queue& q = CurrentQueue();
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
