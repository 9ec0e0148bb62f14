// The dictionary-control worker and its queue.
#include "engines/k2j/ostrel/dic_control.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/dict/rec_info.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "engines/k2j/words/literal.h"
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
  plat::SendCopyData(window, 0, code, text.c_str(), static_cast<std::uint32_t>(text.size() + 1));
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
    Carry(unit);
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

void CDicControl::Carry(const CDCUnit& unit) {
  const std::string source = Field(unit, CDCUnit::kSourceOffset, 51);
  const std::string number = Field(unit, CDCUnit::kNumberOffset, 17);
  const std::string flag = Field(unit, CDCUnit::kFlagOffset, 17);
  std::unique_lock<plat::CriticalSection> lock;
  if (dicLock_ != nullptr) lock = std::unique_lock<plat::CriticalSection>(*dicLock_);
  trie_record_jis* dic = manager_ != nullptr ? manager_->dictionary() : nullptr;
  switch (unit.type) {
    case 1: {
      int ok = 0;
      const int n = std::atoi(number.c_str());
      if (flag == "1") {
        if (n > 0) {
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
      if (!ok) Answer(unit.window, k2j::REC_ERROR, NoSuchRecord());
      Answer(unit.window, k2j::REC_END, "DEL_END");
      break;
    }
    case 2: {
      CRecInfoEx rec;
      std::memcpy(&rec, unit.record, sizeof rec);
      // Records for the analysis caches (flag "1") are kept by the cache editor; dictionary
      // records go into the record file.
      if (flag != "1" && dic != nullptr) dic->SaveRecDataBundle(&rec);
      Answer(unit.window, k2j::REC_END, "SAVE_END");
      break;
    }
    case 3:
      // The modality cache keeps its records for the session; none is deleted from it.
      Answer(unit.window, k2j::REC_ERROR, NoSuchRecord());
      Answer(unit.window, k2j::REC_END, "DELSUB_END");
      break;
    case 4: {
      CRecInfoEx rec;
      std::memcpy(&rec, unit.record, sizeof rec);
      CCYang entry;
      entry.SetRecInfoExYang(rec);
      if (manager_ != nullptr) manager_->yang_sang()->Add(entry.GetID(), entry);
      Answer(unit.window, k2j::REC_END, "SAVE_END");
      break;
    }
    default:
      break;
  }
}
