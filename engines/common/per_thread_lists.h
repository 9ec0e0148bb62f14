// The lists an engine answers a host with (its user-dictionary records): one copy per calling
// thread, so that a thread reading its list is never disturbed by another thread asking for
// one. A thread's list stays valid until the same thread asks again or the engine ends.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tav {

// List is a C struct with `count` and `records` (a pointer to Record).
template <class Record, class List>
class PerThreadLists {
 public:
  // Keeps the records as the calling thread's list and answers that list.
  const List* Keep(std::vector<Record> records) {
    auto copy = std::make_unique<Copy>();
    copy->records = std::move(records);
    copy->list.count = static_cast<std::int32_t>(copy->records.size());
    copy->list.records = copy->records.empty() ? nullptr : copy->records.data();
    std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<Copy>& slot = lists_[std::this_thread::get_id()];
    slot = std::move(copy);
    return &slot->list;
  }

 private:
  struct Copy {
    std::vector<Record> records;
    List list{};
  };
  std::mutex mutex_;
  std::unordered_map<std::thread::id, std::unique_ptr<Copy>> lists_;
};

}  // namespace tav
