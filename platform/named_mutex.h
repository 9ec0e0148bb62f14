// Named mutexes shared by the processes of one user, in the manner the programs were designed
// for: creating one tells whether it already existed (anywhere), ownership is taken by waiting
// and is recursive for the owning thread, and everything a process held goes when it ends,
// even when it is killed.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat {

class PLAT_API NamedMutex {
 public:
  enum class WaitResult { kAcquired, kTimeout, kFailed };

  // Opens the mutex of that name, creating it when no handle to it is open in any process of
  // the user. `alreadyExisted` (optional) tells which case it was. Ownership is asked for with
  // `initialOwner` and granted only when the mutex is new, as the programs expect. A name may
  // be of any length and hold any bytes; names are compared exactly. Null (errno EINVAL) for
  // an empty name, and null when the runtime folder cannot hold the mutex.
  static std::unique_ptr<NamedMutex> Create(std::string_view name, bool initialOwner,
                                            bool* alreadyExisted = nullptr);

  // Releases ownership still held and closes the handle; the mutex stops existing once its
  // last handle is closed.
  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // Waits up to timeoutMs (negative: forever) for ownership. The owning thread may wait again;
  // each wait needs its Release.
  WaitResult Wait(int timeoutMs);
  // False when the calling thread does not own the mutex.
  bool Release();

  const std::string& name() const { return name_; }

 private:
  NamedMutex(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
  bool TryTake();

  std::string name_;
  int fd_;
  std::mutex mutex_;
  unsigned long owner_ = 0;  // the owning thread's id of this layer, 0 when none
  int count_ = 0;
};

}  // namespace plat
