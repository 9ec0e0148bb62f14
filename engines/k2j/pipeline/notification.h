// Notifications the engine's threads send to a host's windows, and whether the calling thread
// is the one such a notification now waits for.
#pragma once

#include <cstdint>
#include <string>

#include "platform/messages.h"

namespace k2j {

// Sends WM_COPYDATA with the code and bytes to the window (nothing for window 0). While it
// waits for a window of another thread, that thread counts as awaited.
plat::LRESULT SendNotification(plat::HWND window, std::uint32_t code, const void* data,
                               std::uint32_t size);
// The text with its terminating NUL.
plat::LRESULT SendNotification(plat::HWND window, std::uint32_t code, const std::string& text);

// True while the calling thread runs the procedure for another thread's send and another
// thread of the engine waits for it to handle one of its notifications: the calling thread
// may be inside that notification's handler, so it must not wait for the sending thread.
bool HandlingEngineNotification();

}  // namespace k2j
