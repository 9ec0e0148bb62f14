// Conversions of the editor's code-page texts for mail (UTF-8) and for Unicode files
// (UTF-16LE lines).
#pragma once

#include <string>
#include <string_view>

#include "editor/document/document_host.h"
#include "editor/document/unicode_forms.h"

namespace tav::doc {

constexpr std::size_t kMaxUtf8Source = 4096;

// Replaces the text (bytes of `codePage`) with its UTF-8 form. A text over 4096 bytes is
// refused with message 32885 and left as it was (result 0); otherwise 1.
int ConvertToUtf8(DocumentHost& host, unsigned codePage, std::string* text);

// Appends the text (bytes of `codePage`) to `out` as UTF-16LE. Every line break inside the
// text (CR LF, CR or LF) is written as CR LF, as is a final one; no byte-order mark. Returns
// the number of bytes appended. With `forms`, the Unicode forms of the file the text came from.
std::size_t WriteUnicodeText(unsigned codePage, std::string* out, std::string_view text,
                             const UnicodeForms* forms = nullptr);

// Text of another program (UTF-16) in `codePage`. A character the code page lacks (an emoji,
// say) becomes "□", which both code pages hold and both engines pass on as it is, not "?",
// which would end the sentence it stands in.
std::string FromUnicodeMarked(std::u16string_view text, unsigned codePage);

}  // namespace tav::doc
