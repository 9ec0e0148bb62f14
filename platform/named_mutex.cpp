// Named mutexes on open-file-description locks of one file per name in the runtime folder.
// Byte 0 of the file marks existence: every open handle holds a read lock on it, and the
// creator first takes it for writing, which succeeds only when no other handle exists, then
// turns that lock into a read lock in one step. Byte 1 is the ownership: a write lock on it.
// The locks belong to the handle's open file, so they go with the handle or its process.
#include "platform/named_mutex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "platform/files.h"
#include "platform/messages.h"

namespace plat {

namespace {

constexpr off_t kExistenceByte = 0;
constexpr off_t kOwnershipByte = 1;

bool SetLock(int fd, short type, off_t byte, bool wait) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  for (;;) {
    if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// Any byte outside letters, digits, '.', '_' and '-' is written as %XX, so that every name,
// backslashes and Japanese included, is one file name. A name too long for a file name keeps
// its start and ends in a hash of the whole name.
constexpr std::size_t kLongestFileName = 200;

std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash) {
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string FileNameFor(std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
        c == '_' || c == '-') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (out.size() <= kLongestFileName) return out;
  // Two hashes of different seeds: 128 bits tell the long names apart. '#' never appears in
  // a name written out in full.
  char tail[40];
  std::snprintf(tail, sizeof tail, "#%016llx%016llx",
                static_cast<unsigned long long>(Fnv1a(name, 14695981039346656037ull)),
                static_cast<unsigned long long>(Fnv1a(name, 0x9E3779B97F4A7C15ull)));
  return out.substr(0, kLongestFileName - 33) + tail;
}

}  // namespace

std::unique_ptr<NamedMutex> NamedMutex::Create(std::string_view name, bool initialOwner,
                                               bool* alreadyExisted) {
  if (name.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  const std::string folder = UserRuntimeSubfolder("mutex");
  if (folder.empty()) return nullptr;
  const std::string path = folder + FileNameFor(name);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  bool existed = false;
  if (SetLock(fd, F_WRLCK, kExistenceByte, false)) {
    SetLock(fd, F_RDLCK, kExistenceByte, false);  // a conversion: never refused
  } else {
    existed = true;
    // Waits only while another creator turns its lock into a read lock.
    if (!SetLock(fd, F_RDLCK, kExistenceByte, true)) {
      ::close(fd);
      return nullptr;
    }
  }
  if (alreadyExisted) *alreadyExisted = existed;
  std::unique_ptr<NamedMutex> mutex(new NamedMutex(std::string(name), fd));
  if (initialOwner && !existed) mutex->Wait(0);
  return mutex;
}

NamedMutex::~NamedMutex() { ::close(fd_); }

bool NamedMutex::TryTake() {
  const unsigned long me = GetCurrentThreadId();
  std::lock_guard<std::mutex> lock(mutex_);
  if (owner_ == me) {
    ++count_;
    return true;
  }
  if (owner_ != 0 || !SetLock(fd_, F_WRLCK, kOwnershipByte, false)) return false;
  owner_ = me;
  count_ = 1;
  return true;
}

NamedMutex::WaitResult NamedMutex::Wait(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  // A lock wait cannot time out, so the lock is tried at short, growing intervals.
  auto step = std::chrono::milliseconds(1);
  for (;;) {
    if (TryTake()) return WaitResult::kAcquired;
    if (timeoutMs >= 0 && Clock::now() >= deadline) return WaitResult::kTimeout;
    Clock::duration pause = step;
    if (timeoutMs >= 0) pause = std::min(pause, deadline - Clock::now());
    std::this_thread::sleep_for(pause);
    step = std::min(step * 2, std::chrono::milliseconds(20));
  }
}

bool NamedMutex::Release() {
  const unsigned long me = GetCurrentThreadId();
  std::lock_guard<std::mutex> lock(mutex_);
  if (owner_ != me || count_ == 0) return false;
  if (--count_ == 0) {
    owner_ = 0;
    SetLock(fd_, F_UNLCK, kOwnershipByte, false);
  }
  return true;
}

}  // namespace plat
