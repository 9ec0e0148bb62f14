// The notifications an engine sends its caller's window: WM_COPYDATA whose dwData is a code
// and whose data is a zero-terminated text. Both engines speak the same codes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_types.h"

namespace tav {

enum NotifyCode : std::uint32_t {
  TRN_LINE1 = 1034,
  TRN_LINE2 = 1035,
  TRN_LINE3 = 1036,
  TRN_LINE4 = 1037,
  TRN_START = 1124,
  TRN_END = 1125,
  TRN_PROGRESS = 1126,
  TRN_SENTENCE = 1127,
  TRN_STOPPED = 1128,
  TRN_SOURCE = 1134,
  TRN_TOKENS = 1144,
  TRN_TOKEN_DONE = 1145,
  TRN_POSMAP = 1146,
  REC_DATA = 1174,
  RECSUB_DATA = 1175,
  REC_ERROR = 1176,
  REC_INVALID = 1177,
  REC_END = 1179,
};

// The thread message that starts a job (the same number as TRN_START).
inline constexpr std::uint32_t kStartJobMessage = 1124;

// Sends WM_COPYDATA with the code and bytes to the window and waits until it is handled;
// nothing for window 0. While it waits for a window of another thread, that thread counts as
// awaited.
plat::LRESULT SendNote(plat::HWND window, plat::WPARAM wParam, std::uint32_t code,
                       const void* data, std::uint32_t size);
// The text with its terminating NUL.
plat::LRESULT SendTextNote(plat::HWND window, plat::WPARAM wParam, std::uint32_t code,
                           const std::string& text);

// True while the calling thread runs the procedure for another thread's send and a thread of
// this engine waits for it to handle one of its notifications: the calling thread may be
// inside that notification's handler, so it must not wait for the sending thread.
bool HandlingEngineNotification();

}  // namespace tav
