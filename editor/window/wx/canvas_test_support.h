// What the window tests and benchmarks share: a view that is never busy, waits that let the
// toolkit work (map, size, paint, deliver input) meanwhile, and a screenshot of a window.
#pragma once

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/window.h>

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

// What a window shows, read back from the screen.
inline wxImage ScreenshotOf(const wxWindow* window) {
  const wxRect r(window->GetScreenPosition(), window->GetClientSize());
  wxBitmap shot(r.width, r.height, 24);
  wxMemoryDC mem(shot);
  wxScreenDC screen;
  mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
  mem.SelectObject(wxNullBitmap);
  return shot.ConvertToImage();
}

}  // namespace tav::win::wxui
