// Messages between processes: the data of a message on the wire, what arrives from other
// processes, the handle blocks that name this process's windows and the probe of a peer.
#include "platform/message_tables.h"

#include <unistd.h>

#include <cstring>

namespace plat::wm {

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

namespace {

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
    Lock lock(r.mutex);
    auto it = r.windows.find(wire.hwnd);
    if (it == r.windows.end()) return true;
    auto qit = r.queues.find(it->second.owner);
    if (qit == r.queues.end()) return true;
    std::shared_ptr<Queue> q = qit->second;
    if (q->posted.size() >= kRemotePostLimit) {
      // Full: the sender is not read from until the owner has taken some.
      q->remoteWaiting = true;
      return false;
    }
    q->posted.push_back(MSG{wire.hwnd, wire.message, static_cast<WPARAM>(wire.wParam),
                            static_cast<LPARAM>(wire.lParam)});
    SignalAndUnlock(q, lock);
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
    std::shared_ptr<Queue> q = qit->second;
    q->sent.push_back(std::move(rec));
    SignalAndUnlock(q, lock);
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

}  // namespace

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

}  // namespace plat::wm
