// The handle and message types of the window-message layer. Window handles and thread ids
// are 32-bit numbers, so texts that print them with "%d" stay true.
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
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_COPYDATA = 0x004A,
  WM_TIMER = 0x0113,
  WM_USER = 0x0400,
};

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
