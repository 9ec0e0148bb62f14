// The dictionary-control worker: carries out queued dictionary edits for an outside editor
// and answers its window.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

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
  // Every edit is made under the dictionary lock, which translations hold around look-ups.
  CDicControl(CDCQueue* queue, CDicManager* manager, plat::CriticalSection* dicLock)
      : queue_(queue), manager_(manager), dicLock_(dicLock) {}
  void Stop() { stop_ = 1; }

 protected:
  int Run() override;

 private:
  void Carry(const CDCUnit& unit);

  std::atomic<int> stop_{0};
  CDCQueue* queue_;
  CDicManager* manager_;
  plat::CriticalSection* dicLock_;
};
