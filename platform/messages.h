// Windows and messages inside one process. Every thread has a message queue; a window belongs
// to the thread that made it and its procedure runs only on that thread.
//
// - PostMessage / PostThreadMessage put a message in the owner's queue and return at once.
// - SendMessage to a window of the calling thread calls its procedure directly. To a window of
//   another thread it waits until that thread handles it (in GetMessage, PeekMessage,
//   PumpMessages or any wait of this layer) and returns the procedure's result; while it waits,
//   the calling thread still handles the sends addressed to it, so two threads sending to each
//   other never dead-lock. A send to a window that goes away meanwhile returns 0.
// - Calls that pass window 0 do nothing and return 0 / false: callers that pass no window get no
//   notifications.
// - When a thread ends, its windows are destroyed (each gets WM_DESTROY on that thread), the
//   sends waiting for it return 0 and its queue goes. Thread ids and window handles are never
//   given out twice in a process.
#pragma once

#include <functional>
#include <string_view>

#include "platform/export.h"
#include "platform/window_types.h"

namespace plat {

using WindowProc = std::function<LRESULT(HWND, std::uint32_t, WPARAM, LPARAM)>;

// The calling thread's 32-bit id (assigned on first use, never reused in a process).
PLAT_API ThreadId GetCurrentThreadId();

// Makes a window owned by the calling thread. The class name lets other code find it; a
// window without one is never found.
PLAT_API HWND CreateWindow(WindowProc proc, std::string_view className = {});
// Only the owner thread destroys its windows; WM_DESTROY is sent to the procedure first, while
// the window still exists. Its posted messages go with it and sends waiting for it return 0.
PLAT_API bool DestroyWindow(HWND hwnd);
PLAT_API bool IsWindow(HWND hwnd);
// The oldest window of that class, or 0.
PLAT_API HWND FindWindow(std::string_view className);
PLAT_API ThreadId GetWindowThreadId(HWND hwnd);

PLAT_API LRESULT SendMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam);
PLAT_API bool PostMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam);
PLAT_API bool PostThreadMessage(ThreadId thread, std::uint32_t message, WPARAM wParam,
                                LPARAM lParam);
// Posts WM_QUIT, with the exit code as wParam, to the calling thread's queue, behind what is
// already there.
PLAT_API void PostQuitMessage(int exitCode);

// Sends WM_COPYDATA with the code and bytes; a shorthand for the notifications. lParam points
// to a COPYDATASTRUCT that, like the bytes, lives only during the send.
PLAT_API LRESULT SendCopyData(HWND hwnd, WPARAM wParam, std::uintptr_t code, const void* data,
                              std::uint32_t size);

// Waits for the next posted message of the calling thread, handling sends meanwhile.
// False when that message is WM_QUIT (its wParam is the exit code).
PLAT_API bool GetMessage(MSG* msg);
// Handles pending sends, then takes (or only looks at) the next posted message, if any.
PLAT_API bool PeekMessage(MSG* msg, bool remove);
// Calls the procedure of the message's window; a thread message (window 0) is not dispatched,
// nor a message for a window of another thread.
PLAT_API LRESULT DispatchMessage(const MSG& msg);
// Handles every pending send and dispatches every posted window message now waiting (thread
// messages met on the way are dropped; what the handlers post meanwhile waits for the next
// call). Returns false, leaving it in the queue, when WM_QUIT was reached.
PLAT_API bool PumpMessages();
// Waits up to timeoutMs (negative: forever) until a posted message or a send arrives. Sends
// are handled on the way; posted messages stay in the queue. False when the time ran out.
PLAT_API bool WaitMessage(int timeoutMs);

}  // namespace plat
