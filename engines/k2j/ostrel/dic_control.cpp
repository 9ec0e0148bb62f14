// The dictionary-control worker and its queue.
#include "engines/k2j/ostrel/dic_control.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engines/k2j/ostrel/dictionary_bridge.h"
#include "engines/k2j/pipeline/notification.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "engines/common/literal.h"
#include "platform/messages.h"

// Dictionary edits wait here in arrival order until the worker thread takes them one at a time.
// Run pops a unit, Carry applies it through the dictionary bridge and collects the replies, and
// Run then sends those to the window named in the unit. The queue's mutex covers only the queue
// itself; the dictionaries are protected by the two locks that Carry takes.
void CDCQueue::Push(const CDCUnit& unit) {
  std::lock_guard<std::mutex> lock(mutex_);
  units_.push_back(unit);
}

// The empty test and the removal share one lock, so a unit goes to one caller only. On false, the
// caller's unit is left untouched.
bool CDCQueue::Pop(CDCUnit* unit) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (units_.empty()) return false;
  *unit = units_.front();
  units_.pop_front();
  return true;
}

bool CDCQueue::Empty() {
  std::lock_guard<std::mutex> lock(mutex_);
  return units_.empty();
}

void CDCQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  units_.clear();
}

namespace {
void Answer(plat::HWND window, std::uint32_t code, const std::string& text) {
  k2j::SendNotification(window, code, text);
}
}  // namespace

// Messages are looked at only when the queue is empty, so WM_QUIT waits behind queued edits, while
// Stop takes effect before the next unit. Units still queued at that point stay in the queue.
int CDicControl::Run() {
  while (!stop_) {
    CDCUnit unit;
    if (!queue_->Pop(&unit)) {
      // Idle: wait for a message (at most 300 ms), and leave on WM_QUIT.
      plat::WaitMessage(300);
      plat::MSG msg;
      if (plat::PeekMessage(&msg, true)) {
        if (msg.message == plat::WM_QUIT) break;
        plat::DispatchMessage(msg);
      }
      continue;
    }
    // Carry returns its replies by value, so its locks are already released when the first one is
    // sent.
    for (const Reply& r : Carry(unit)) Answer(unit.window, r.code, r.text);
  }
  return 0;
}

namespace {
// The size bound matters when a field has no NUL: the number field's 17 bytes from 1197 end
// exactly where the flag begins, at 1214.
std::string Field(const CDCUnit& unit, std::size_t offset, std::size_t size) {
  const char* p = reinterpret_cast<const char*>(unit.record + offset);
  std::size_t n = 0;
  while (n < size && p[n] != '\0') ++n;
  return std::string(p, n);
}

const std::string& NoSuchRecord() {
  static const std::string text =
      k2j::Ks("Src에 해당하는 Record 중 해당하는 번호의 Record가 없습니다.");
  return text;
}
}  // namespace

std::vector<CDicControl::Reply> CDicControl::Carry(const CDCUnit& unit) {
  const std::string source = Field(unit, CDCUnit::kSourceOffset, 51);
  const std::string number = Field(unit, CDCUnit::kNumberOffset, 17);
  const std::string flag = Field(unit, CDCUnit::kFlagOffset, 17);
  // A default unique_lock owns nothing, so a null lock pointer simply means no locking.
  std::unique_lock<plat::CriticalSection> transLock;
  if (transLock_ != nullptr) transLock = std::unique_lock<plat::CriticalSection>(*transLock_);
  std::unique_lock<plat::CriticalSection> dicLock;
  if (dicLock_ != nullptr) dicLock = std::unique_lock<plat::CriticalSection>(*dicLock_);
  std::vector<Reply> replies;
  switch (unit.type) {
    case 1: {
      // Text that is not a number gives 0, which DeleteCacheWord refuses; the window then gets the
      // error followed by DEL_END.
      const int n = std::atoi(number.c_str());
      const int ok = flag == "1" ? k2j::DeleteCacheWord(manager_, source, n)
                                 : k2j::DeleteRecord(manager_, source, n);
      if (!ok) replies.push_back({k2j::REC_ERROR, NoSuchRecord()});
      replies.push_back({k2j::REC_END, "DEL_END"});
      break;
    }
    case 2: {
      // Flag "1": a word of the analysis caches; otherwise a record of the record file.
      CRecInfoEx rec;
      std::memcpy(&rec, unit.record, sizeof rec);
      const int ok = flag == "1" ? k2j::SaveCacheWord(manager_, source, rec)
                                 : k2j::SaveRecord(manager_, rec);
      if (!ok) replies.push_back({k2j::REC_ERROR, NoSuchRecord()});
      replies.push_back({k2j::REC_END, "SAVE_END"});
      break;
    }
    case 3:
      // The modality cache keeps its records for the session; none is deleted from it.
      replies.push_back({k2j::REC_ERROR, NoSuchRecord()});
      replies.push_back({k2j::REC_END, "DELSUB_END"});
      break;
    case 4: {
      CRecInfoEx rec;
      std::memcpy(&rec, unit.record, sizeof rec);
      // Neither source nor flag is consulted here, because the entry's id comes from the record
      // itself.
      if (!k2j::SaveModalityRecord(manager_, rec))
        replies.push_back({k2j::REC_ERROR, NoSuchRecord()});
      replies.push_back({k2j::REC_END, "SAVE_END"});
      break;
    }
    // An unknown type yields no replies, so its window hears nothing, not even an end code.
    default:
      break;
  }
  return replies;
}
