// Private to the platform library: the window table and the thread queues that the files of
// the message layer share (queues, windows, sends, the other processes), and the operations
// they all use.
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
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ipc_transport.h"
#include "platform/messages.h"
#include "platform/queue_waker.h"
#include "platform/window_directory.h"

namespace plat::wm {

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
  QueueWaker cv;  // only the owner thread waits on it
  int wakeFd = -1;  // made on request, for a GUI loop
  // Signalled while the thread waits for the answer of another process in a poll (`polling`)
  // rather than on `cv`.
  int pollFd = -1;
  bool polling = false;
  bool remoteWaiting = false;  // posts from another process wait for room in `posted`
  // Set (under the lock) whenever something is queued or the queue is woken; cleared by the
  // owner, under the lock, when it finds nothing queued. While clear, the owner may look for
  // messages without taking the lock.
  std::atomic<bool> mayHaveMessages{false};
};

// Posts from other processes are taken while a queue holds fewer than this; beyond it, the
// senders wait (and their own posts fail once their backlog is full), as a full queue does.
constexpr std::size_t kRemotePostLimit = 10000;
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
Registry& Reg();

// The calling thread's registered queue, or null when it has none (not yet, or no longer).
Queue* RegisteredCallerQueue();

// The calling thread's queue for the length of one call. A thread that has already ended for
// this layer (its late destructors, or static destructors after the main thread's end) has no
// registered queue any more: it gets one for this call alone, listed among the late queues
// while the call lasts, so that another thread's end still wakes its waits. Nothing of it
// outlives the call (but the sends it made, which hold it until they are done).
class CallerQueue {
 public:
  CallerQueue();
  ~CallerQueue();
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

// Lets the senders held back by a full queue go on once it has room again (or is gone).
void MakeRoomLocked(Queue& q, bool gone = false);
// Wakes the queue's thread, wherever it waits.
void Signal(Queue& q);
// The same, then releases `lock` (held on entry) before the condition variable is notified:
// a thread woken while the lock is still held would at once block on it and need waking a
// second time.
void SignalAndUnlock(const std::shared_ptr<Queue>& q, Lock& lock);
LRESULT CallProc(const ProcPtr& proc, HWND hwnd, std::uint32_t message, WPARAM wParam,
                 LPARAM lParam);
void CompleteLocked(SentMessage& rec, LRESULT result);
// Handles every send waiting in the calling thread's queue, oldest first. Returns whether
// there was any. `lock` is held on entry and on return, released around each procedure.
bool HandleSentLocked(Queue& q, Lock& lock);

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

std::optional<Clock::time_point> DeadlineFor(int timeoutMs);
// Forgets a window whose WM_DESTROY has been handled: its posted messages go and the sends
// still waiting for it return 0.
void RemoveWindowLocked(Registry& r, HWND hwnd);
bool PostToQueueLocked(Queue& q, HWND hwnd, std::uint32_t message, WPARAM wParam,
                       LPARAM lParam);

// Between processes (remote_messages.cpp).
bool IsDataMessage(std::uint32_t message);
// What lParam points to, as bytes for the wire. False when it cannot cross.
bool PackLParam(std::uint32_t message, LPARAM lParam, std::string* payload);
// The next window handle; 0 when none is left.
HWND NextHandleLocked(Registry& r);
// True when the handle can only name a window of another process.
bool IsRemoteLocked(const Registry& r, HWND hwnd);
// How long a process may take to answer a probe before it counts as not responding.
constexpr std::chrono::milliseconds kProbePatience{1000};
// Asks the process behind a handle whether the window exists: its process id, or 0. Empty
// when no answer came in time: the process lives (it holds its handle block) but does not
// answer, as a stopped or hung one.
std::optional<LRESULT> Probe(HWND hwnd, std::chrono::milliseconds patience);

// Brings the directory up to date with a listed window's state (windows.cpp).
void Republish(HWND hwnd);

}  // namespace plat::wm
