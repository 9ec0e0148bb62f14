// Private to the platform library: how the thread layer and the timers reach the message
// queues, which message_queues.cpp owns together with the register of live threads.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

namespace plat::detail {

ThreadId PrepareThread();
void AdoptThread(ThreadId id);
void AbandonThread(ThreadId id);
void DestroyThreadWindows();
void EndCurrentThread();
bool WaitForThreadEnd(ThreadId id, int timeoutMs);
bool IsThreadLive(ThreadId id);

// For the timers: posts WM_TIMER (wParam the timer's id) to the window's owner, or to the
// thread when the window is 0, unless one for that timer is still waiting there. False when
// the window or thread is gone.
bool PostTimerMessage(HWND hwnd, ThreadId thread, std::uintptr_t id);
// Takes the timer's waiting WM_TIMER out of the queue.
void RemoveTimerMessages(HWND hwnd, ThreadId thread, std::uintptr_t id);

}  // namespace plat::detail
