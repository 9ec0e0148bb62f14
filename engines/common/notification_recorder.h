// For tests of the engines: a window of the test thread that records every notification an
// engine sends it, and a watchdog that ends a dead-locked test at once, with its name.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/messages.h"

namespace tav::test {

struct Note {
  std::uint32_t code;
  std::string text;
  plat::WPARAM wParam = 0;
};

class Recorder {
 public:
  Recorder() {
    hwnd_ = plat::CreateWindow([this](plat::HWND, std::uint32_t msg, plat::WPARAM wp,
                                      plat::LPARAM lp) -> plat::LRESULT {
      if (msg != plat::WM_COPYDATA) return 0;
      const auto* cds = reinterpret_cast<const plat::COPYDATASTRUCT*>(lp);
      std::string text(static_cast<const char*>(cds->lpData),
                       cds->cbData > 0 ? cds->cbData - 1 : 0);
      notes.push_back({static_cast<std::uint32_t>(cds->dwData), text, wp});
      if (onNote) onNote(notes.back());
      return 1;
    });
  }
  ~Recorder() { plat::DestroyWindow(hwnd_); }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  plat::HWND hwnd() const { return hwnd_; }

  // Handles messages until a note with that code arrives (true) or the time is up.
  bool WaitFor(std::uint32_t code, int timeoutMs = 20000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      for (const Note& n : notes)
        if (n.code == code) return true;
      plat::WaitMessage(50);
      plat::PumpMessages();
    }
    return false;
  }
  std::vector<std::uint32_t> Codes() const {
    std::vector<std::uint32_t> c;
    for (const Note& n : notes) c.push_back(n.code);
    return c;
  }
  int Count(std::uint32_t code) const {
    int k = 0;
    for (const Note& n : notes) k += n.code == code;
    return k;
  }
  // The text of the first note with that code, "<none>" when there is none.
  std::string Text(std::uint32_t code) const {
    for (const Note& n : notes)
      if (n.code == code) return n.text;
    return "<none>";
  }
  // The texts of every note with that code, in order.
  std::vector<std::string> Texts(std::uint32_t code) const {
    std::vector<std::string> t;
    for (const Note& n : notes)
      if (n.code == code) t.push_back(n.text);
    return t;
  }

  std::vector<Note> notes;
  std::function<void(const Note&)> onNote;

 private:
  plat::HWND hwnd_ = 0;
};

// Ends the process when a case has not finished in time: a dead-lock fails at once, with its
// name, instead of at the test driver's time-out.
class Watchdog {
 public:
  explicit Watchdog(const char* what, std::chrono::seconds limit = std::chrono::seconds(180))
      : thread_([this, what, limit] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) {
            std::fprintf(stderr, "dead-lock: %s did not finish\n", what);
            std::abort();
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread thread_;
};

// Handles this thread's messages until the condition holds.
template <typename Pred>
void PumpUntil(Pred done) {
  while (!done()) {
    plat::WaitMessage(20);
    plat::PumpMessages();
  }
}

}  // namespace tav::test
