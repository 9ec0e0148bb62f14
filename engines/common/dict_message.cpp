// Messages of the dictionaries, shown through the platform's message box hook.
#include "engines/common/dict_message.h"

#include "engines/common/last_error.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

namespace tav {

void ShowDictMessage(std::string_view utf8Text) {
  RecordFailure(utf8Text);
  const std::string text = plat::Utf8ToKs(utf8Text);
  plat::MessageBox(0, text, {}, plat::MB_OK | plat::MB_ICONERROR, plat::kCpKorean);
}

}  // namespace tav
