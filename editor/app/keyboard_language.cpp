// Switching the keyboard's input language to follow the caret's text.
#include "editor/app/keyboard_language.h"

#include "editor/document/sentence_store.h"
#include "platform/keyboard_layout.h"
#include "platform/messages.h"

namespace tav::app {

void KeyboardLanguage::Sync(int caretSide, plat::HWND view) {
  // Without an input-method object of our own the request is made every time, on either side:
  // the user may have switched the keyboard by hand since.
  if (caretSide == doc::kKindKorean) {
    plat::SendMessage(view, plat::WM_INPUTLANGCHANGEREQUEST, 0, plat::kLangKorean);
    plat::SetImeConversionMode(plat::IME_CMODE_NATIVE);
  } else {
    plat::SendMessage(view, plat::WM_INPUTLANGCHANGEREQUEST, 0, plat::kLangJapanese);
  }
  lastSide_ = caretSide;
}

}  // namespace tav::app
