// Notifications the engine's threads send to a host's windows, and whether the calling thread
// is the one such a notification now waits for (the sending shared with the other engine).
#pragma once

#include <cstdint>
#include <string>

#include "engines/common/engine_notify.h"

namespace k2j {

inline plat::LRESULT SendNotification(plat::HWND window, std::uint32_t code, const void* data,
                                      std::uint32_t size) {
  return tav::SendNote(window, 0, code, data, size);
}
inline plat::LRESULT SendNotification(plat::HWND window, std::uint32_t code,
                                      const std::string& text) {
  return tav::SendTextNote(window, 0, code, text);
}
using tav::HandlingEngineNotification;

}  // namespace k2j
