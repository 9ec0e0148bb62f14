// WM_COPYDATA codes by which the engine reports to its caller's window (the protocol both
// engines share).
#pragma once

#include "engines/common/engine_notify.h"

namespace k2j {

using enum tav::NotifyCode;
using tav::kStartJobMessage;

}  // namespace k2j
