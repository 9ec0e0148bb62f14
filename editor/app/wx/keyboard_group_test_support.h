// Test support: locking the X keyboard's group, as a layout-switch key would. Kept apart from
// the test files, so that Xlib's macros (None, Status, True, ...) never reach them.
#pragma once

namespace tav::app::wxui {

// Locks the keyboard of the toolkit's display on group `group` (0 the first) and waits until
// the server has done it.
void LockKeyboardGroup(int group);

}  // namespace tav::app::wxui
