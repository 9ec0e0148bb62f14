// Editor clipboard formats over the platform clipboard.
#include "editor/window/wx/system_clipboard.h"

#include <cstdint>
#include <cstring>

#include "editor/document/code_conversion.h"
#include "editor/window/edit_clipboard.h"
#include "platform/codepage.h"

namespace tav::win::wxui {

namespace {
// Puts the lowest byte first, so bytes 11 04 with size 2 give 0x0411. Input shorter than size
// leaves the missing high bytes zero. The cast through unsigned char keeps bytes from 0x80 up from
// sign-extending over the others.
std::uint32_t ReadLittle(std::string_view bytes, std::size_t size) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < size && i < bytes.size(); ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return v;
}
std::string Little(std::uint32_t v, std::size_t size) {
  std::string out;
  for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}
}  // namespace

// Resets what Set gathers, so a locale or layout code from an earlier copy cannot colour the next
// one.
bool SystemClipboard::Open() {
  textSet_ = false;
  text_.clear();
  locale_ = kLocaleJapanese;
  code_ = kClipPlain;
  return clipboard_.Open();
}

void SystemClipboard::Close() { clipboard_.Close(); }

// Dropping the flag keeps a later locale or code from publishing the old text again.
bool SystemClipboard::Empty() {
  textSet_ = false;
  return clipboard_.Empty();
}

// Set calls this after each piece, so text, locale and code may come in any order; each call
// rewrites both formats with the current values.
bool SystemClipboard::PutText() {
  // A locale or code that arrives before the text is only remembered, which counts as success.
  if (!textSet_) return true;
  const bool text = clipboard_.SetText(ClipboardTextToUtf8(text_, code_, locale_), plat::kCpUtf8);
  const bool own = clipboard_.SetPrivate(kEditorBytesFormat,
                                         Little(static_cast<std::uint32_t>(locale_), 4) + text_);
  return text && own;
}

bool SystemClipboard::Set(ClipFormat format, std::string_view bytes) {
  switch (format) {
    case ClipFormat::kText:
      textSet_ = true;
      // The text ends at its first NUL: the five bytes "ab\0cd" store two.
      text_.assign(bytes.data(), ::strnlen(bytes.data(), bytes.size()));
      return PutText();
    case ClipFormat::kLocale:
      locale_ = static_cast<int>(ReadLittle(bytes, 4));
      return PutText();
    case ClipFormat::kPrivate:
      // The 16-bit cast keeps the sign: FF FF becomes -1, not 65535.
      code_ = static_cast<std::int16_t>(ReadLittle(bytes, 2));
      return PutText() && clipboard_.SetPrivate(plat::gui::kOurClipFormat, bytes);
    case ClipFormat::kUnicode: {
      std::u16string wide;
      // An odd last byte is ignored, so five bytes give two units.
      for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        wide.push_back(static_cast<char16_t>(ReadLittle(bytes.substr(i, 2), 2)));
      while (!wide.empty() && wide.back() == u'\0') wide.pop_back();
      return clipboard_.SetText(plat::FromUtf16(wide, plat::kCpUtf8), plat::kCpUtf8);
    }
  }
  return false;
}

std::optional<std::string> SystemClipboard::OwnBytes() {
  auto own = clipboard_.GetPrivate(kEditorBytesFormat);
  // Exactly four bytes pass: a locale followed by empty text.
  if (!own || own->size() < 4) return std::nullopt;
  return own;
}

bool SystemClipboard::Has(ClipFormat format) {
  switch (format) {
    case ClipFormat::kPrivate: return clipboard_.HasPrivate(plat::gui::kOurClipFormat);
    default: return clipboard_.HasText() || clipboard_.HasPrivate(kEditorBytesFormat);
  }
}

std::optional<std::string> SystemClipboard::Get(ClipFormat format) {
  switch (format) {
    case ClipFormat::kPrivate: return clipboard_.GetPrivate(plat::gui::kOurClipFormat);
    case ClipFormat::kLocale: {
      if (auto own = OwnBytes()) return own->substr(0, 4);
      // Without the editor's own bytes the locale is Japanese, matching the code page kText
      // converts to.
      return Little(kLocaleJapanese, 4);
    }
    case ClipFormat::kText: {
      // The editor's own copy keeps its exact bytes; text of other programs comes in the
      // Japanese code page, as a Japanese desktop hands plain text to older programs.
      if (auto own = OwnBytes()) return own->substr(4);
      auto utf8 = clipboard_.GetText(plat::kCpUtf8);
      if (!utf8) return std::nullopt;
      return doc::FromUnicodeMarked(plat::ToUtf16(*utf8, plat::kCpUtf8), plat::kCpShiftJis);
    }
    case ClipFormat::kUnicode: {
      auto utf8 = clipboard_.GetText(plat::kCpUtf8);
      if (!utf8) return std::nullopt;
      std::string out;
      // Each UTF-16 unit becomes two bytes, low byte first, with no terminator added.
      for (char16_t c : plat::ToUtf16(*utf8, plat::kCpUtf8)) out += Little(c, 2);
      return out;
    }
  }
  return std::nullopt;
}

}  // namespace tav::win::wxui
