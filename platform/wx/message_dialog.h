// The message-box hook of a program with windows: every message box of the engines, the
// platform and the program appears as a modal dialog with its caption, buttons and icon.
// Boxes asked for on another thread, or before the toolkit runs, keep the default hook's
// behaviour (standard error, the default button).
#pragma once

#include "platform/message_box.h"

namespace plat::gui {

// Shows one box as a dialog on the GUI thread and returns the button chosen.
int ShowMessageDialog(const MessageBoxRequest& request);

// Sets ShowMessageDialog as the process's message-box hook; returns the previous hook.
MessageBoxHook InstallMessageDialogHook();

}  // namespace plat::gui
