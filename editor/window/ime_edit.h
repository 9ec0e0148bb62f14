// The one-line edit that takes Korean or Japanese input whatever the desktop's language: its
// language and font, the keyboard language its focus switches to, the conversion of committed
// input-method text, and its Ctrl+V paste, which takes the editor's own copies byte for byte and
// other programs' Unicode text converted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/window/clipboard.h"

namespace tav::win {

class CImeEdit {
 public:
  static constexpr int kCharSetJapanese = 128;
  static constexpr int kCharSetKorean = 129;

  // 949 makes the edit Korean (Korean font), any other value Japanese.
  void SetCodePage(unsigned codePage) { korean_ = codePage == 949; }
  bool IsKorean() const { return korean_; }
  unsigned CodePage() const { return korean_ ? 949u : 932u; }
  int CharSet() const { return korean_ ? kCharSetKorean : kCharSetJapanese; }

  // The keyboard language the edit types in (0x412 Korean, 0x411 Japanese).
  std::uint16_t KeyboardLanguage() const;
  // What the edit's focus does: the keyboard is switched to the edit's language, Korean in its
  // native (Hangul) conversion mode. Asked for every time, since the user may have switched
  // the keyboard by hand since.
  void SwitchKeyboard() const;

  // Committed input-method text in the edit's code page.
  std::string ConvertCommitted(std::u16string_view text) const;
  // The bytes Ctrl+V inserts (nothing when the clipboard cannot be opened or holds no text).
  // The Ctrl+V character that follows is swallowed.
  std::string Paste(Clipboard& clipboard);
  // True when a typed character is to be swallowed.
  bool SwallowChar();

 private:
  bool korean_ = false;
  bool skipChar_ = false;
};

}  // namespace tav::win
