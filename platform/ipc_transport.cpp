// The transport thread: one epoll over the listening sockets, the connections accepted from
// other processes and this process's own connections to them. Writes are made by any thread
// without waiting (what the socket cannot take yet waits in the connection's outbox for the
// transport thread), so a write never blocks while the message layer's lock is held.
#include "platform/ipc_transport.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat::detail {

namespace {

struct Connection {
  int fd = -1;
  WireHandler* handler = nullptr;  // set on connections accepted from other processes
  std::string peerPath;            // set on our own connections to a peer
  std::string inbox;               // the transport thread's alone

  std::mutex mutex;  // guards what follows
  bool closed = false;
  bool paused = false;  // not read from until ResumeIncoming
  bool wantWrite = false;  // the outbox waits for the socket to take more
  bool watched = false;    // in the epoll set (a paused one only while its outbox waits)
  std::string outbox;
  std::uint32_t nextId = 1;
  std::map<std::uint32_t, ReplyFunction> pending;
  // Sends from the peer handed on and not answered yet, and the bytes of their data. Beyond
  // kMaxUnansweredSends or kMaxUnansweredSendBytes the connection is paused until answers
  // make room for the held send, whose data size is `heldSendBytes`.
  std::size_t unansweredSends = 0;
  std::size_t unansweredSendBytes = 0;
  std::size_t heldSendBytes = 0;
  bool waitingForAnswers = false;
};

enum class Written { kOk, kFull, kBroken };
enum class Outcome { kGo, kPause, kBad };

// Whether a send of `bytes` of data may be handed on, given what the peer's earlier sends
// hold. One send is always taken, however large (its frame is already read whole).
bool RoomForSendLocked(const Connection& connection, std::size_t bytes) {
  return connection.unansweredSends == 0 ||
         (connection.unansweredSends < kMaxUnansweredSends &&
          connection.unansweredSendBytes + bytes <= kMaxUnansweredSendBytes);
}

// Counts a send handed on as unanswered while it lives: it is held by the reply function,
// and so released once the answer has been written, or when the send is dropped unanswered.
class UnansweredSend {
 public:
  UnansweredSend(std::weak_ptr<Connection> connection, std::size_t bytes)
      : connection_(std::move(connection)), bytes_(bytes) {}
  UnansweredSend(const UnansweredSend&) = delete;
  UnansweredSend& operator=(const UnansweredSend&) = delete;
  ~UnansweredSend();

 private:
  std::weak_ptr<Connection> connection_;
  std::size_t bytes_;
};

class Transport {
 public:
  static Transport& Instance() {
    static Transport* transport = new Transport;  // used by detached threads until the end
    return *transport;
  }

  bool Listen(const std::string& path, WireHandler* handler) {
    const int fd = ListenAt(path);
    if (fd < 0) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_[fd] = handler;
    Watch(fd, EPOLLIN);
    return true;
  }

  std::shared_ptr<Connection> Connect(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = outgoing_.find(path);
    if (it != outgoing_.end()) return it->second;
    const int fd = ConnectToSocket(path);
    if (fd < 0) return nullptr;
    auto connection = std::make_shared<Connection>();
    connection->fd = fd;
    connection->peerPath = path;
    connections_[fd] = connection;
    outgoing_[path] = connection;
    connection->watched = true;
    Watch(fd, EPOLLIN | EPOLLRDHUP);
    return connection;
  }

  // kBroken when the connection is closed or broken (the transport thread then closes it);
  // kFull, writing nothing, when `limit` bytes already wait to go out on it.
  Written Write(Connection& connection, const std::string& bytes, std::size_t limit) {
    std::lock_guard<std::mutex> lock(connection.mutex);
    if (connection.closed) return Written::kBroken;
    if (!connection.outbox.empty() && connection.outbox.size() + bytes.size() > limit) {
      return Written::kFull;
    }
    std::size_t done = 0;
    if (connection.outbox.empty()) {
      while (done < bytes.size()) {
        ssize_t n = ::send(connection.fd, bytes.data() + done, bytes.size() - done,
                           MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
          done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
          continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
          break;
        } else {
          return Written::kBroken;
        }
      }
    }
    if (done < bytes.size()) {
      connection.outbox.append(bytes, done, std::string::npos);
      if (!connection.wantWrite) {
        connection.wantWrite = true;
        WatchLocked(connection);
      }
    }
    return Written::kOk;
  }

  // Shuts the connection down; the transport thread sees the end and closes it.
  static void Cut(Connection& connection) {
    std::lock_guard<std::mutex> lock(connection.mutex);
    if (!connection.closed) ::shutdown(connection.fd, SHUT_RDWR);
  }

  void ResumeIncoming() {
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
  }

  // The bytes of posts and requests not yet handed to the peers' sockets.
  std::size_t PendingOutgoing() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t pending = 0;
    for (auto& [path, connection] : outgoing_) {
      std::lock_guard<std::mutex> connectionLock(connection->mutex);
      if (!connection->closed) pending += connection->outbox.size();
    }
    return pending;
  }

  // Registers `done` for the reply to `message` and writes it.
  void Request(const std::shared_ptr<Connection>& connection, WireMessage message,
               ReplyFunction done) {
    {
      std::lock_guard<std::mutex> lock(connection->mutex);
      if (connection->closed) {
        message.id = 0;
      } else {
        message.id = connection->nextId++;
        if (message.id == 0) message.id = connection->nextId++;
        connection->pending.emplace(message.id, done);
      }
    }
    if (message.id == 0) {
      done(0);
      return;
    }
    const Written written = Write(*connection, EncodeWireMessage(message), kMaxRequestBacklog);
    if (written == Written::kOk) return;
    // Refused or broken: whoever takes the pending entry first answers it.
    ReplyFunction mine;
    {
      std::lock_guard<std::mutex> lock(connection->mutex);
      auto it = connection->pending.find(message.id);
      if (it != connection->pending.end()) {
        mine = std::move(it->second);
        connection->pending.erase(it);
      }
    }
    if (written == Written::kBroken) Cut(*connection);
    if (mine) mine(0);
  }

 private:
  // What requests (sends, probes) may keep waiting on a connection to a peer that does not
  // read: a whole largest frame and more.
  static constexpr std::size_t kMaxRequestBacklog = 2 * (kWireHeaderSize + kMaxWirePayload);

  Transport()
      : epoll_(::epoll_create1(EPOLL_CLOEXEC)), wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    Watch(wake_, EPOLLIN);
    std::thread([this] { Run(); }).detach();
    std::atexit(FlushAtExit);
  }

  // Gives the transport thread the time to hand over the accepted posts while the peers take
  // them.
  static void FlushAtExit() {
    using Clock = std::chrono::steady_clock;
    Transport& transport = Instance();
    std::size_t least = SIZE_MAX;
    auto progress = Clock::now();
    for (;;) {
      const std::size_t pending = transport.PendingOutgoing();
      if (pending == 0) return;
      if (pending < least) {
        least = pending;
        progress = Clock::now();
      } else if (Clock::now() - progress > std::chrono::milliseconds(kExitFlushPatienceMs)) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  void Watch(int fd, std::uint32_t events) {
    epoll_event event = {};
    event.events = events;
    event.data.fd = fd;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
  }

  // Brings the connection's place in the epoll set in line with its state (its mutex held):
  // read while not paused, written while the outbox waits, even when paused (the answers to a
  // peer held back still reach it); out of the set when neither.
  void WatchLocked(Connection& connection) {
    std::uint32_t events = connection.paused ? 0u : static_cast<std::uint32_t>(EPOLLIN | EPOLLRDHUP);
    if (connection.wantWrite) events |= EPOLLOUT;
    if (events == 0) {
      if (connection.watched) ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection.fd, nullptr);
      connection.watched = false;
      return;
    }
    epoll_event event = {};
    event.events = events;
    event.data.fd = connection.fd;
    ::epoll_ctl(epoll_, connection.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, connection.fd, &event);
    connection.watched = true;
  }

  void Run() {
    epoll_event events[64];
    for (;;) {
      int n = ::epoll_wait(epoll_, events, 64, -1);
      for (int i = 0; i < n; ++i) Handle(events[i].data.fd, events[i].events);
    }
  }

  void Handle(int fd, std::uint32_t events) {
    if (fd == wake_) {
      std::uint64_t count;
      [[maybe_unused]] ssize_t n = ::read(wake_, &count, sizeof count);
      Resume();
      return;
    }
    WireHandler* listener = nullptr;
    std::shared_ptr<Connection> connection;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (auto it = listeners_.find(fd); it != listeners_.end()) listener = it->second;
      if (auto it = connections_.find(fd); it != connections_.end()) connection = it->second;
    }
    if (listener != nullptr) {
      Accept(fd, listener);
      return;
    }
    if (!connection) return;
    if (events & EPOLLOUT) Flush(*connection);
    if (events & (EPOLLHUP | EPOLLERR)) Broken(*connection);
    if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) {
      if (!Read(connection)) Close(connection);
    }
  }

  void Accept(int listenFd, WireHandler* handler) {
    for (;;) {
      int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) return;
      if (!IsSameUserPeer(fd)) {
        ::close(fd);  // another user's process: never heard
        continue;
      }
      auto connection = std::make_shared<Connection>();
      connection->fd = fd;
      connection->handler = handler;
      connection->watched = true;
      std::lock_guard<std::mutex> lock(mutex_);
      connections_[fd] = connection;
      Watch(fd, EPOLLIN | EPOLLRDHUP);
    }
  }

  void Flush(Connection& connection) {
    std::lock_guard<std::mutex> lock(connection.mutex);
    if (connection.closed) return;
    while (!connection.outbox.empty()) {
      ssize_t n = ::send(connection.fd, connection.outbox.data(), connection.outbox.size(),
                         MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        connection.outbox.erase(0, static_cast<std::size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return;  // full again
      } else {
        break;  // broken: what waits can no longer go; the read side sees the end
      }
    }
    connection.outbox.clear();
    connection.wantWrite = false;
    WatchLocked(connection);
  }

  // The connection is broken or hung up: a paused one, which is not read, leaves the epoll
  // set (its end is seen when it is read again); what waits to be written is dropped.
  void Broken(Connection& connection) {
    std::lock_guard<std::mutex> lock(connection.mutex);
    if (connection.closed || !connection.paused) return;
    connection.outbox.clear();
    connection.wantWrite = false;
    WatchLocked(connection);
  }

  // Takes the connections held back by full queues into the epoll set again and handles what
  // they hold.
  void Resume() {
    std::vector<std::shared_ptr<Connection>> paused;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      paused.swap(paused_);
    }
    for (auto& connection : paused) {
      {
        std::lock_guard<std::mutex> lock(connection->mutex);
        if (connection->closed || !connection->paused) continue;
        connection->paused = false;
        WatchLocked(*connection);
      }
      // What is still in the socket, the end included, is read when the epoll set reports it.
      if (Process(connection) == Outcome::kBad) Close(connection);
    }
  }

  // Stops reading from the connection until ResumeIncoming.
  void Pause(const std::shared_ptr<Connection>& connection) {
    {
      std::lock_guard<std::mutex> lock(connection->mutex);
      if (connection->closed) return;
      connection->paused = true;
      WatchLocked(*connection);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    paused_.push_back(connection);
  }

  // Reads what arrived and handles every whole frame. False when the connection is to go:
  // the peer closed it or broke the protocol. Each piece read is handled before the next is
  // read, so a connection paused by a full queue leaves the rest in the socket: what is held
  // for a peer is one frame being received and at most one read's worth beyond it.
  bool Read(const std::shared_ptr<Connection>& connection) {
    {
      std::lock_guard<std::mutex> lock(connection->mutex);
      if (connection->paused) return true;
    }
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::recv(connection->fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) {
        connection->inbox.append(buffer, static_cast<std::size_t>(n));
        const Outcome outcome = Process(connection);
        if (outcome == Outcome::kBad) return false;
        // Paused: read again on ResumeIncoming. A short read took all there was; the epoll
        // set tells when more comes.
        if (outcome == Outcome::kPause || static_cast<std::size_t>(n) < sizeof buffer) {
          return true;
        }
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
  }

  // Handles the whole frames of the inbox, up to a post that a full queue cannot take.
  Outcome Process(const std::shared_ptr<Connection>& connection) {
    std::string& inbox = connection->inbox;
    std::size_t at = 0;
    while (inbox.size() - at >= kWireHeaderSize) {
      const char* p = inbox.data() + at;
      WireMessage message;
      std::uint32_t size = 0;
      if (!DecodeWireHeader(p, &message, &size)) return Outcome::kBad;
      if (inbox.size() - at < kWireHeaderSize + size) break;
      message.payload.assign(p + kWireHeaderSize, size);
      const Outcome outcome = Dispatch(connection, message);
      if (outcome == Outcome::kBad) return outcome;
      if (outcome == Outcome::kPause) {
        inbox.erase(0, at);
        Pause(connection);
        return outcome;
      }
      at += kWireHeaderSize + size;
    }
    inbox.erase(0, at);
    return Outcome::kGo;
  }

  Outcome Dispatch(const std::shared_ptr<Connection>& connection, WireMessage& message) {
    if (connection->handler == nullptr) {
      // Our own connection: only replies come back on it.
      if (message.kind != WireMessage::kReply) return Outcome::kBad;
      ReplyFunction done;
      {
        std::lock_guard<std::mutex> lock(connection->mutex);
        auto it = connection->pending.find(message.id);
        if (it == connection->pending.end()) return Outcome::kBad;
        done = std::move(it->second);
        connection->pending.erase(it);
      }
      done(static_cast<LRESULT>(message.lParam));
      return Outcome::kGo;
    }
    WireHandler* handler = connection->handler;
    switch (message.kind) {
      case WireMessage::kPost:
        return handler->OnPost(message) ? Outcome::kGo : Outcome::kPause;
      case WireMessage::kSend: {
        const std::size_t bytes = message.payload.size();
        {
          std::lock_guard<std::mutex> lock(connection->mutex);
          if (!RoomForSendLocked(*connection, bytes)) {
            // The sends it has made are not answered yet: it is not read from until they are.
            connection->waitingForAnswers = true;
            connection->heldSendBytes = bytes;
            return Outcome::kPause;
          }
          ++connection->unansweredSends;
          connection->unansweredSendBytes += bytes;
        }
        std::weak_ptr<Connection> weak = connection;
        auto counted = std::make_shared<UnansweredSend>(weak, bytes);
        const std::uint32_t id = message.id;
        handler->OnSend(std::move(message), [this, weak, id, counted](LRESULT result) {
          // A peer that lets its replies pile up unread is cut off.
          auto c = weak.lock();
          if (c && Write(*c, Reply(id, result), kMaxUnreadReplyBytes) != Written::kOk) Cut(*c);
        });
        return Outcome::kGo;
      }
      case WireMessage::kProbe:
        return Write(*connection, Reply(message.id, handler->OnProbe(message.hwnd)),
                     kMaxUnreadReplyBytes) == Written::kOk
                   ? Outcome::kGo
                   : Outcome::kBad;
      default:
        return Outcome::kBad;
    }
  }

  static std::string Reply(std::uint32_t id, LRESULT result) {
    WireMessage reply;
    reply.kind = WireMessage::kReply;
    reply.id = id;
    reply.lParam = result;
    return EncodeWireMessage(reply);
  }

  // Closes the connection; the sends still waiting on it return 0.
  void Close(const std::shared_ptr<Connection>& connection) {
    std::map<std::uint32_t, ReplyFunction> pending;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      std::lock_guard<std::mutex> connectionLock(connection->mutex);
      if (connection->closed) return;
      connection->closed = true;
      connections_.erase(connection->fd);
      std::erase(paused_, connection);
      if (!connection->peerPath.empty()) {
        auto it = outgoing_.find(connection->peerPath);
        if (it != outgoing_.end() && it->second == connection) outgoing_.erase(it);
      }
      ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection->fd, nullptr);
      ::close(connection->fd);
      pending.swap(connection->pending);
    }
    for (auto& [id, done] : pending) done(0);
  }

  friend void SendOverSocket(const std::string&, WireMessage, ReplyFunction);

  const int epoll_;
  const int wake_;  // eventfd: ResumeIncoming was called
  std::mutex mutex_;  // guards the maps; taken before a connection's own mutex
  std::unordered_map<int, WireHandler*> listeners_;
  std::unordered_map<int, std::shared_ptr<Connection>> connections_;
  std::unordered_map<std::string, std::shared_ptr<Connection>> outgoing_;
  std::vector<std::shared_ptr<Connection>> paused_;
};

UnansweredSend::~UnansweredSend() {
  auto connection = connection_.lock();
  if (!connection) return;
  bool resume = false;
  {
    std::lock_guard<std::mutex> lock(connection->mutex);
    --connection->unansweredSends;
    connection->unansweredSendBytes -= bytes_;
    // Read again once half the count is free and the held send fits (or nothing is left).
    if (connection->waitingForAnswers &&
        (connection->unansweredSends == 0 ||
         (connection->unansweredSends <= kMaxUnansweredSends / 2 &&
          RoomForSendLocked(*connection, connection->heldSendBytes)))) {
      connection->waitingForAnswers = false;
      resume = !connection->closed;
    }
  }
  if (resume) Transport::Instance().ResumeIncoming();
}

}  // namespace
bool ListenOnSocket(const std::string& socketPath, WireHandler* handler) {
  return Transport::Instance().Listen(socketPath, handler);
}

bool PostOverSocket(const std::string& socketPath, const WireMessage& message) {
  Transport& transport = Transport::Instance();
  auto connection = transport.Connect(socketPath);
  if (!connection) return false;
  const Written written =
      transport.Write(*connection, EncodeWireMessage(message), kMaxPendingPostBytes);
  if (written == Written::kBroken) Transport::Cut(*connection);
  return written == Written::kOk;
}

void ResumeIncoming() { Transport::Instance().ResumeIncoming(); }

void SendOverSocket(const std::string& socketPath, WireMessage message, ReplyFunction done) {
  Transport& transport = Transport::Instance();
  auto connection = transport.Connect(socketPath);
  if (!connection) {
    done(0);
    return;
  }
  transport.Request(connection, std::move(message), std::move(done));
}
}  // namespace plat::detail
