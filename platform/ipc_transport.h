// Private to the platform library (and its tests): window messages between processes over
// Unix stream sockets. Each process listens on the sockets of its handle blocks; a process
// keeps one connection per peer for its posts (so they reach the peer in the order posted)
// and probes, and each thread that sends and waits keeps one of its own (DirectSend), on
// which it reads its answers itself. One transport thread reads every other socket: it hands
// arriving posts and sends to the message layer and completes the requests made through it
// (the probes, and the sends of threads that are ending). Only processes of the same user
// are served (checked with the peer's credentials); a peer that sends anything malformed, or
// does not read its replies, is cut off. A peer whose posts fill a queue, or whose sends wait
// unanswered beyond a limit, is not read from until there is room again, so what a receiver
// holds for a peer stays bounded.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/export.h"
#include "platform/window_types.h"

namespace plat::detail {

// One message on the wire. `payload` carries what lParam points to for the messages that
// pass data (WM_COPYDATA, WM_SETTEXT, WM_PLACEMENTREQUEST).
struct WireMessage {
  enum Kind : std::uint8_t { kPost = 1, kSend = 2, kReply = 3, kProbe = 4 };
  Kind kind = kPost;
  std::uint32_t id = 0;  // matches a reply to its send
  HWND hwnd = 0;
  std::uint32_t message = 0;
  std::uint64_t wParam = 0;
  std::int64_t lParam = 0;  // the result, in a reply
  std::string payload;
};

// The frame: magic, kind, id, window, message, wParam, lParam, payload size, then the payload.
constexpr std::size_t kWireHeaderSize = 40;
constexpr std::uint32_t kWireMagic = 0x314D5654;  // "TVM1"
constexpr std::uint32_t kMaxWirePayload = 64u << 20;
// What a sender keeps of its posts to one peer that the peer has not taken yet: a post beyond
// it fails at once, as a post to a full queue does.
constexpr std::size_t kMaxPendingPostBytes = 1u << 20;
// What a receiver keeps of its replies that a peer does not read: a peer beyond it is cut off.
constexpr std::size_t kMaxUnreadReplyBytes = 1u << 20;
// The sends a receiver keeps from one connection before they are answered (as for a window
// whose thread has stopped taking messages), and the bytes of their data: beyond either, the
// connection is not read from until answers make room. A send larger than the byte limit is
// taken when it is the only one.
constexpr std::size_t kMaxUnansweredSends = 1000;
constexpr std::size_t kMaxUnansweredSendBytes = 512u << 10;
// How long a process that exits waits for a peer that has stopped taking its posts.
constexpr int kExitFlushPatienceMs = 2000;
PLAT_API std::string EncodeWireMessage(const WireMessage& message);
// Reads a frame's header (kWireHeaderSize bytes at `p`) into `message`, all but the payload,
// whose size goes to *size. False when it is no header of ours.
bool DecodeWireHeader(const char* p, WireMessage* message, std::uint32_t* size);

// Whether the process at the other end of a connected socket is of this user.
bool IsSameUserPeer(int fd);
// A non-blocking connection to the process listening on the socket, or -1. A peer that is
// gone refuses at once, and one that has stopped accepting does not hold us; a peer of
// another user is refused.
int ConnectToSocket(const std::string& path);
// A non-blocking socket listening at the path (made anew, for this user only), or -1.
int ListenAt(const std::string& path);

using ReplyFunction = std::function<void(LRESULT)>;

// What the message layer does with arrivals; called on the transport thread, which must not
// be kept waiting.
class WireHandler {
 public:
  virtual ~WireHandler() = default;
  // False when the post cannot be taken yet (the queue it goes to is full): it is kept, and
  // nothing more is read from that peer until ResumeIncoming is called.
  virtual bool OnPost(WireMessage& message) = 0;
  // `reply` may be called from any thread, once. The send counts against the peer's limit of
  // unanswered sends until `reply` has been called or dropped.
  virtual void OnSend(WireMessage message, ReplyFunction reply) = 0;
  // Nonzero when the window exists (its process id).
  virtual LRESULT OnProbe(HWND hwnd) = 0;
};

// Starts listening on the socket (and the transport thread when needed). False on failure.
bool ListenOnSocket(const std::string& socketPath, WireHandler* handler);
// Posts to the process behind the socket; false when it cannot be reached or has not taken
// kMaxPendingPostBytes of earlier posts yet. What was accepted is written out by the transport
// thread; a process that exits normally (exit, return from main) first waits for its posts
// to be taken, for as long as the peers go on taking them (at most kExitFlushPatienceMs
// without progress). A process killed, or ended with _exit, drops what was not yet taken.
bool PostOverSocket(const std::string& socketPath, const WireMessage& message);
// Reads again from the peers whose posts were held back by a full queue.
void ResumeIncoming();
// Sends or probes: `done` runs once, with the reply, or with 0 as soon as the peer cannot be
// reached or goes away. It may run before this returns, on the calling thread.
void SendOverSocket(const std::string& socketPath, WireMessage message, ReplyFunction done);

// A send whose thread waits for the answer, read by that thread itself: each thread keeps a
// connection of its own to each process it sends to, which no other thread reads or writes,
// so the answer wakes the waiting thread directly. A send made while another waits on the
// same connection (a nested one) shares it; answers are matched by id.
struct DirectChannel;
class DirectSend {
 public:
  enum class Begun { kStarted, kUnreachable, kUnavailable };
  enum class Waited { kAnswered, kWoken, kTimedOut, kGone };
  using TimePoint = std::chrono::steady_clock::time_point;

  DirectSend() = default;
  DirectSend(const DirectSend&) = delete;
  DirectSend& operator=(const DirectSend&) = delete;
  // Gives the request up if it has not been answered: its answer, should it come, is dropped,
  // and a request not yet written at all is withdrawn.
  ~DirectSend();

  // Writes the request, as much of it as the socket takes now. kUnreachable when the process
  // cannot be reached; kUnavailable when the calling thread can keep no connection any more
  // (it is ending): the caller sends another way.
  Begun Begin(const std::string& socketPath, const WireMessage& message);
  // Waits, writing the rest of the request meanwhile, until the answer has come (kAnswered,
  // with *result), `wakeFd` is readable (kWoken; it is not read), the time has come (kTimedOut;
  // what already arrived is looked at first, however late it is) or the process has gone or
  // broken the connection (kGone).
  Waited Wait(int wakeFd, std::optional<TimePoint> until, LRESULT* result);

 private:
  std::shared_ptr<DirectChannel> channel_;
  std::uint32_t id_ = 0;
  bool finished_ = false;
};

}  // namespace plat::detail
