// Text dropped on the editor from another program: converted to the code page of the caret's
// text with its line breaks as single line feeds and half-width katakana made full-width, then
// put in place of the selection as text from another program is pasted: within the sentence
// when it holds one sentence at most, as sentences of their own when it holds more.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/window/nedit2.h"

namespace tav::win {

// The bytes a dropped UTF-8 text becomes in a text of `kind`; nullopt when it holds a
// character that text's code page cannot hold, or nothing at all.
std::optional<std::string> DroppedTextBytes(std::string_view utf8, int kind);

// Drops the text on the editor. A text that cannot be taken is refused with a beep and a
// status message, and nothing changes: false then.
bool DropText(NEdit2& editor, std::string_view utf8);

}  // namespace tav::win
