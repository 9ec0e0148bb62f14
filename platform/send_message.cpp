// Sends and posts to windows: to the calling thread's own, to another thread's and to another
// process's, with the limits of a send that gives up.
#include "platform/message_tables.h"

#include <sys/eventfd.h>
#include <unistd.h>

namespace plat {

using namespace wm;

namespace {

// The frame of a message to a window of another process.
detail::WireMessage WireFor(detail::WireMessage::Kind kind, HWND hwnd, std::uint32_t message,
                            WPARAM wParam, LPARAM lParam) {
  detail::WireMessage wire;
  wire.kind = kind;
  wire.hwnd = hwnd;
  wire.message = message;
  wire.wParam = wParam;
  wire.lParam = lParam;
  return wire;
}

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
    detail::WireMessage wire =
        WireFor(detail::WireMessage::kSend, hwnd, message, wParam, lParam);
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
    const detail::WireMessage wire =
        WireFor(detail::WireMessage::kPost, hwnd, message, wParam, lParam);
    return detail::PostOverSocket(detail::SocketPathForBlock(detail::HandleBlockOf(hwnd)), wire);
  }
  auto qit = r.queues.find(it->second.owner);
  if (qit == r.queues.end()) return false;
  return PostToQueueLocked(*qit->second, hwnd, message, wParam, lParam);
}
LRESULT SendCopyData(HWND hwnd, WPARAM wParam, std::uintptr_t code, const void* data,
                     std::uint32_t size) {
  COPYDATASTRUCT copy;
  copy.dwData = code;
  copy.cbData = size;
  copy.lpData = size != 0 ? data : nullptr;
  return SendMessage(hwnd, WM_COPYDATA, wParam, reinterpret_cast<LPARAM>(&copy));
}
}  // namespace plat
