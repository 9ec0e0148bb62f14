// A toolkit frame behind a window handle: the requests other programs make of the handle
// (ShowWindow, SetForegroundWindow, SetWindowPlacement, SetWindowText) act on the frame, and
// the frame's own moves, sizes and showing are recorded where other programs read them
// (IsWindowVisible, GetWindowPlacement). Titles are UTF-8.
#pragma once

#include <optional>

#include "platform/window_types.h"

class wxTopLevelWindow;

namespace plat::gui {

// Call first in the window procedure of `hwnd`: the answer when the message was one of the
// requests, which has then been carried out on the frame.
std::optional<LRESULT> AnswerFrameRequest(wxTopLevelWindow& frame, HWND hwnd,
                                          std::uint32_t message, WPARAM wParam, LPARAM lParam);

// Records the frame's visibility, state and rectangle for `hwnd` now, and again whenever the
// frame is shown, hidden, moved, sized, minimised or maximised. Call on the window's thread.
void TrackFrameState(wxTopLevelWindow& frame, HWND hwnd);

}  // namespace plat::gui
