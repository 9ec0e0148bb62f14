// The keyboard's lock lights that the toolkit does not report: the Kana lock of Japanese
// keyboards.
#pragma once

namespace plat::gui {

// Whether the keyboard's "Kana" indicator is lit (on X11: the XKB indicator of that name, lit
// while the kana group is locked). False when the keymap has no such indicator, as most
// keymaps but the Japanese one with a Kana lock key, or when the display is not X11.
bool KanaLockOn();

}  // namespace plat::gui
