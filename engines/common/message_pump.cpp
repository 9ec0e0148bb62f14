// One step of an engine's message pump.
#include "engines/common/message_pump.h"

#include "platform/messages.h"

namespace tav {

void PumpOneMessage() {
  plat::MSG msg;
  if (!plat::PeekMessage(&msg, true)) return;
  if (msg.message == plat::WM_QUIT) {
    plat::PostQuitMessage(static_cast<int>(msg.wParam));
    return;
  }
  plat::DispatchMessage(msg);
}

}  // namespace tav
