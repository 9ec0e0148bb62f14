// Windows and message queues, within a process and between the user's processes.
//
// One mutex guards the window table and every queue. Window procedures always run with it
// released, so a procedure may call anything of this layer again.
//
// A send to a window of another thread becomes a SentMessage record in the owner's queue;
// the sender then waits on its own queue's condition variable, which is signalled both when
// its record is done and when a send addressed to the sender arrives, so a blocked sender
// keeps handling the sends made to it. Only a queue's own thread ever waits on its condition
// variable. A queue may also have an eventfd, signalled with the condition variable, for a
// GUI toolkit's loop to watch.
//
// A window handle names its process by its handle block (window_directory.h). A message for
// a window of another process goes over the transport (ipc_transport.h); what arrives is put
// into the owner's queue like a local post or send, and the reply of a send is written when
// the owner has handled it. A thread blocked in a send to another process reads the answer
// from its own connection (detail::DirectSend), polling it together with an eventfd of its
// queue that is signalled while it polls, so it keeps handling the sends addressed to it
// meanwhile.
#include "platform/messages.h"
#include "platform/thread_queues.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstring>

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

#include "platform/ipc_transport.h"
#include "platform/keyboard_layout.h"
#include "platform/window_directory.h"

namespace plat {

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
  std::shared_ptr<Queue> sender;      // a thread of this process waiting for the result
  detail::ReplyFunction reply;        // or the reply to another process
  std::string payload;                // what lParam points into, for a send from elsewhere
  COPYDATASTRUCT copy;
  WINDOWPLACEMENT placement;
  LRESULT result = 0;
  bool done = false;
};

struct Queue {
  explicit Queue(ThreadId id) : owner(id) {}
  ~Queue() {
    if (wakeFd >= 0) ::close(wakeFd);
    if (pollFd >= 0) ::close(pollFd);
  }
  const ThreadId owner;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::condition_variable cv;
  int wakeFd = -1;  // made on request, for a GUI loop
  // Signalled while the thread waits for the answer of another process in a poll (`polling`)
  // rather than on `cv`.
  int pollFd = -1;
  bool polling = false;
  bool remoteWaiting = false;  // posts from another process wait for room in `posted`
};

// Posts from other processes are taken while a queue holds fewer than this; beyond it, the
// senders wait (and their own posts fail once their backlog is full), as a full queue does.
constexpr std::size_t kRemotePostLimit = 10000;

// Lets the senders held back by a full queue go on once it has room again (or is gone).
void MakeRoomLocked(Queue& q, bool gone = false) {
  if (q.remoteWaiting && (gone || q.posted.size() <= kRemotePostLimit / 2)) {
    q.remoteWaiting = false;
    detail::ResumeIncoming();
  }
}

// Wakes the queue's thread, wherever it waits.
void Signal(Queue& q) {
  q.cv.notify_one();
  const std::uint64_t one = 1;
  if (q.wakeFd >= 0) {
    [[maybe_unused]] ssize_t n = ::write(q.wakeFd, &one, sizeof one);
  }
  if (q.polling) {
    [[maybe_unused]] ssize_t n = ::write(q.pollFd, &one, sizeof one);
  }
}

struct Window {
  ThreadId owner = 0;
  std::string className;
  std::string title;
  ProcPtr proc;
  bool destroying = false;  // WM_DESTROY is being handled
  bool listed = false;      // in the directory of top-level windows
  bool visible = false;
  WINDOWPLACEMENT placement;
  std::uint64_t created = 0;
};

struct Registry {
  std::mutex mutex;
  // The queues of the live threads, by thread id. A thread is alive while it is here.
  std::unordered_map<ThreadId, std::shared_ptr<Queue>> queues;
  // Ordered, so that FindWindow finds the oldest window of a class.
  std::map<HWND, Window> windows;
  ThreadId nextThread = 1;
  // Handles come from the current handle block; without a runtime folder, from a range of
  // this process alone (apart from the thread ids, so that mixing the two shows).
  std::vector<std::uint32_t> blocks;
  HWND nextWindow = 0;
  bool ipcReady = false;     // the blocks and their sockets are set up
  bool ipcUnusable = false;  // no runtime folder: windows stay within the process
  // The queues of calls made by threads that have already ended (see CallerQueue): not
  // reachable by id, but woken like the others when a thread ends.
  std::vector<Queue*> late;
};

// Never destroyed: detached threads may still use it while the process exits.
Registry& Reg() {
  static Registry* registry = new Registry;
  return *registry;
}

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

// The calling thread's queue for the length of one call. A thread that has already ended for
// this layer (its late destructors, or static destructors after the main thread's end) has no
// registered queue any more: it gets one for this call alone, listed among the late queues
// while the call lasts, so that another thread's end still wakes its waits. Nothing of it
// outlives the call (but the sends it made, which hold it until they are done).
class CallerQueue {
 public:
  CallerQueue() {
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
  ~CallerQueue() {
    if (!late_) return;
    std::lock_guard<std::mutex> lock(Reg().mutex);
    std::erase(Reg().late, queue_.get());
  }
  CallerQueue(const CallerQueue&) = delete;
  CallerQueue& operator=(const CallerQueue&) = delete;

  Queue& operator*() const { return *queue_; }
  Queue* operator->() const { return queue_.get(); }
  const std::shared_ptr<Queue>& shared() const { return queue_; }
  // Whether the thread has ended for this layer (the queue is this call's own).
  bool late() const { return late_; }

 private:
  std::shared_ptr<Queue> queue_;
  bool late_ = false;
};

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
  MakeRoomLocked(q, true);
  std::erase_if(q.sent, [hwnd](const std::shared_ptr<SentMessage>& rec) {
    if (rec->hwnd != hwnd) return false;
    CompleteLocked(*rec, 0);
    return true;
  });
}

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

bool PostToQueueLocked(Queue& q, HWND hwnd, std::uint32_t message, WPARAM wParam,
                       LPARAM lParam) {
  q.posted.push_back(MSG{hwnd, message, wParam, lParam});
  Signal(q);
  return true;
}


// ---- Between processes ----

std::uint64_t NowNs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
}

bool IsDataMessage(std::uint32_t message) {
  return message == WM_COPYDATA || message == WM_SETTEXT || message == WM_PLACEMENTREQUEST;
}

// What lParam points to, as bytes for the wire. False when it cannot cross.
bool PackLParam(std::uint32_t message, LPARAM lParam, std::string* payload) {
  payload->clear();
  switch (message) {
    case WM_COPYDATA: {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      const std::uint64_t code = copy ? copy->dwData : 0;
      // Over the limit of a frame: refused before anything is copied.
      if (copy && copy->cbData > detail::kMaxWirePayload - 8) return false;
      for (int i = 0; i < 8; ++i) payload->push_back(static_cast<char>((code >> (8 * i)) & 0xFF));
      if (copy && copy->cbData != 0) {
        if (copy->lpData == nullptr) return false;
        payload->append(static_cast<const char*>(copy->lpData), copy->cbData);
      }
      return true;
    }
    case WM_SETTEXT:
      if (lParam != 0 && ::strnlen(reinterpret_cast<const char*>(lParam), detail::kMaxWirePayload) >=
                             detail::kMaxWirePayload) {
        return false;
      }
      if (lParam != 0) payload->append(reinterpret_cast<const char*>(lParam));
      payload->push_back('\0');
      return true;
    case WM_PLACEMENTREQUEST:
      if (lParam == 0) return false;
      payload->assign(reinterpret_cast<const char*>(lParam), sizeof(WINDOWPLACEMENT));
      return true;
    default:
      return true;
  }
}

// Points the record's lParam at its own copy of the data. False when the bytes do not fit
// the message.
bool UnpackLParam(SentMessage& rec) {
  switch (rec.message) {
    case WM_COPYDATA: {
      if (rec.payload.size() < 8) return false;
      std::uint64_t code = 0;
      for (int i = 7; i >= 0; --i) code = (code << 8) | static_cast<unsigned char>(rec.payload[i]);
      rec.copy.dwData = static_cast<std::uintptr_t>(code);
      rec.copy.cbData = static_cast<std::uint32_t>(rec.payload.size() - 8);
      rec.copy.lpData = rec.copy.cbData != 0 ? rec.payload.data() + 8 : nullptr;
      rec.lParam = reinterpret_cast<LPARAM>(&rec.copy);
      return true;
    }
    case WM_SETTEXT:
      if (rec.payload.empty() || rec.payload.back() != '\0') return false;
      rec.lParam = reinterpret_cast<LPARAM>(rec.payload.data());
      return true;
    case WM_PLACEMENTREQUEST:
      if (rec.payload.size() != sizeof(WINDOWPLACEMENT)) return false;
      std::memcpy(&rec.placement, rec.payload.data(), sizeof rec.placement);
      rec.lParam = reinterpret_cast<LPARAM>(&rec.placement);
      return true;
    default:
      return rec.payload.empty();
  }
}

// Arrivals from other processes, on the transport thread.
class IncomingMessages : public detail::WireHandler {
 public:
  bool OnPost(detail::WireMessage& wire) override {
    if (IsDataMessage(wire.message)) return true;  // a pointer means nothing here: dropped
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.windows.find(wire.hwnd);
    if (it == r.windows.end()) return true;
    auto qit = r.queues.find(it->second.owner);
    if (qit == r.queues.end()) return true;
    Queue& q = *qit->second;
    if (q.posted.size() >= kRemotePostLimit) {
      // Full: the sender is not read from until the owner has taken some.
      q.remoteWaiting = true;
      return false;
    }
    PostToQueueLocked(q, wire.hwnd, wire.message, static_cast<WPARAM>(wire.wParam),
                      static_cast<LPARAM>(wire.lParam));
    return true;
  }

  void OnSend(detail::WireMessage wire, detail::ReplyFunction reply) override {
    auto rec = std::make_shared<SentMessage>();
    rec->hwnd = wire.hwnd;
    rec->message = wire.message;
    rec->wParam = static_cast<WPARAM>(wire.wParam);
    rec->lParam = static_cast<LPARAM>(wire.lParam);
    rec->payload = std::move(wire.payload);
    if (!UnpackLParam(*rec)) {
      reply(0);
      return;
    }
    Registry& r = Reg();
    Lock lock(r.mutex);
    auto it = r.windows.find(rec->hwnd);
    auto qit = it == r.windows.end() ? r.queues.end() : r.queues.find(it->second.owner);
    if (qit == r.queues.end()) {
      lock.unlock();
      reply(0);
      return;
    }
    rec->reply = std::move(reply);
    qit->second->sent.push_back(rec);
    Signal(*qit->second);
  }

  LRESULT OnProbe(HWND hwnd) override {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    return Reg().windows.count(hwnd) != 0 ? static_cast<LRESULT>(::getpid()) : 0;
  }
};

IncomingMessages& Incoming() {
  static IncomingMessages* incoming = new IncomingMessages;
  return *incoming;
}

bool TakeHandleBlockLocked(Registry& r) {
  auto block = detail::ClaimHandleBlock();
  if (!block || !detail::ListenOnSocket(detail::SocketPathForBlock(*block), &Incoming())) {
    return false;
  }
  r.blocks.push_back(*block);
  r.nextWindow = (*block << detail::kHandleBlockShift) + 1;
  return true;
}

// The next window handle; 0 when none is left.
HWND NextHandleLocked(Registry& r) {
  if (!r.ipcReady && !r.ipcUnusable) {
    r.ipcReady = TakeHandleBlockLocked(r);
    r.ipcUnusable = !r.ipcReady;
    if (r.ipcUnusable) r.nextWindow = 0x10001;
  }
  if (r.ipcReady && (r.nextWindow & 0xFFFF) == 0 && !TakeHandleBlockLocked(r)) return 0;
  if (r.nextWindow == 0 || r.nextWindow > 0x7FFFFFFF) return 0;
  return r.nextWindow++;
}

// True when the handle can only name a window of another process.
bool IsRemoteLocked(const Registry& r, HWND hwnd) {
  if (!r.ipcReady && r.ipcUnusable) return false;
  const std::uint32_t block = detail::HandleBlockOf(hwnd);
  if (block == 0 || block > detail::kLastHandleBlock) return false;
  for (std::uint32_t mine : r.blocks) {
    if (mine == block) return false;
  }
  return true;
}

std::optional<detail::WindowEntry> EntryLocked(const Registry& r, HWND hwnd) {
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end() || !it->second.listed) return std::nullopt;
  detail::WindowEntry entry;
  entry.hwnd = hwnd;
  entry.pid = ::getpid();
  entry.created = it->second.created;
  entry.className = it->second.className;
  entry.title = it->second.title;
  entry.visible = it->second.visible;
  entry.placement = it->second.placement;
  return entry;
}

// Brings the directory up to date with a listed window's state.
void Republish(HWND hwnd) {
  std::optional<detail::WindowEntry> entry;
  {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    entry = EntryLocked(Reg(), hwnd);
  }
  if (entry) detail::PublishWindow(*entry);
}

// Asks the process behind a handle whether the window exists: its process id, or 0. Empty
// when no answer came in time: the process lives (it holds its handle block) but does not
// answer, as a stopped or hung one.
std::optional<LRESULT> Probe(HWND hwnd, std::chrono::milliseconds patience) {
  struct Answer {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    LRESULT result = 0;
  };
  auto answer = std::make_shared<Answer>();
  detail::WireMessage wire;
  wire.kind = detail::WireMessage::kProbe;
  wire.hwnd = hwnd;
  detail::SendOverSocket(detail::SocketPathForBlock(detail::HandleBlockOf(hwnd)), wire,
                         [answer](LRESULT result) {
                           std::lock_guard<std::mutex> lock(answer->mutex);
                           answer->result = result;
                           answer->done = true;
                           answer->cv.notify_all();
                         });
  std::unique_lock<std::mutex> lock(answer->mutex);
  if (!answer->cv.wait_for(lock, patience, [&answer] { return answer->done; })) return std::nullopt;
  return answer->result;
}

// How long a process may take to answer a probe before it counts as not responding.
constexpr std::chrono::milliseconds kProbePatience{1000};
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

HWND CreateWindow(WindowProc proc, std::string_view className, std::string_view title) {
  CallerQueue caller;
  Queue& q = *caller;
  if (caller.late()) return 0;
  Registry& r = Reg();
  std::optional<detail::WindowEntry> entry;
  HWND hwnd = 0;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    hwnd = NextHandleLocked(r);
    if (hwnd == 0) return 0;
    Window window;
    window.owner = q.owner;
    window.className = std::string(className);
    window.title = std::string(title);
    window.proc = std::make_shared<const WindowProc>(std::move(proc));
    window.listed = !r.ipcUnusable && (!className.empty() || !title.empty());
    window.placement.showCmd = SW_SHOWNORMAL;
    window.created = NowNs();
    r.windows.emplace(hwnd, std::move(window));
    entry = EntryLocked(r, hwnd);
  }
  if (entry) detail::PublishWindow(*entry);
  return hwnd;
}

bool DestroyWindow(HWND hwnd) {
  if (hwnd == 0) return false;
  const ThreadId me = GetCurrentThreadId();
  Registry& r = Reg();
  ProcPtr proc;
  bool listed = false;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.windows.find(hwnd);
    if (it == r.windows.end() || it->second.owner != me || it->second.destroying) return false;
    it->second.destroying = true;
    proc = it->second.proc;
    listed = it->second.listed;
  }
  struct Remove {
    Registry& r;
    HWND hwnd;
    bool listed;
    ~Remove() {
      {
        std::lock_guard<std::mutex> lock(r.mutex);
        RemoveWindowLocked(r, hwnd);
      }
      if (listed) detail::UnpublishWindow(hwnd);
    }
  } remove{r, hwnd, listed};
  CallProc(proc, hwnd, WM_DESTROY, 0, 0);
  return true;
}

namespace {

// What is known of a window without waiting on its owner beyond a probe's patience: whether
// it exists and its process (0 when that process did not answer).
bool LookUpWindow(HWND hwnd, pid_t* pid) {
  *pid = 0;
  if (hwnd == 0) return false;
  {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    if (Reg().windows.count(hwnd) != 0) {
      *pid = ::getpid();
      return true;
    }
    if (!IsRemoteLocked(Reg(), hwnd)) return false;
  }
  // The directory answers for listed windows of live processes; the owner only for the others.
  if (auto entry = detail::LookupWindow(hwnd)) {
    *pid = entry->pid;
    return true;
  }
  if (!detail::IsHandleBlockLive(detail::HandleBlockOf(hwnd))) return false;
  auto answer = Probe(hwnd, kProbePatience);
  if (!answer) return true;  // alive but not answering: its windows still exist
  *pid = static_cast<pid_t>(*answer);
  return *answer != 0;
}

}  // namespace

bool IsWindow(HWND hwnd) {
  pid_t pid;
  return LookUpWindow(hwnd, &pid);
}

pid_t GetWindowProcessId(HWND hwnd) {
  pid_t pid;
  return LookUpWindow(hwnd, &pid) ? pid : 0;
}

HWND FindWindow(std::string_view className, std::string_view title) {
  if (className.empty() && title.empty()) return 0;
  auto matches = [&](const std::string& windowClass, const std::string& windowTitle) {
    return (className.empty() || windowClass == className) &&
           (title.empty() || windowTitle == title);
  };
  {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    for (const auto& [hwnd, window] : Reg().windows) {
      if (!window.destroying && matches(window.className, window.title)) return hwnd;
    }
    if (Reg().ipcUnusable) return 0;
  }
  for (const detail::WindowEntry& entry : detail::ListOtherWindows(className, title)) {
    if (matches(entry.className, entry.title)) return entry.hwnd;
  }
  return 0;
}

bool IsWindowVisible(HWND hwnd) {
  WINDOWPLACEMENT unused;
  bool visible = false;
  return GetWindowState(hwnd, &unused, &visible, nullptr) && visible;
}

bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  return GetWindowState(hwnd, placement, nullptr, nullptr);
}

std::string GetWindowText(HWND hwnd) {
  WINDOWPLACEMENT unused;
  std::string title;
  GetWindowState(hwnd, &unused, nullptr, &title);
  return title;
}

bool GetWindowState(HWND hwnd, WINDOWPLACEMENT* placement, bool* visible, std::string* title) {
  if (hwnd == 0) return false;
  {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    auto it = Reg().windows.find(hwnd);
    if (it != Reg().windows.end()) {
      if (placement) *placement = it->second.placement;
      if (visible) *visible = it->second.visible;
      if (title) *title = it->second.title;
      return true;
    }
    if (!IsRemoteLocked(Reg(), hwnd)) return false;
  }
  auto entry = detail::LookupWindow(hwnd);
  if (!entry) return false;
  if (placement) *placement = entry->placement;
  if (visible) *visible = entry->visible;
  if (title) *title = entry->title;
  return true;
}

namespace {

// A request to the window's owner, waited for while the owner's process responds.
LRESULT Request(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  SendMessageTimeout(hwnd, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG, 0,
                     &result);
  return result;
}

}  // namespace

bool ShowWindow(HWND hwnd, int showCommand) {
  return Request(hwnd, WM_SHOWREQUEST, static_cast<WPARAM>(showCommand), 0) != 0;
}

bool SetForegroundWindow(HWND hwnd) { return Request(hwnd, WM_RAISEREQUEST, 0, 0) != 0; }

bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) {
  return Request(hwnd, WM_PLACEMENTREQUEST, 0, reinterpret_cast<LPARAM>(&placement)) != 0;
}

bool SetWindowText(HWND hwnd, std::string_view title) {
  const std::string text(title);
  return Request(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

LRESULT DefWindowProc(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_INPUTLANGCHANGEREQUEST:
      ActivateKeyboardLayout(static_cast<std::uint16_t>(lParam));
      return 0;
    case WM_SETTEXT:
    case WM_SHOWREQUEST:
    case WM_RAISEREQUEST:
    case WM_PLACEMENTREQUEST:
      break;
    default:
      return 0;
  }
  LRESULT result = 1;
  {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    auto it = Reg().windows.find(hwnd);
    if (it == Reg().windows.end()) return 0;
    Window& window = it->second;
    if (message == WM_SETTEXT) {
      window.title = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
    } else if (message == WM_SHOWREQUEST) {
      result = window.visible ? 1 : 0;
      const int command = static_cast<int>(wParam);
      window.visible = command != SW_HIDE;
      if (command == SW_SHOWMINIMIZED || command == SW_MINIMIZE ||
          command == SW_SHOWMINNOACTIVE) {
        window.placement.showCmd = SW_SHOWMINIMIZED;
      } else if (command == SW_SHOWMAXIMIZED) {
        window.placement.showCmd = SW_SHOWMAXIMIZED;
      } else if (command == SW_SHOWNORMAL || command == SW_RESTORE) {
        window.placement.showCmd = SW_SHOWNORMAL;
      }
    } else if (message == WM_PLACEMENTREQUEST) {
      if (lParam == 0) return 0;
      window.placement = *reinterpret_cast<const WINDOWPLACEMENT*>(lParam);
      window.placement.length = sizeof(WINDOWPLACEMENT);
      window.visible = window.placement.showCmd != SW_HIDE;
    }
  }
  if (message != WM_RAISEREQUEST) Republish(hwnd);
  return result;
}

ThreadId GetWindowThreadId(HWND hwnd) {
  if (hwnd == 0) return 0;
  std::lock_guard<std::mutex> lock(Reg().mutex);
  auto it = Reg().windows.find(hwnd);
  return it == Reg().windows.end() ? 0 : it->second.owner;
}

namespace {

struct SendLimits {
  std::optional<Clock::time_point> deadline;  // none: wait for the answer
  bool abortIfHung = false;
  bool noTimeoutIfNotHung = false;
};

// When a send waiting for another process next looks whether it is to give up: the deadline,
// or, when the owner's process must respond, a probe's patience from now, whichever is first.
std::optional<Clock::time_point> NextLook(const SendLimits& limits) {
  std::optional<Clock::time_point> until = limits.deadline;
  if (limits.noTimeoutIfNotHung) until.reset();
  if (limits.abortIfHung) {
    const auto check = Clock::now() + kProbePatience;
    if (!until || check < *until) until = check;
  }
  return until;
}

// Waits for the answer to a send to another process that the calling thread reads itself,
// handling the sends addressed to the thread meanwhile (the other process may send to us
// before it answers). `lock` is held on entry and on return.
bool WaitForDirectAnswerLocked(Queue& me, Lock& lock, HWND hwnd, detail::DirectSend& call,
                               const SendLimits& limits, LRESULT* result) {
  using Waited = detail::DirectSend::Waited;
  if (me.pollFd < 0) me.pollFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  for (;;) {
    HandleSentLocked(me, lock);
    me.polling = true;
    lock.unlock();
    LRESULT value = 0;
    Waited waited = call.Wait(me.pollFd, NextLook(limits), &value);
    if (waited == Waited::kWoken) {
      std::uint64_t count;
      [[maybe_unused]] ssize_t n = ::read(me.pollFd, &count, sizeof count);
    }
    lock.lock();
    me.polling = false;
    if (waited == Waited::kAnswered) {
      *result = value;
      return true;
    }
    if (waited == Waited::kGone) return false;
    if (waited == Waited::kWoken) continue;
    if (limits.deadline && !limits.noTimeoutIfNotHung && Clock::now() >= *limits.deadline) {
      return false;
    }
    if (limits.abortIfHung) {
      lock.unlock();
      const bool responding = Probe(hwnd, kProbePatience).has_value();
      // What arrived meanwhile counts, however late.
      waited = call.Wait(-1, Clock::now(), &value);
      lock.lock();
      if (waited == Waited::kAnswered) {
        *result = value;
        return true;
      }
      if (!responding || waited == Waited::kGone) return false;
    }
  }
}

// Sends and waits within the limits. False when no answer came: the time ran out, the owner
// did not respond, or the window or its process went away (*result is then 0).
bool SendWithin(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                const SendLimits& limits, LRESULT* result) {
  *result = 0;
  if (hwnd == 0) return false;
  CallerQueue caller;
  Queue& me = *caller;
  Registry& r = Reg();
  Lock lock(r.mutex);
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end()) {
    if (!IsRemoteLocked(r, hwnd)) return false;
    detail::WireMessage wire;
    wire.kind = detail::WireMessage::kSend;
    wire.hwnd = hwnd;
    wire.message = message;
    wire.wParam = wParam;
    wire.lParam = lParam;
    if (!PackLParam(message, lParam, &wire.payload)) return false;
    const std::string socket = detail::SocketPathForBlock(detail::HandleBlockOf(hwnd));
    if (!caller.late()) {
      lock.unlock();
      detail::DirectSend call;
      const auto begun = call.Begin(socket, wire);
      lock.lock();
      if (begun == detail::DirectSend::Begun::kUnreachable) return false;
      if (begun == detail::DirectSend::Begun::kStarted) {
        return WaitForDirectAnswerLocked(me, lock, hwnd, call, limits, result);
      }
    }
    // A thread at its end: the transport thread takes the answer.
    auto rec = std::make_shared<SentMessage>();
    rec->sender = caller.shared();
    lock.unlock();
    detail::SendOverSocket(socket, std::move(wire), [rec](LRESULT value) {
                             std::lock_guard<std::mutex> done(Reg().mutex);
                             CompleteLocked(*rec, value);
                           });
    lock.lock();
    // The other process's sends to us are handled while we wait, so a reply it sends before
    // answering reaches us in time. The copy of the data went out with the request, so giving
    // up leaves nothing of ours in the other process's hands.
    for (;;) {
      if (WaitHandlingSentLocked(me, lock, [&rec] { return rec->done; }, NextLook(limits))) {
        *result = rec->result;
        return true;
      }
      if (limits.deadline && !limits.noTimeoutIfNotHung && Clock::now() >= *limits.deadline) {
        return false;
      }
      if (limits.abortIfHung) {
        lock.unlock();
        const bool responding = Probe(hwnd, kProbePatience).has_value();
        lock.lock();
        if (rec->done) {
          *result = rec->result;
          return true;
        }
        if (!responding) return false;
      }
    }
  }
  if (it->second.owner == me.owner) {
    ProcPtr proc = it->second.proc;
    lock.unlock();
    *result = CallProc(proc, hwnd, message, wParam, lParam);
    return true;
  }
  auto qit = r.queues.find(it->second.owner);
  if (qit == r.queues.end()) return false;
  auto rec = std::make_shared<SentMessage>();
  rec->hwnd = hwnd;
  rec->message = message;
  rec->wParam = wParam;
  rec->lParam = lParam;
  rec->sender = caller.shared();
  std::shared_ptr<Queue> target = qit->second;
  target->sent.push_back(rec);
  Signal(*target);
  const auto deadline = limits.noTimeoutIfNotHung ? std::nullopt : limits.deadline;
  if (WaitHandlingSentLocked(me, lock, [&rec] { return rec->done; }, deadline)) {
    *result = rec->result;
    return true;
  }
  // Not taken yet: it is withdrawn, so that the owner never reads lParam after we return.
  std::erase(target->sent, rec);
  return false;
}

}  // namespace

LRESULT SendMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  SendWithin(hwnd, message, wParam, lParam, SendLimits{}, &result);
  return result;
}

LRESULT SendMessageTimeout(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                           unsigned flags, unsigned timeoutMs, LRESULT* result) {
  SendLimits limits;
  limits.deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  limits.abortIfHung = (flags & SMTO_ABORTIFHUNG) != 0;
  limits.noTimeoutIfNotHung = (flags & SMTO_NOTIMEOUTIFNOTHUNG) != 0 && limits.abortIfHung;
  LRESULT value = 0;
  const bool answered = SendWithin(hwnd, message, wParam, lParam, limits, &value);
  if (result != nullptr) *result = value;
  return answered ? 1 : 0;
}

bool PostMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == 0) return false;
  Registry& r = Reg();
  Lock lock(r.mutex);
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end()) {
    // Data behind a pointer cannot be posted to another process.
    if (!IsRemoteLocked(r, hwnd) || IsDataMessage(message)) return false;
    lock.unlock();
    detail::WireMessage wire;
    wire.kind = detail::WireMessage::kPost;
    wire.hwnd = hwnd;
    wire.message = message;
    wire.wParam = wParam;
    wire.lParam = lParam;
    return detail::PostOverSocket(detail::SocketPathForBlock(detail::HandleBlockOf(hwnd)), wire);
  }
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
  CallerQueue caller;
  Queue& q = *caller;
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

bool InSendMessage() { return t_handlingSent > 0; }

bool PeekMessage(MSG* msg, bool remove) {
  CallerQueue caller;
  Queue& q = *caller;
  Lock lock(Reg().mutex);
  HandleSentLocked(q, lock);
  if (q.posted.empty()) return false;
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
