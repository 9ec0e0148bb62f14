// Sends read by their own thread: each thread's connections to the processes it sends to,
// the requests written on them and the answers read back by the waiting thread.
#include "platform/ipc_transport.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace plat::detail {

// A thread's own connection to one peer. Only that thread touches it.
struct DirectChannel {
  ~DirectChannel() { Drop(); }

  // The requests waiting for their answers (the answer once it has come).
  std::unordered_map<std::uint32_t, std::optional<LRESULT>> waiting;
  // The requests given up whose answers may still come: dropped when they do.
  std::unordered_set<std::uint32_t> abandoned;
  // Requests not yet handed to the socket whole, oldest first; `sent` bytes of the first are.
  std::deque<std::pair<std::uint32_t, std::string>> outbox;
  std::size_t sent = 0;
  std::string inbox;
  int fd = -1;  // -1 once the peer has gone or broken the protocol
  std::uint32_t nextId = 1;
  bool used = false;  // something has been read or written: a refusal means the peer left

  void Drop() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  // Hands what waits to the socket, as much as it takes now. False when the connection broke.
  bool Flush() {
    while (fd >= 0 && !outbox.empty()) {
      const std::string& bytes = outbox.front().second;
      const ssize_t n =
          ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        used = true;
        sent += static_cast<std::size_t>(n);
        if (sent == bytes.size()) {
          outbox.pop_front();
          sent = 0;
        }
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return true;
      } else {
        Drop();
      }
    }
    return fd >= 0;
  }

  // Reads the answers that have arrived. False when the connection ended or broke.
  bool Receive() {
    char buffer[4096];
    while (fd >= 0) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
      if (n <= 0) {
        Drop();
        break;
      }
      used = true;
      inbox.append(buffer, static_cast<std::size_t>(n));
      std::size_t at = 0;
      for (; inbox.size() - at >= kWireHeaderSize; at += kWireHeaderSize) {
        WireMessage reply;
        std::uint32_t size = 0;
        if (!DecodeWireHeader(inbox.data() + at, &reply, &size) || size != 0 ||
            reply.kind != WireMessage::kReply || !Answer(reply.id, reply.lParam)) {
          Drop();
          return false;
        }
      }
      inbox.erase(0, at);
      if (static_cast<std::size_t>(n) < sizeof buffer) return true;
    }
    return false;
  }

  // False for an answer to nothing we asked.
  bool Answer(std::uint32_t id, std::int64_t result) {
    if (auto it = waiting.find(id); it != waiting.end()) {
      it->second = static_cast<LRESULT>(result);
      return true;
    }
    return abandoned.erase(id) != 0;
  }
};

namespace {

// Writes the id into an encoded frame.
void SetWireId(std::string* frame, std::uint32_t id) {
  for (int i = 0; i < 4; ++i) (*frame)[8 + i] = static_cast<char>((id >> (8 * i)) & 0xFF);
}

// More requests given up unanswered than this, and the connection is replaced by a new one.
constexpr std::size_t kMaxAbandoned = 4096;

// The calling thread's connections, by socket. `t_channelsGone` outlives the map, for sends
// made by destructors that run after it at the thread's end.
thread_local bool t_channelsGone = false;
struct ThreadChannels {
  std::unordered_map<std::string, std::shared_ptr<DirectChannel>> bySocket;
  ~ThreadChannels() { t_channelsGone = true; }
};
thread_local ThreadChannels t_channels;

}  // namespace

DirectSend::~DirectSend() {
  if (!channel_ || finished_) return;
  DirectChannel& channel = *channel_;
  channel.waiting.erase(id_);
  // Not written yet at all: withdrawn. Otherwise the peer will answer it.
  for (auto it = channel.outbox.begin(); it != channel.outbox.end(); ++it) {
    if (it->first == id_) {
      if (it != channel.outbox.begin() || channel.sent == 0) {
        channel.outbox.erase(it);
        return;
      }
      break;
    }
  }
  if (channel.fd < 0) return;
  channel.abandoned.insert(id_);
  if (channel.abandoned.size() > kMaxAbandoned && channel.waiting.empty() &&
      channel.outbox.empty()) {
    channel.Drop();
  }
}

DirectSend::Begun DirectSend::Begin(const std::string& socketPath, const WireMessage& message) {
  if (t_channelsGone) return Begun::kUnavailable;
  std::shared_ptr<DirectChannel>& slot = t_channels.bySocket[socketPath];
  // A connection the peer has closed (it ended, or cut it) is found out by a read; it is read
  // before use only when answers of requests given up may be waiting in it.
  if (slot && slot->fd >= 0 && !slot->abandoned.empty()) slot->Receive();
  // Encoded once; each attempt writes its own id into it.
  std::string frame = EncodeWireMessage(message);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!slot || slot->fd < 0) {
      const int fd = ConnectToSocket(socketPath);
      if (fd < 0) {
        t_channels.bySocket.erase(socketPath);
        return Begun::kUnreachable;
      }
      slot = std::make_shared<DirectChannel>();
      slot->fd = fd;
    }
    DirectChannel& channel = *slot;
    std::uint32_t id = channel.nextId++;
    if (id == 0) id = channel.nextId++;
    SetWireId(&frame, id);
    const bool fresh = !channel.used;
    const bool queued = !channel.outbox.empty();
    channel.outbox.emplace_back(id, std::move(frame));
    channel.waiting.emplace(id, std::nullopt);
    if (queued || channel.Flush()) {
      channel_ = slot;
      id_ = id;
      return Begun::kStarted;
    }
    // Broken on the first write of a connection that was in use: the peer has closed it since
    // (a new connection tells whether it is still there). Others waiting on it learn it too.
    // The request, still whole in the outbox, goes to the next attempt.
    channel.waiting.erase(id);
    frame = std::move(channel.outbox.back().second);
    channel.outbox.pop_back();
    if (fresh) break;
  }
  t_channels.bySocket.erase(socketPath);
  return Begun::kUnreachable;
}

DirectSend::Waited DirectSend::Wait(int wakeFd, std::optional<TimePoint> until, LRESULT* result) {
  DirectChannel& channel = *channel_;
  for (bool first = true;; first = false) {
    if (auto it = channel.waiting.find(id_); it != channel.waiting.end() && it->second) {
      *result = *it->second;
      channel.waiting.erase(it);
      finished_ = true;
      return Waited::kAnswered;
    }
    if (channel.fd < 0) {
      channel.waiting.erase(id_);
      finished_ = true;
      return Waited::kGone;
    }
    timespec patience = {};
    const timespec* timeout = nullptr;
    if (until) {
      const auto left = *until - std::chrono::steady_clock::now();
      if (left <= left.zero()) {
        if (!first) return Waited::kTimedOut;
      } else {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        patience.tv_sec = static_cast<time_t>(ns / 1000000000);
        patience.tv_nsec = static_cast<long>(ns % 1000000000);
      }
      timeout = &patience;
    }
    pollfd fds[2] = {};
    fds[0].fd = channel.fd;
    fds[0].events = static_cast<short>(POLLIN | (channel.outbox.empty() ? 0 : POLLOUT));
    fds[1].fd = wakeFd;
    fds[1].events = POLLIN;
    const int n = ::ppoll(fds, wakeFd >= 0 ? 2 : 1, timeout, nullptr);
    if (n == 0) return Waited::kTimedOut;
    if (n < 0) {
      if (errno != EINTR) channel.Drop();
      continue;
    }
    if (fds[0].revents & POLLOUT) channel.Flush();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) channel.Receive();
    if (auto it = channel.waiting.find(id_); it != channel.waiting.end() && it->second) continue;
    if (channel.fd < 0) continue;
    if (wakeFd >= 0 && (fds[1].revents & POLLIN)) return Waited::kWoken;
  }
}

}  // namespace plat::detail
