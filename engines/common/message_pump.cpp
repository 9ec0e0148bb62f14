// One step of an engine's message pump.
#include "engines/common/message_pump.h"

#include "platform/messages.h"

namespace tav {

bool PumpOneMessage() {
  plat::MSG msg;
  if (!plat::PeekMessage(&msg, true)) return false;
  if (msg.message == plat::WM_QUIT) {
    plat::PostQuitMessage(static_cast<int>(msg.wParam));
    return true;
  }
  plat::DispatchMessage(msg);
  return true;
}

}  // namespace tav
