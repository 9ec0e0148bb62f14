// Reading a whole text file with its code page, and the HTML fragment for the clipboard.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editor/document/document_host.h"

namespace tav::doc {

// The code page that stands for the system's, where a line carries no language of its own.
constexpr unsigned kSystemCodePage = 932;

// Reads a whole file. Without `unicode` the bytes become the text. With it the file is
// UTF-16LE after a two-byte byte-order mark and is converted with `codePage`, or, with
// `perLine`, line by line in the code pages of a bilingual document (a marker line, then two
// texts whose order its first character names). `unmapped` counts the characters the
// conversion could not map. 1 read, 0 failed.
int LoadTextFile(std::string_view path, std::string* text, bool unicode, unsigned codePage,
                 bool perLine, std::size_t* unmapped = nullptr);
// The conversion step of LoadTextFile over bytes already read (the byte-order mark included
// when `unicode` is set).
void ConvertFileBytes(std::string_view bytes, std::string* text, bool unicode, unsigned codePage,
                      bool perLine, std::size_t* unmapped = nullptr);

// The clipboard text of an HTML fragment with its header offsets filled in.
std::string BuildHtmlClipboardText(std::string_view fragment);
// Puts the fragment on the clipboard when the format is "HTML Format"; 1 in every case.
int CopyHtmlToClipboard(DocumentHost& host, std::string_view fragment, std::string_view format);

}  // namespace tav::doc
