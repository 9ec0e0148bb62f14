// WM_COPYDATA codes by which the engine reports to its caller's window.
#pragma once

#include <cstdint>

namespace k2j {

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

}  // namespace k2j
