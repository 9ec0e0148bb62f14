// What the main window's source files share: the toolkit ids of the commands, the messages the
// frame's windows post to themselves, and the mode a mode command selects.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/messages.h"

namespace tav::app::wxui {

// The loop's commands reach the view as this message (wParam the command).
inline constexpr std::uint32_t kLoopMessage = plat::WM_USER + 110;
// A started companion program ended (wParam its process).
inline constexpr std::uint32_t kCompanionExitMessage = plat::WM_USER + 111;

// The menus' items carry small ids that stand for the commands.
inline constexpr int kMenuIdBase = 20000;

// The commands known to the menus, in the order of their ids.
std::vector<int>& MenuCommands();
// The toolkit id of a command (a command met for the first time gets the next id).
int MenuIdOfCommand(int command);
// The translation mode a mode command selects.
int ModeOfCommand(int command);

}  // namespace tav::app::wxui
