// The handle and message types of the window-message layer. Window handles and thread ids
// are positive 32-bit numbers, so texts that print them with "%d" stay true; a window handle
// names the same window in every process of the user.
#pragma once

#include <cstdint>

namespace plat {

using HWND = std::uint32_t;     // 0 is no window
using ThreadId = std::uint32_t; // 0 is no thread
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

enum : std::uint32_t {
  WM_NULL = 0x0000,
  WM_DESTROY = 0x0002,
  WM_SETTEXT = 0x000C,  // lParam: the new title, zero-terminated
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_COPYDATA = 0x004A,
  WM_TIMER = 0x0113,
  WM_USER = 0x0400,
  // Requests of this layer to a window's owner, made by ShowWindow, SetForegroundWindow and
  // SetWindowPlacement from any process. A procedure that has a real window to act on does so
  // and then passes the request to DefWindowProc, which keeps the recorded state.
  WM_SHOWREQUEST = 0xBF00,       // wParam: the show command; answers whether it was visible
  WM_RAISEREQUEST = 0xBF01,      // bring to the front; answers nonzero when done
  WM_PLACEMENTREQUEST = 0xBF02,  // lParam: const WINDOWPLACEMENT*; answers nonzero when done
};

// Flags of SendMessageTimeout.
enum : unsigned {
  SMTO_NORMAL = 0x0000,
  SMTO_BLOCK = 0x0001,
  SMTO_ABORTIFHUNG = 0x0002,
  SMTO_NOTIMEOUTIFNOTHUNG = 0x0008,
};

// Show commands.
enum : int {
  SW_HIDE = 0,
  SW_SHOWNORMAL = 1,
  SW_SHOWMINIMIZED = 2,
  SW_SHOWMAXIMIZED = 3,
  SW_SHOWNOACTIVATE = 4,
  SW_SHOW = 5,
  SW_MINIMIZE = 6,
  SW_SHOWMINNOACTIVE = 7,
  SW_SHOWNA = 8,
  SW_RESTORE = 9,
};

struct POINT {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct RECT {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// A window's state and the rectangle it has when neither minimised nor maximised.
struct WINDOWPLACEMENT {
  std::uint32_t length = 44;
  std::uint32_t flags = 0;
  std::uint32_t showCmd = SW_HIDE;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};
static_assert(sizeof(WINDOWPLACEMENT) == 44);

// The payload of WM_COPYDATA: a code, a byte count and the bytes. The bytes belong to the
// sender and live only for the duration of the send.
struct COPYDATASTRUCT {
  std::uintptr_t dwData = 0;
  std::uint32_t cbData = 0;
  const void* lpData = nullptr;
};

struct MSG {
  HWND hwnd = 0;
  std::uint32_t message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

}  // namespace plat
