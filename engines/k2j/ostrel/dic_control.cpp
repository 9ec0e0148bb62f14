// The dictionary-control worker and its queue.
#include "engines/k2j/ostrel/dic_control.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/dict/rec_info.h"
#include "engines/k2j/pipeline/notification.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "engines/common/literal.h"
#include "platform/messages.h"

void CDCQueue::Push(const CDCUnit& unit) {
  std::lock_guard<std::mutex> lock(mutex_);
  units_.push_back(unit);
}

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
    for (const Reply& r : Carry(unit)) Answer(unit.window, r.code, r.text);
  }
  return 0;
}

namespace {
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

int CDicControl::SaveCacheWord(const std::string& source, const std::uint8_t* record) {
  if (manager_ == nullptr || source.empty()) return 0;
  CRecInfoEx rec;
  std::memcpy(&rec, record, sizeof rec);
  CCWord word;
  word.SetRecInfoEx(rec);
  // A particle is named by "0" and the particle.
  if (source[0] == '0') {
    word.SetS(source.substr(1));
    return manager_->pre_josa()->Add(word);
  }
  if (source.size() == 2) return manager_->ugan1()->Add(word);
  if (source.size() <= 30) return manager_->ugan2()->Add(word);
  return 0;
}

std::vector<CDicControl::Reply> CDicControl::Carry(const CDCUnit& unit) {
  const std::string source = Field(unit, CDCUnit::kSourceOffset, 51);
  const std::string number = Field(unit, CDCUnit::kNumberOffset, 17);
  const std::string flag = Field(unit, CDCUnit::kFlagOffset, 17);
  std::unique_lock<plat::CriticalSection> transLock;
  if (transLock_ != nullptr) transLock = std::unique_lock<plat::CriticalSection>(*transLock_);
  std::unique_lock<plat::CriticalSection> dicLock;
  if (dicLock_ != nullptr) dicLock = std::unique_lock<plat::CriticalSection>(*dicLock_);
  trie_record_jis* dic = manager_ != nullptr ? manager_->dictionary() : nullptr;
  std::vector<Reply> replies;
  switch (unit.type) {
    case 1: {
      int ok = 0;
      const int n = std::atoi(number.c_str());
      if (flag == "1") {
        if (n > 0 && manager_ != nullptr) {
          if (!source.empty() && source[0] == '0')
            ok = manager_->pre_josa()->Delete(source.substr(1), n);
          else if (source.size() == 2)
            ok = manager_->ugan1()->Delete(source, n);
          else if (source.size() <= 30)
            ok = manager_->ugan2()->Delete(source, n);
        }
      } else if (dic != nullptr) {
        ok = dic->DeleteRecordsWithSrcAndRecNum(source, n);
      }
      if (!ok) replies.push_back({k2j::REC_ERROR, NoSuchRecord()});
      replies.push_back({k2j::REC_END, "DEL_END"});
      break;
    }
    case 2: {
      // Flag "1": a word of the analysis caches; otherwise a record of the record file.
      int ok = 0;
      if (flag == "1") {
        ok = SaveCacheWord(source, unit.record);
      } else if (dic != nullptr) {
        CRecInfoEx rec;
        std::memcpy(&rec, unit.record, sizeof rec);
        ok = dic->SaveRecDataBundle(&rec);
      }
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
      CCYang entry;
      entry.SetRecInfoExYang(rec);
      int ok = manager_ != nullptr ? manager_->yang_sang()->Add(entry.GetID(), entry) : 0;
      if (!ok) replies.push_back({k2j::REC_ERROR, NoSuchRecord()});
      replies.push_back({k2j::REC_END, "SAVE_END"});
      break;
    }
    default:
      break;
  }
  return replies;
}
