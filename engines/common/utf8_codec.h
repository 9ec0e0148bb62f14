// The one UTF-8 encoder and decoder of the engines' models and the table generators, for
// texts held as code points (std::u32string).
#pragma once

#include <string>
#include <string_view>

namespace tav::utf8 {

// Appends the UTF-8 bytes of a code point (one to four bytes; nothing checks that it is a
// Unicode scalar value).
void Append(std::string* out, char32_t cp);
std::string Encode(char32_t cp);
std::string Encode(std::u32string_view text);

// The code points of a UTF-8 text. False at the first malformed sequence (a byte that starts
// no sequence, a sequence cut short by the end, a byte that does not continue one); `out` then
// holds the code points before it.
bool Decode(std::string_view text, std::u32string* out);

}  // namespace tav::utf8
