// One object kept from a synchronous translation for the next, so that the storage it grew
// is used again instead of made anew. A translation takes the object (the slot is then empty
// and one that starts meanwhile makes its own) and gives it back when it ends; the slot keeps
// at most one and, once closed (the engine is ending), keeps nothing more. Its lock is its
// own and held only to move the pointer: making or freeing an object happens outside it.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace tav {

template <class T>
class SpareSlot {
 public:
  // The kept object, or null when there is none (the caller makes one).
  std::unique_ptr<T> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(spare_);
  }

  // Keeps `object` for the next Take unless one is kept already or the slot is closed; what
  // is not kept is freed after the lock is let go.
  void Keep(std::unique_ptr<T> object) {
    if (object == nullptr) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (spare_ == nullptr && !closed_) spare_ = std::move(object);
  }

  // Keeps nothing from now on; what is kept already stays until the slot is freed.
  void Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
  }

 private:
  std::mutex mutex_;
  std::unique_ptr<T> spare_;
  bool closed_ = false;
};

}  // namespace tav
