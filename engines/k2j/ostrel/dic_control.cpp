// The dictionary-control worker and its queue.
#include "engines/k2j/ostrel/dic_control.h"

#include "engines/k2j/pipeline/notify_codes.h"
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

void CDicControl::Carry(const CDCUnit& unit) {
  // TODO(merge): the record and cache edits of the dictionary.
  switch (unit.type) {
    case 1: Answer(unit.window, k2j::REC_END, "DEL_END"); break;
    case 2: Answer(unit.window, k2j::REC_END, "SAVE_END"); break;
    case 3: Answer(unit.window, k2j::REC_END, "DELSUB_END"); break;
    case 4: Answer(unit.window, k2j::REC_END, "SAVE_END"); break;
    default: break;
  }
}
