// The input-method edit's keyboard language, conversions and paste.
#include "editor/window/ime_edit.h"

#include "platform/codepage.h"
#include "platform/keyboard_layout.h"

namespace tav::win {

// Converts input-method and clipboard text to the edit's code page and switches the keyboard to
// its language. SetCodePage decides both, so it has to come before them. Paste and SwallowChar
// work as a pair through skipChar_.
std::string CImeEdit::ConvertCommitted(std::u16string_view text) const {
  return plat::FromUtf16(text, CodePage());
}

std::uint16_t CImeEdit::KeyboardLanguage() const {
  return korean_ ? plat::kLangKorean : plat::kLangJapanese;
}

void CImeEdit::SwitchKeyboard() const {
  plat::ActivateKeyboardLayout(KeyboardLanguage());
  if (korean_) plat::SetImeConversionMode(plat::IME_CMODE_NATIVE);
}

std::string CImeEdit::Paste(Clipboard& clipboard) {
  // Set before the clipboard is opened, because the Ctrl+V character follows even when nothing can
  // be pasted.
  skipChar_ = true;
  if (!clipboard.Open()) return {};
  std::string out;
  if (clipboard.Has(ClipFormat::kPrivate)) {
    out = clipboard.Get(ClipFormat::kText).value_or("");
    // Cuts the text at its first NUL.
    out.resize(std::char_traits<char>::length(out.c_str()));
  } else if (auto utf16 = clipboard.Get(ClipFormat::kUnicode)) {
    std::u16string wide;
    // Bytes are joined low byte first: 0x00 0xAC becomes U+AC00. An odd last byte is dropped.
    for (std::size_t i = 0; i + 1 < utf16->size(); i += 2)
      wide.push_back(static_cast<char16_t>(static_cast<unsigned char>((*utf16)[i]) |
                                           (static_cast<unsigned char>((*utf16)[i + 1]) << 8)));
    while (!wide.empty() && wide.back() == u'\0') wide.pop_back();
    out = plat::FromUtf16(wide, CodePage());
  }
  clipboard.Close();
  return out;
}

bool CImeEdit::SwallowChar() {
  const bool skip = skipChar_;
  // The flag is used up here, so one paste swallows one character.
  skipChar_ = false;
  return skip;
}

}  // namespace tav::win
