// The dictionary-control worker: carries out queued dictionary edits for an outside editor
// and answers its window.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/threads.h"

class CDicManager;

// One queued edit. The record is a 1,248-byte CRecInfoEx: the source text from byte 1, the
// record-number text from byte 1197, the flag text from byte 1214.
struct CDCUnit {
  static constexpr std::size_t kRecordSize = 1248;
  static constexpr std::size_t kSourceOffset = 1;
  static constexpr std::size_t kNumberOffset = 1197;
  static constexpr std::size_t kFlagOffset = 1214;
  int type = 0;  // 1 delete, 2 save, 3 delete a modality record, 4 save a modality record
  plat::HWND window = 0;
  std::uint8_t record[kRecordSize] = {};
};

// The queue of edits, guarded by its own lock.
class CDCQueue {
 public:
  void Push(const CDCUnit& unit);
  bool Pop(CDCUnit* unit);
  bool Empty();
  void Clear();

 private:
  std::mutex mutex_;
  std::deque<CDCUnit> units_;
};

class CDicControl : public plat::WorkerThread {
 public:
  // Every edit is made under the translation lock (the analysis caches are read throughout a
  // translation) and the dictionary lock (held around every look-up), taken in that order;
  // the answers go out after both are released.
  CDicControl(CDCQueue* queue, CDicManager* manager, plat::CriticalSection* dicLock,
              plat::CriticalSection* transLock)
      : queue_(queue), manager_(manager), dicLock_(dicLock), transLock_(transLock) {}
  void Stop() { stop_ = 1; }

 protected:
  int Run() override;

 private:
  struct Reply {
    std::uint32_t code;
    std::string text;
  };
  // Carries out one unit; the answers for its window, in order.
  std::vector<Reply> Carry(const CDCUnit& unit);

  std::atomic<int> stop_{0};
  CDCQueue* queue_;
  CDicManager* manager_;
  plat::CriticalSection* dicLock_;
  plat::CriticalSection* transLock_;
};
