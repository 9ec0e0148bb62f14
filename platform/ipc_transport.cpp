// The transport thread: one epoll over the listening sockets, the connections accepted from
// other processes and this process's own connections to them. Writes are made by any thread
// without waiting (what the socket cannot take yet waits in the connection's outbox for the
// transport thread), so a write never blocks while the message layer's lock is held.
#include "platform/ipc_transport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace plat::detail {

namespace {

void Put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t Get(const char* in, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[i]);
  return value;
}

// Reads a frame's header (kWireHeaderSize bytes at `p`) into `message`, all but the payload,
// whose size goes to *size. False when it is no header of ours.
bool DecodeHeader(const char* p, WireMessage* message, std::uint32_t* size) {
  const auto kind = static_cast<std::uint8_t>(p[4]);
  *size = static_cast<std::uint32_t>(Get(p + 36, 4));
  if (Get(p, 4) != kWireMagic || kind < WireMessage::kPost || kind > WireMessage::kProbe ||
      p[5] != 0 || p[6] != 0 || p[7] != 0 || *size > kMaxWirePayload) {
    return false;
  }
  message->kind = static_cast<WireMessage::Kind>(kind);
  message->id = static_cast<std::uint32_t>(Get(p + 8, 4));
  message->hwnd = static_cast<HWND>(Get(p + 12, 4));
  message->message = static_cast<std::uint32_t>(Get(p + 16, 4));
  message->wParam = Get(p + 20, 8);
  message->lParam = static_cast<std::int64_t>(Get(p + 28, 8));
  return true;
}

bool SameUser(int fd) {
  ucred cred = {};
  socklen_t size = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 && cred.uid == ::getuid();
}

bool FillAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

// A non-blocking connection to the process listening on the socket, or -1. A peer that is
// gone refuses at once, and one that has stopped accepting does not hold us.
int ConnectTo(const std::string& path) {
  sockaddr_un address;
  if (!FillAddress(path, &address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      !SameUser(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

struct Connection {
  int fd = -1;
  WireHandler* handler = nullptr;  // set on connections accepted from other processes
  std::string peerPath;            // set on our own connections to a peer
  std::string inbox;               // the transport thread's alone

  std::mutex mutex;  // guards what follows
  bool closed = false;
  bool paused = false;  // not read from (and out of the epoll set) until ResumeIncoming
  bool wantWrite = false;
  std::string outbox;
  std::uint32_t nextId = 1;
  std::map<std::uint32_t, ReplyFunction> pending;
};

enum class Written { kOk, kFull, kBroken };
enum class Outcome { kGo, kPause, kBad };

class Transport {
 public:
  static Transport& Instance() {
    static Transport* transport = new Transport;  // used by detached threads until the end
    return *transport;
  }

  bool Listen(const std::string& path, WireHandler* handler) {
    sockaddr_un address;
    if (!FillAddress(path, &address)) return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ::unlink(path.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 128) != 0) {
      ::close(fd);
      return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_[fd] = handler;
    Watch(fd, EPOLLIN);
    return true;
  }

  std::shared_ptr<Connection> Connect(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = outgoing_.find(path);
    if (it != outgoing_.end()) return it->second;
    const int fd = ConnectTo(path);
    if (fd < 0) return nullptr;
    auto connection = std::make_shared<Connection>();
    connection->fd = fd;
    connection->peerPath = path;
    connections_[fd] = connection;
    outgoing_[path] = connection;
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
        if (!connection.paused) Modify(connection.fd, EPOLLIN | EPOLLOUT | EPOLLRDHUP);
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

  void Modify(int fd, std::uint32_t events) {
    epoll_event event = {};
    event.events = events;
    event.data.fd = fd;
    ::epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &event);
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
    if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) {
      if (!Read(connection)) Close(connection);
    }
  }

  void Accept(int listenFd, WireHandler* handler) {
    for (;;) {
      int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) return;
      if (!SameUser(fd)) {
        ::close(fd);  // another user's process: never heard
        continue;
      }
      auto connection = std::make_shared<Connection>();
      connection->fd = fd;
      connection->handler = handler;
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
      } else {
        return;  // full again, or broken: the read side sees the end
      }
    }
    connection.wantWrite = false;
    Modify(connection.fd, EPOLLIN | EPOLLRDHUP);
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
        Watch(connection->fd, EPOLLIN | EPOLLRDHUP | (connection->wantWrite ? EPOLLOUT : 0));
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
      ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection->fd, nullptr);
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
      if (!DecodeHeader(p, &message, &size)) return Outcome::kBad;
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
        std::weak_ptr<Connection> weak = connection;
        const std::uint32_t id = message.id;
        handler->OnSend(std::move(message), [this, weak, id](LRESULT result) {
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

}  // namespace

std::string EncodeWireMessage(const WireMessage& message) {
  std::string out;
  out.reserve(kWireHeaderSize + message.payload.size());
  Put(out, kWireMagic, 4);
  Put(out, message.kind, 1);
  Put(out, 0, 3);
  Put(out, message.id, 4);
  Put(out, message.hwnd, 4);
  Put(out, message.message, 4);
  Put(out, message.wParam, 8);
  Put(out, static_cast<std::uint64_t>(message.lParam), 8);
  Put(out, message.payload.size(), 4);
  out += message.payload;
  return out;
}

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


// ---- Sends read by their own thread ----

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
        if (!DecodeHeader(inbox.data() + at, &reply, &size) || size != 0 ||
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
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!slot || slot->fd < 0) {
      const int fd = ConnectTo(socketPath);
      if (fd < 0) {
        t_channels.bySocket.erase(socketPath);
        return Begun::kUnreachable;
      }
      slot = std::make_shared<DirectChannel>();
      slot->fd = fd;
    }
    DirectChannel& channel = *slot;
    WireMessage request = message;
    request.id = channel.nextId++;
    if (request.id == 0) request.id = channel.nextId++;
    const bool fresh = !channel.used;
    const bool queued = !channel.outbox.empty();
    channel.outbox.emplace_back(request.id, EncodeWireMessage(request));
    channel.waiting.emplace(request.id, std::nullopt);
    if (queued || channel.Flush()) {
      channel_ = slot;
      id_ = request.id;
      return Begun::kStarted;
    }
    // Broken on the first write of a connection that was in use: the peer has closed it since
    // (a new connection tells whether it is still there). Others waiting on it learn it too.
    channel.waiting.erase(request.id);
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
