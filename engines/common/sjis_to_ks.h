// Shift_JIS to KS X 1001: kanji Korean lacks become their traditional form or their Korean
// reading, half-width katakana full-width, Japanese punctuation its Korean equivalent. The IBM
// extension takes the forms of the same characters elsewhere in the code page; a byte that
// begins no character, and a code nothing stands for, become the white square: the result is
// always KS X 1001 and ASCII.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Converts length bytes into out, which must hold 2 * length + 1 bytes; NUL-terminated.
// Returns the bytes written, without the terminator.
std::size_t SjisToKsText(const char* bytes, std::size_t length, char* out);

// The same into a string.
std::string SjisToKsText(std::string_view bytes);
