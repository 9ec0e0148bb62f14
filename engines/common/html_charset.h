// Rewriting the charset declarations of an HTML text.
#pragma once

#include <string>

// Replaces every charset declaration inside a tag by "charset=ks_c_5601-1987" (flag nonzero)
// or "charset=x-sjis" (flag 0). Returns 1, leaving the rest of the text as it is, at the
// first declaration of a "UTF-" charset; else 0.
int ChangeCharSet(std::string& text, int flag);

// The character code of an HTML page (a TextCode), its charset declarations rewritten as
// ChangeCharSet does for an EUC-KR page. A page that is valid UTF-8 with at least one
// multi-byte sequence, or an EUC-KR page that declares a UTF charset, is kTextCodeUtf and
// stays as it is.
int DetectHtmlCode(std::string& text, int flag);

// True when the bytes are valid UTF-8 (shortest forms, no surrogates) and hold at least one
// multi-byte sequence.
bool IsMultiByteUtf8(const std::string& bytes);
