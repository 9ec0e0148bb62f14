// What the window tests and benchmarks share: a view that is never busy, and waits that let
// the toolkit work (map, size, paint, deliver input) meanwhile.
#pragma once

#include <wx/app.h>

#include <chrono>
#include <thread>

#include "editor/window/pane_edit.h"

namespace tav::win::wxui {

class IdleView : public EditorView {
 public:
  bool IsTranslating() const override { return false; }
  void StopTranslation() override {}
  void ShowCorrespondence() override {}
  void ChangeTranslation() override {}
  void TranslateSelectedSentences() override {}
  void SyncImeToPane() override {}
};

// Lets the toolkit work until `done` holds, for at most `ms` milliseconds.
template <class Pred>
bool WaitFor(Pred done, int ms = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done() && std::chrono::steady_clock::now() < end) {
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// Lets the toolkit handle what is pending for a while.
inline void Settle(int ms = 300) { WaitFor([] { return false; }, ms); }

}  // namespace tav::win::wxui
