// UTF-8 helpers of the table generator.
#pragma once

#include <string>
#include <string_view>

namespace gen {

std::string EncodeUtf8(char32_t cp);
// The code points of a UTF-8 text; throws std::runtime_error on malformed input.
std::u32string DecodeUtf8(std::string_view text);
// The single code point of a one-character UTF-8 text, or 0 when it is not one character.
char32_t SingleCodePoint(std::string_view text);
// "U+XXXX" (at least four hex digits) as a code point; 0 when malformed.
char32_t ParseCodePoint(std::string_view text);

}  // namespace gen
