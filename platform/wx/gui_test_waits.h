// What the window tests share: waits that let the toolkit work meanwhile (map, size, paint,
// deliver input) and a screenshot of the whole display.
#pragma once

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

#include <chrono>
#include <string>
#include <thread>

namespace plat::gui::test {

// Lets the toolkit work until `done` holds, for at most `ms` milliseconds.
template <class Pred>
bool WaitUntil(Pred done, int ms = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done() && std::chrono::steady_clock::now() < end) {
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// Lets the toolkit handle what is pending for a while.
inline void LetSettle(int ms = 300) { WaitUntil([] { return false; }, ms); }

// The display as it is now, saved as a PNG file.
inline void SaveDisplay(const std::string& file) {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxScreenDC screen;
  const wxSize size = screen.GetSize();
  wxBitmap shot(size);
  wxMemoryDC memory(shot);
  memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
  memory.SelectObject(wxNullBitmap);
  shot.SaveFile(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG);
}

}  // namespace plat::gui::test
