// Reading a whole text file with its code page, and the HTML fragment for the clipboard.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editor/document/document_host.h"
#include "editor/document/unicode_forms.h"

namespace tav::doc {

// The code page that stands for the system's, where a line carries no language of its own.
constexpr unsigned kSystemCodePage = 932;

// How a file's bytes hold its text.
enum class FileEncoding {
  kCodePage,  // the editor's code pages, taken as they stand
  kUtf16,     // UTF-16LE after the byte-order mark FF FE
  kUtf8,      // UTF-8 without a byte-order mark: valid UTF-8 holding a byte above 0x7F
  kUtf8Bom,   // UTF-8 after the byte-order mark EF BB BF
};

// The encoding of a file's bytes: a byte-order mark names it; otherwise bytes that are valid
// UTF-8 and not all ASCII are UTF-8 (the editor's code pages seldom form valid UTF-8 over a
// whole text); anything else is code-page bytes.
FileEncoding DetectFileEncoding(std::string_view bytes);
// True for the encodings whose text is converted into the code pages when a file is read.
inline bool IsUnicode(FileEncoding e) { return e != FileEncoding::kCodePage; }

// Reads a whole file. Without `unicode` the bytes become the text. With it the file is
// UTF-16LE after a two-byte byte-order mark and is converted with `codePage`, or, with
// `perLine`, line by line in the code pages of a bilingual document (a marker line, then two
// texts whose order its first character names). `unmapped` counts the characters the
// conversion could not map. 1 read, 0 failed.
int LoadTextFile(std::string_view path, std::string* text, bool unicode, unsigned codePage,
                 bool perLine, std::size_t* unmapped = nullptr);
// The conversion step of LoadTextFile over bytes already read, byte-order mark included. Code-
// page bytes become the text as they are; Unicode ones are converted as above, a UTF-8
// bilingual document's lines ending at each LF (a UTF-16 one's at each CR LF). Characters of
// two Unicode forms are folded first; `forms` learns which forms the file used.
void ConvertFileBytes(std::string_view bytes, std::string* text, FileEncoding encoding,
                      unsigned codePage, bool perLine, std::size_t* unmapped = nullptr,
                      UnicodeForms* forms = nullptr);

// The clipboard text of an HTML fragment with its header offsets filled in.
std::string BuildHtmlClipboardText(std::string_view fragment);
// Puts the fragment on the clipboard when the format is "HTML Format"; 1 in every case.
int CopyHtmlToClipboard(DocumentHost& host, std::string_view fragment, std::string_view format);

}  // namespace tav::doc
