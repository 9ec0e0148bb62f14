// The thread queues: each thread's queue, the sends waiting in it, and a thread's start and
// end for this layer.
#include "platform/message_tables.h"
#include "platform/thread_queues.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <utility>

namespace plat::wm {

void MakeRoomLocked(Queue& q, bool gone) {
  if (q.remoteWaiting && (gone || q.posted.size() <= kRemotePostLimit / 2)) {
    q.remoteWaiting = false;
    detail::ResumeIncoming();
  }
}

namespace {

// Wakes the queue's thread where it waits on a descriptor: a toolkit's loop, or a poll for the
// answer of another process.
void SignalDescriptorsLocked(Queue& q) {
  q.mayHaveMessages.store(true, std::memory_order_release);
  const std::uint64_t one = 1;
  if (q.wakeFd >= 0) {
    [[maybe_unused]] ssize_t n = ::write(q.wakeFd, &one, sizeof one);
  }
  if (q.polling) {
    [[maybe_unused]] ssize_t n = ::write(q.pollFd, &one, sizeof one);
  }
}

}  // namespace

void Signal(Queue& q) {
  q.cv.notify_one();
  SignalDescriptorsLocked(q);
}

void SignalAndUnlock(const std::shared_ptr<Queue>& q, Lock& lock) {
  SignalDescriptorsLocked(*q);
  lock.unlock();
  q->cv.notify_one();
}

Registry& Reg() {
  static Registry* registry = new Registry;
  return *registry;
}

namespace {

// The calling thread's id and whether it has ended for this layer. Plain values, so that code
// running after the slot below is gone (late destructors) can still read them.
thread_local ThreadId t_id = 0;
thread_local bool t_ended = false;

// The calling thread's queue. It is registered on first use and torn down when the thread ends
// (EndCurrentThread, or this destructor for threads not run by WorkerThread).
struct ThreadSlot {
  std::shared_ptr<Queue> queue;
  ~ThreadSlot() { detail::EndCurrentThread(); }
};
thread_local ThreadSlot t_slot;
// Procedures for sends of other threads running on this thread (nested ones included).
thread_local int t_handlingSent = 0;

std::shared_ptr<Queue> RegisterQueueLocked(Registry& r) {
  ThreadId id = r.nextThread++;
  auto queue = std::make_shared<Queue>(id);
  r.queues.emplace(id, queue);
  return queue;
}

}  // namespace

Queue* RegisteredCallerQueue() { return t_ended ? nullptr : t_slot.queue.get(); }

CallerQueue::CallerQueue() {
  if (!t_ended) {
    if (!t_slot.queue) {
      std::lock_guard<std::mutex> lock(Reg().mutex);
      t_slot.queue = RegisterQueueLocked(Reg());
      t_id = t_slot.queue->owner;
    }
    queue_ = t_slot.queue;
    return;
  }
  late_ = true;
  queue_ = std::make_shared<Queue>(t_id);
  std::lock_guard<std::mutex> lock(Reg().mutex);
  Reg().late.push_back(queue_.get());
}

CallerQueue::~CallerQueue() {
  if (!late_) return;
  std::lock_guard<std::mutex> lock(Reg().mutex);
  std::erase(Reg().late, queue_.get());
}

LRESULT CallProc(const ProcPtr& proc, HWND hwnd, std::uint32_t message, WPARAM wParam,
                 LPARAM lParam) {
  if (!proc || !*proc) return 0;
  return (*proc)(hwnd, message, wParam, lParam);
}

void CompleteLocked(SentMessage& rec, LRESULT result) {
  if (rec.done) return;
  rec.result = result;
  rec.done = true;
  if (rec.sender) Signal(*rec.sender);
  if (rec.reply) {
    // Only queues the reply's bytes; never waits.
    rec.reply(result);
    rec.reply = nullptr;
  }
}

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
    ++t_handlingSent;
    try {
      result = CallProc(proc, rec->hwnd, rec->message, rec->wParam, rec->lParam);
    } catch (...) {
      --t_handlingSent;
      lock.lock();
      CompleteLocked(*rec, 0);
      throw;
    }
    --t_handlingSent;
    // The answer to another process goes out before the lock is taken again: the record has
    // left the queue, so nothing else reaches its reply, and the transport thread is not kept
    // waiting for the lock while the answer is written.
    if (rec->reply) {
      detail::ReplyFunction reply = std::move(rec->reply);
      rec->reply = nullptr;
      reply(result);
    }
    lock.lock();
    CompleteLocked(*rec, result);
    any = true;
  }
  return any;
}

std::optional<Clock::time_point> DeadlineFor(int timeoutMs) {
  if (timeoutMs < 0) return std::nullopt;
  return Clock::now() + std::chrono::milliseconds(timeoutMs);
}

void RemoveWindowLocked(Registry& r, HWND hwnd) {
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end()) return;
  auto qit = r.queues.find(it->second.owner);
  r.windows.erase(it);
  if (qit == r.queues.end()) return;
  Queue& q = *qit->second;
  std::erase_if(q.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  MakeRoomLocked(q, true);
  std::erase_if(q.sent, [hwnd](const std::shared_ptr<SentMessage>& rec) {
    if (rec->hwnd != hwnd) return false;
    CompleteLocked(*rec, 0);
    return true;
  });
}

namespace {

// Takes a queue out of the registry: the thread counts as ended, its waiting sends return 0,
// and everybody waiting for a thread's end looks again.
void CancelThreadLocked(Registry& r, Queue& q) {
  std::erase_if(r.windows, [&q](const auto& entry) {
    if (entry.second.owner != q.owner) return false;
    if (entry.second.listed) detail::UnpublishWindow(entry.first);
    return true;
  });
  r.queues.erase(q.owner);
  for (auto& rec : q.sent) CompleteLocked(*rec, 0);
  q.sent.clear();
  q.posted.clear();
  MakeRoomLocked(q, true);
  for (auto& entry : r.queues) Signal(*entry.second);
  for (Queue* late : r.late) Signal(*late);
}

}  // namespace

bool PostToQueueLocked(Queue& q, HWND hwnd, std::uint32_t message, WPARAM wParam,
                       LPARAM lParam) {
  q.posted.push_back(MSG{hwnd, message, wParam, lParam});
  Signal(q);
  return true;
}

}  // namespace plat::wm

namespace plat {

using namespace wm;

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
  t_id = id;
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
  if (t_ended || !t_slot.queue) return;
  Registry& r = Reg();
  const ThreadId me = t_id;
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
  if (t_ended || !t_slot.queue) return;
  DestroyThreadWindows();
  std::shared_ptr<Queue> q = std::move(t_slot.queue);
  {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    CancelThreadLocked(r, *q);
    t_ended = true;
  }
}

bool WaitForThreadEnd(ThreadId id, int timeoutMs) {
  if (id == 0) return true;
  if (id == GetCurrentThreadId()) return false;  // would never come
  Registry& r = Reg();
  CallerQueue q;
  Lock lock(r.mutex);
  return WaitHandlingSentLocked(
      *q, lock, [&r, id] { return r.queues.find(id) == r.queues.end(); },
      DeadlineFor(timeoutMs));
}

bool PostTimerMessage(HWND hwnd, ThreadId thread, std::uintptr_t id) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (hwnd != 0) {
    auto it = r.windows.find(hwnd);
    if (it == r.windows.end()) return false;
    thread = it->second.owner;
  }
  auto qit = r.queues.find(thread);
  if (qit == r.queues.end()) return false;
  Queue& q = *qit->second;
  for (const MSG& m : q.posted) {
    if (m.hwnd == hwnd && m.message == WM_TIMER && m.wParam == id) return true;  // one at a time
  }
  return PostToQueueLocked(q, hwnd, WM_TIMER, id, 0);
}

void RemoveTimerMessages(HWND hwnd, ThreadId thread, std::uintptr_t id) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (hwnd != 0) {
    auto it = r.windows.find(hwnd);
    if (it == r.windows.end()) return;
    thread = it->second.owner;
  }
  auto qit = r.queues.find(thread);
  if (qit == r.queues.end()) return;
  std::erase_if(qit->second->posted, [&](const MSG& m) {
    return m.hwnd == hwnd && m.message == WM_TIMER && m.wParam == id;
  });
}

bool IsThreadLive(ThreadId id) {
  if (id == 0) return false;
  std::lock_guard<std::mutex> lock(Reg().mutex);
  return Reg().queues.count(id) != 0;
}

}  // namespace detail

int GetQueueWakeFd() {
  CallerQueue caller;
  Queue& q = *caller;
  if (caller.late()) return -1;  // nothing would ever wake it
  std::lock_guard<std::mutex> lock(Reg().mutex);
  if (q.wakeFd < 0) {
    q.wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (!q.posted.empty() || !q.sent.empty()) Signal(q);
  }
  return q.wakeFd;
}

ThreadId GetCurrentThreadId() {
  if (t_id == 0) CallerQueue();
  return t_id;
}

bool InSendMessage() { return t_handlingSent > 0; }

}  // namespace plat
