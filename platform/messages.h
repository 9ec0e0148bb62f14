// Windows and messages, within a process and between the processes of the user. Every thread
// has a message queue; a window belongs to the thread that made it and its procedure runs only
// on that thread. A window handle names the same window in every process of the user, so it
// can be passed on a command line or in a message's text.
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
// - To a window of another process, posts and sends travel over a socket and are handled by
//   the owner thread like local ones; the result of a send comes back, and while a thread
//   waits for it, the sends addressed to that thread are still handled (so the other side may
//   answer with a send of its own before it returns). A send to a process that has died, or
//   dies meanwhile, returns 0 at once. WM_COPYDATA, WM_SETTEXT and WM_PLACEMENTREQUEST carry
//   their data across; other messages carry wParam and lParam as numbers, and the messages
//   with data cannot be posted across.
// - Windows with a class name or a title are listed where every process finds them
//   (FindWindow), hidden ones included, with their title, visibility and placement.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/window_types.h"

namespace plat {

using WindowProc = std::function<LRESULT(HWND, std::uint32_t, WPARAM, LPARAM)>;

// The calling thread's 32-bit id (assigned on first use, never reused in a process).
PLAT_API ThreadId GetCurrentThreadId();

// Makes a window owned by the calling thread, hidden. The class name and the title let other
// code, in any process, find it; a window without either is never found. 0 when no handle is
// left.
PLAT_API HWND CreateWindow(WindowProc proc, std::string_view className = {},
                           std::string_view title = {});
// Only the owner thread destroys its windows; WM_DESTROY is sent to the procedure first, while
// the window still exists. Its posted messages go with it and sends waiting for it return 0.
PLAT_API bool DestroyWindow(HWND hwnd);
// Whether the window exists, in this process or another. Answered from the directory of
// windows and the owner's liveness; an owner that does not answer within a second is asked
// no longer, so a stopped process cannot hold the caller.
PLAT_API bool IsWindow(HWND hwnd);
// The process that owns the window, or 0 when there is no such window.
PLAT_API pid_t GetWindowProcessId(HWND hwnd);
// A window of that class and title (an empty one matches any; both empty find nothing): the
// oldest of this process, else the oldest of the other processes. 0 when none.
PLAT_API HWND FindWindow(std::string_view className, std::string_view title = {});
// The owner thread of a window of this process; 0 for others.
PLAT_API ThreadId GetWindowThreadId(HWND hwnd);

// The recorded state of a listed window or of any window of this process.
PLAT_API bool IsWindowVisible(HWND hwnd);
PLAT_API bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
PLAT_API std::string GetWindowText(HWND hwnd);
PLAT_API bool GetWindowState(HWND hwnd, WINDOWPLACEMENT* placement, bool* visible,
                             std::string* title);

// Requests answered by the window's owner (see WM_SHOWREQUEST): ShowWindow returns whether
// the window was visible before; the others whether the owner did it. They wait while the
// owner's process responds (as SendMessageTimeout with SMTO_ABORTIFHUNG and
// SMTO_NOTIMEOUTIFNOTHUNG does): another program stopped or hung does not hang the caller.
PLAT_API bool ShowWindow(HWND hwnd, int showCommand);
PLAT_API bool SetForegroundWindow(HWND hwnd);
PLAT_API bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement);
PLAT_API bool SetWindowText(HWND hwnd, std::string_view title);
// What a procedure does with what it does not handle itself: keeps the state of the requests
// above and destroys the window on WM_CLOSE.
PLAT_API LRESULT DefWindowProc(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam);

PLAT_API LRESULT SendMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam);
// A send that gives up: after timeoutMs, or, with SMTO_ABORTIFHUNG, as soon as the owner's
// process stops responding (it does not answer a probe within a second: stopped, or hung as
// a whole); with SMTO_NOTIMEOUTIFNOTHUNG too, only then. Nonzero when the owner answered
// (its result in *result, which may be null), 0 when it did not or the window is gone.
// A send to a thread of this process not yet taken when the time runs out is withdrawn; one
// already being handled goes on, so lParam must stay valid until the owner returns from it.
// Requests to other programs use this, so that a peer stopped in a debugger or hung cannot
// hang the caller.
PLAT_API LRESULT SendMessageTimeout(HWND hwnd, std::uint32_t message, WPARAM wParam,
                                    LPARAM lParam, unsigned flags, unsigned timeoutMs,
                                    LRESULT* result);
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

// True while the calling thread runs a procedure for a message sent from another thread or
// process (the sender is waiting for it to return).
PLAT_API bool InSendMessage();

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

// A descriptor that becomes readable whenever a message or a send arrives for the calling
// thread, for a toolkit's event loop to watch: when it is, read its 8-byte counter and call
// PumpMessages. Made on the first call, owned by the queue; -1 once the thread has ended.
PLAT_API int GetQueueWakeFd();

}  // namespace plat
