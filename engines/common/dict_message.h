// Messages of the dictionaries: Korean texts shown through the platform's message box hook.
#pragma once

#include <string_view>

namespace tav {

// Shows the text (written in UTF-8 here, shown as KS X 1001 bytes, code page 949) in a
// message box with an OK button, and records it as the reason of this thread's failure. Used
// for file-level failures of the dictionaries.
void ShowDictMessage(std::string_view utf8Text);

}  // namespace tav
