// What the main-window tests share: closing a frame and waiting until it is gone.
#pragma once

#include <wx/window.h>

#include <memory>

#include "editor/app/wx/main_frame.h"
#include "editor/window/wx/canvas_test_support.h"

namespace tav::app::wxui {

// Closes the frame as the user would (a save question goes to the test's message-box hook)
// and lets the toolkit work until the frame has been destroyed; false when it stays.
inline bool CloseAndWait(MainFrame* frame, int ms = 10000) {
  auto destroyed = std::make_shared<bool>(false);
  frame->Bind(wxEVT_DESTROY, [frame, destroyed](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == frame) *destroyed = true;
    e.Skip();
  });
  frame->Close();
  return win::wxui::WaitFor([&] { return *destroyed; }, ms);
}

}  // namespace tav::app::wxui
