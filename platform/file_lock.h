// Exclusive locks between processes on lock files. A lock belongs to its open file and goes
// when the holder closes it or its process dies, so a crash never leaves a file locked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat {

class PLAT_API FileLock {
 public:
  // Waits until the lock on `lockPath` (created 0600 when missing) is ours. Empty when the
  // file cannot be opened.
  static std::optional<FileLock> Acquire(const std::string& lockPath);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// The lock file that guards `path` for read-modify-write cycles: a file in the user's runtime
// folder named after the file the path resolves to (ResolveFilePath, without regard to case),
// so that every spelling of one file takes the same lock and nothing is left beside the
// guarded file. Empty when the runtime folder or the file's folder is missing.
PLAT_API std::string LockPathFor(std::string_view path);

}  // namespace plat
