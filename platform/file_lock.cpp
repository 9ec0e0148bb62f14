// Lock files held with flock: one open file description per lock, released on close or death.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>

#include "platform/files.h"

namespace plat {

std::optional<FileLock> FileLock::Acquire(const std::string& lockPath) {
  if (lockPath.empty()) return std::nullopt;
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      ::close(fd);
      return std::nullopt;
    }
  }
  return FileLock(fd);
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::string LockPathFor(std::string_view path) {
  std::string folder = UserRuntimeSubfolder("locks");
  if (folder.empty()) return {};
  folder.pop_back();
  // The resolved file names the lock. Its case is dropped too: a file about to be made under
  // two spellings at once is then made once, by whichever writer comes first.
  const std::string full = ResolveFilePath(path);
  if (full.empty()) return {};
  // FNV-1a: the same name in every process and every build.
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : full) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  char name[32];
  std::snprintf(name, sizeof name, "/%016llx.lock", static_cast<unsigned long long>(hash));
  return folder + name;
}

}  // namespace plat
