// Shift_JIS text of punctuation and symbol tokens, and single characters of words without an
// entry, rewritten into KS X 1001; and the guess of a buffer's character code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Converts count bytes of source into destination, which must hold 2 * count + 1 bytes, and
// writes a terminating zero. A source that begins with ？ ！ ／ “ ” ％ or 〒 becomes that
// character's replacement alone ("?", "!", "/", " \"", "\"", "%", "(우)"); otherwise every
// character becomes its KS X 1001 form (、 and 。 become ", " and ". "). Returns the bytes
// written, without the terminator.
std::size_t ConvertJapaneseSymbols(const char* source, std::size_t count, char* destination);

// The same into a string.
std::string ConvertJapaneseSymbols(std::string_view source);

// Every character of a Shift_JIS text in KS X 1001 (the overrides, then the shared table),
// without the replacements of leading symbols: ASCII stays, a byte that begins no character
// becomes the white square. destination holds 2 * count + 1 bytes.
std::size_t JapaneseToKsText(const char* source, std::size_t count, char* destination);
std::string JapaneseToKsText(std::string_view source);

// 0 no double-byte text, 1 EUC-JP, 2 Shift_JIS, 3 JIS ESC $ B, 4 JIS ESC $ @, 5 ESC K,
// 6 KS X 1001, for the first length bytes.
int DetectJapaneseTextCode(const unsigned char* bytes, std::size_t length);
