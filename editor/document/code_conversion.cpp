// Code-page conversions of the editor's texts for mail and for Unicode files.
#include "editor/document/code_conversion.h"

#include "editor/document/messages.h"
#include "editor/document/string_table.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

namespace tav::doc {
namespace {

// The low byte goes first, so U+25A1 is stored as A1 25.
void AppendUtf16(std::string* out, std::u16string_view units) {
  for (char16_t u : units) {
    out->push_back(static_cast<char>(u & 0xFF));
    out->push_back(static_cast<char>(u >> 8));
  }
}

}  // namespace

int ConvertToUtf8(DocumentHost& host, unsigned codePage, std::string* text) {
  if (text->empty()) return 1;
  // The limit applies to the source bytes, so the result may be longer: a half-width kana is one
  // byte in code page 932 and three in UTF-8.
  if (text->size() > kMaxUtf8Source) {
    host.ShowMessageBox(FormatMessageById(kMsgTextTooLongForUtf8), LoadMessage(kStrAppTitle),
                        plat::MB_OK | plat::MB_ICONINFORMATION, false);
    return 0;
  }
  *text = plat::Convert(*text, codePage, plat::kCpUtf8);
  return 1;
}

std::size_t WriteUnicodeText(unsigned codePage, std::string* out, std::string_view text,
                             const UnicodeForms* forms) {
  const std::size_t before = out->size();
  auto put = [&](std::string_view piece) {
    std::u16string units = plat::ToUtf16(piece, codePage);
    if (forms) forms->Restore(&units);
    AppendUtf16(out, units);
  };
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Testing single bytes is enough: trail bytes in code pages 932 and 949 start above 0x3F, so
    // CR or LF is never half of a character.
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    put(text.substr(start, i - start));
    AppendUtf16(out, u"\r\n");
    // CR LF is skipped as one break, or it would be written as two; the bound check covers a CR
    // that ends the text.
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size()) put(text.substr(start));
  return out->size() - before;
}

std::string FromUnicodeMarked(std::u16string_view text, unsigned codePage) {
  std::size_t unmapped = 0;
  // This first pass tells only how many characters were lost, not where, so a text with losses is
  // converted again character by character.
  std::string whole = plat::FromUtf16(text, codePage, &unmapped);
  if (unmapped == 0) return whole;
  const std::string mark = plat::FromUtf16(u"\u25A1", codePage);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // A character: one unit, or a surrogate pair.
    const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] < 0xDC00 &&
                      text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
    // U+1F600 is the pair D83D DE00; taken together it yields one mark, not two. An unpaired
    // surrogate goes through alone.
    const std::u16string_view character = text.substr(i, pair ? 2 : 1);
    std::size_t missing = 0;
    const std::string bytes = plat::FromUtf16(character, codePage, &missing);
    out += missing == 0 ? bytes : mark;
    i += character.size();
  }
  return out;
}

}  // namespace tav::doc
