// Error messages of the word model and the rule runtime.
#include "engines/k2j/words/engine_message.h"

#include "platform/codepage.h"
#include "platform/message_box.h"

namespace k2j {

void ShowEngineMessage(std::string_view text) {
  plat::MessageBox(0, text, std::string_view(), plat::MB_OK, plat::kCpUtf8);
}

}  // namespace k2j
