// Reading a whole text file in its code page, and the clipboard's HTML fragment.
#include "editor/document/text_file.h"

#include <algorithm>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/files.h"

namespace tav::doc {
namespace {

// A last byte without its pair (a file cut short) becomes U+FFFD, which no code page of the
// editor holds: it is counted and told as every character that turns into "?" is.
std::u16string DecodeUtf16Le(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  if (bytes.size() % 2 != 0) units.push_back(u'\uFFFD');
  return units;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool StartsWithUtf16Mark(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xFE;
}

// The file's text as UTF-16, its byte-order mark left out.
std::u16string DecodeUnicode(std::string_view bytes, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kUtf16:
      // Two bytes are dropped without a look at them, so the text must start with its mark, as
      // DetectFileEncoding makes sure of; shorter input gives an empty text.
      return DecodeUtf16Le(bytes.substr(bytes.size() < 2 ? bytes.size() : 2));
    case FileEncoding::kUtf8Bom:
      return plat::ToUtf16(bytes.substr(kUtf8Mark.size()), plat::kCpUtf8);
    default:
      return plat::ToUtf16(bytes, plat::kCpUtf8);
  }
}

enum class LineSlot { kSystem, kJapanese, kKorean };

}  // namespace

// The order decides: a mark settles it, plain ASCII needs no conversion and counts as code page,
// and only then is the text tried as UTF-8, where a single broken sequence makes it code page.
// UTF-16 without a mark is not recognised. An empty text counts as ASCII.
FileEncoding DetectFileEncoding(std::string_view bytes) {
  if (StartsWithUtf16Mark(bytes)) return FileEncoding::kUtf16;
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) return FileEncoding::kUtf8Bom;
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return FileEncoding::kCodePage;
  std::size_t broken = 0;
  plat::ToUtf16(bytes, plat::kCpUtf8, &broken);
  return broken == 0 ? FileEncoding::kUtf8 : FileEncoding::kCodePage;
}

// Returns 0 for an empty file as for one that can't be read, and leaves the text untouched; the
// count is already zero by then.
int LoadTextFile(std::string_view path, std::string* text, bool unicode, unsigned codePage,
                 bool perLine, std::size_t* unmapped) {
  if (unmapped) *unmapped = 0;
  std::string bytes;
  if (!plat::ReadWholeFile(path, &bytes) || bytes.empty()) return 0;
  ConvertFileBytes(bytes, text, unicode ? FileEncoding::kUtf16 : FileEncoding::kCodePage,
                   codePage, perLine, unmapped);
  return 1;
}

// Code-page bytes are copied as they are, with codePage and perLine unused. Unicode text is folded
// first, then converted as a whole or, with perLine, line by line to the code page of each line's
// slot. The count adds up the characters the target pages lack.
void ConvertFileBytes(std::string_view bytes, std::string* text, FileEncoding encoding,
                      unsigned codePage, bool perLine, std::size_t* unmapped,
                      UnicodeForms* forms) {
  if (unmapped) *unmapped = 0;
  if (!IsUnicode(encoding)) {
    text->assign(bytes);
    return;
  }
  std::u16string units = DecodeUnicode(bytes, encoding);
  UnicodeForms learned;
  (forms ? *forms : learned).Fold(&units);
  const std::u16string_view lineEnd = encoding == FileEncoding::kUtf16 ? u"\r\n" : u"\n";
  std::size_t missing = 0;
  if (!perLine) {
    *text = plat::FromUtf16(units, codePage, &missing);
    if (unmapped) *unmapped = missing;
    return;
  }
  text->clear();
  LineSlot slot = LineSlot::kSystem;
  bool second = false;
  std::size_t start = 0;
  while (start < units.size()) {
    std::size_t end = units.find(lineEnd, start);
    // The line end stays with its line and so reaches the output; a last line without one runs to
    // the end of the text.
    end = end == std::u16string::npos ? units.size() : end + lineEnd.size();
    const std::u16string_view line(units.data() + start, end - start);
    const unsigned cp = slot == LineSlot::kSystem    ? kSystemCodePage
                        : slot == LineSlot::kJapanese ? plat::kCpShiftJis
                                                      : plat::kCpKorean;
    std::size_t lineMissing = 0;
    *text += plat::FromUtf16(line, cp, &lineMissing);
    missing += lineMissing;
    // Lines come in threes. A first line starting with "*" is followed by Japanese, then Korean;
    // otherwise Korean comes first. The flag second tells the middle line from the last, after
    // which the next line is a first one again.
    switch (slot) {
      case LineSlot::kSystem:
        slot = (!line.empty() && line[0] == u'*') ? LineSlot::kJapanese : LineSlot::kKorean;
        second = false;
        break;
      case LineSlot::kKorean:
        slot = second ? LineSlot::kSystem : LineSlot::kJapanese;
        second = true;
        break;
      case LineSlot::kJapanese:
        slot = second ? LineSlot::kSystem : LineSlot::kKorean;
        second = true;
        break;
    }
    start = end;
  }
  if (unmapped) *unmapped = missing;
}

// Wraps the fragment in the clipboard's HTML header and page. The header's offsets are nine zeros
// at first and are overwritten in place, so filling them in moves nothing that was measured.
std::string BuildHtmlClipboardText(std::string_view fragment) {
  static constexpr std::string_view kHead =
      "Version:0.9\r\nStartHTML:000000000\r\nEndHTML:000000000\r\nStartFragment:000000000\r\n"
      "EndFragment:000000000\r\nSourceURL:mhtml:mid://00000161/\r\n<!DOCTYPE HTML PUBLIC "
      "\"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n\r\n<HTML>\r\n<HEAD>\r\n<STYLE></STYLE>\r\n"
      "</HEAD>\r\n\r\n<BODY>\r\n<!--StartFragment -->\r\n";
  static constexpr std::string_view kTail =
      "\r\n<!--EndFragment -->\r\n</BODY>\r\n</HTML>\r\n";
  std::string text;
  text.reserve(kHead.size() + fragment.size() + kTail.size());
  text += kHead;
  text += fragment;
  text += kTail;
  // Finds the first match, which is in the header and so ahead of any like text in the fragment.
  // The value is padded to nine digits: 1234 becomes 000001234.
  auto put = [&text](std::string_view key, std::size_t value) {
    const std::size_t at = text.find(key);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%09zu", value);
    text.replace(at + key.size(), 9, digits, 9);
  };
  const std::size_t startHtml = text.find("<!DOCTYPE");
  const std::string_view startMark = "<!--StartFragment -->\r\n";
  const std::size_t startFragment = text.find(startMark) + startMark.size();
  // Searched from the end, because the fragment may hold the same marker itself.
  const std::size_t endFragment = text.rfind("<!--EndFragment -->\r\n") - 1;
  put("StartHTML:", startHtml);
  put("EndHTML:", text.size());
  put("StartFragment:", startFragment);
  put("EndFragment:", endFragment);
  return text;
}

// Returns 1 for other formats too, but puts nothing on the clipboard for them.
int CopyHtmlToClipboard(DocumentHost& host, std::string_view fragment, std::string_view format) {
  if (format != "HTML Format") return 1;
  host.PutClipboard(format, BuildHtmlClipboardText(fragment));
  return 1;
}

}  // namespace tav::doc
