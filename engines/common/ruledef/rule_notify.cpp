// Notifications of the rule services and the texts they carry.
#include "engines/common/ruledef/rule_notify.h"

#include "engines/common/engine_notify.h"
#include "platform/codepage.h"
#include "platform/messages.h"

namespace ruledef {

// The texts are converted once, on the first call. Their order must follow RuleTextNumber, because
// the number less kTextNotFound is the index: 4 picks the first text, 10 the last.
std::string LoadRuleText(int number) {
  static const std::string kTexts[] = {
      plat::Utf8ToKs("원하는 레코드를 찾을 수 없습니다."),
      plat::Utf8ToKs("레코드를 삭제했습니다."),
      plat::Utf8ToKs("파일을 열 수 없습니다."),
      plat::Utf8ToKs("삭제할 레코드가 파일에 없습니다."),
      plat::Utf8ToKs("레코드를 저장했습니다."),
      plat::Utf8ToKs("레코드를 추가했습니다."),
      plat::Utf8ToKs("파일을 청소 했습니다."),
  };
  if (number < kTextNotFound || number > kTextPacked) return {};
  return kTexts[number - kTextNotFound];
}

void SendText(plat::HWND window, std::uint32_t code, const std::string& text) {
  tav::SendTextNote(window, 0, code, text);
}

void SendRecord(plat::HWND window, std::uint32_t code, const void* record, std::uint32_t size) {
  plat::SendCopyData(window, 0, code, record, size);
}

// An unknown number still sends the code, with an empty text, so the window gets its notification
// either way.
void SendStringMessage(plat::HWND window, std::uint32_t code, int number) {
  SendText(window, code, LoadRuleText(number));
}

}  // namespace ruledef
