// The wire format of the messages between processes and the socket calls under it: frames
// encoded and decoded, connections made and listened for, peers of this user only.
#include "platform/ipc_transport.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace plat::detail {

namespace {

// Appends the low `bytes` bytes of the value, least significant first, whatever the byte order of
// the machine. kWireMagic, 0x314D5654, goes out as 54 56 4D 31, which reads "TVM1".
void Put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The reverse of Put: starts from the highest byte and shifts each earlier one in below it.
// Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and set all the
// bits above it.
std::uint64_t Get(const char* in, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[i]);
  return value;
}

bool FillAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  // The terminating zero must fit too, hence >=. An empty path is refused because Linux takes a
  // leading zero byte as a name outside the file system.
  if (path.empty() || path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

// The offsets must match the order in which EncodeWireMessage writes: magic 0, kind 4, three zero
// bytes 5, id 8, window 12, message 16, wParam 20, lParam 28, size 36. When the header is refused
// *message is untouched, but *size has already been overwritten and means nothing.
bool DecodeWireHeader(const char* p, WireMessage* message, std::uint32_t* size) {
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

bool IsSameUserPeer(int fd) {
  ucred cred = {};
  socklen_t size = sizeof cred;
  // The kernel supplies these credentials, so the peer cannot choose them. A failed query counts
  // as another user.
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 && cred.uid == ::getuid();
}

// A non-blocking connection to the process listening on the socket, or -1. A peer that is
// gone refuses at once, and one that has stopped accepting does not hold us.
int ConnectToSocket(const std::string& path) {
  sockaddr_un address;
  if (!FillAddress(path, &address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // On a Unix socket a non-blocking connect succeeds or fails at once (EAGAIN when the backlog is
  // full), so there is no connection in progress to wait for and any error is final.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      !IsSameUserPeer(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int ListenAt(const std::string& path) {
  sockaddr_un address;
  if (!FillAddress(path, &address)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  ::unlink(path.c_str());
  // bind fails on a path that exists, so an old socket file has to be unlinked first. The mode is
  // set before listen: until then connections are refused, so nobody gets in under the wider
  // default mode.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 128) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The fields add up to 4+1+3+4+4+4+8+8+4 = 40 bytes, kWireHeaderSize; a change here needs the same
// change in DecodeWireHeader. A payload just over kMaxWirePayload still encodes, but the decoder
// refuses its header.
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

}  // namespace plat::detail
