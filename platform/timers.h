// Timers: WM_TIMER in the owner's queue at an interval. A window's timer goes to the thread
// that owns the window, a thread timer (window 0) to the thread that set it. As with every
// timer of this kind, WM_TIMER is never queued twice for one timer: a thread that is busy
// gets one when it looks again, not a backlog.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/window_types.h"

namespace plat {

// Starts, or restarts with the new interval, the timer `id` of a window of this process;
// WM_TIMER comes with wParam = id. With window 0 a new thread timer of the calling thread is
// made and its id returned. 0 when the window is not one of this process's.
PLAT_API std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, unsigned intervalMs);
// Stops the timer and takes its waiting WM_TIMER out of the queue. False when there was none.
PLAT_API bool KillTimer(HWND hwnd, std::uintptr_t id);

}  // namespace plat
