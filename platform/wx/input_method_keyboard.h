// Carries the process's keyboard language to the desktop's input method (IBus): Korean input
// takes the Hangul engine, Japanese input a Japanese conversion engine, chosen among the
// engines the user has set up for IBus. Without IBus, or without an engine for the language,
// the language is only recorded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat::gui {

// The engine among `engines` (IBus engine names, in the user's order) that types `langId`
// (0x412 or 0x411); empty when none does.
std::string ChooseInputEngine(const std::vector<std::string>& engines, std::uint16_t langId);

// Installs the keyboard-layout hook that switches the IBus engine.
void InstallInputMethodKeyboardHook();

}  // namespace plat::gui
