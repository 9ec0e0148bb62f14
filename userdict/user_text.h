// What a user dictionary accepts as text: the characters allowed in a word or a translation,
// and texts cut to the bytes a record field holds without splitting a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace soraby {

inline constexpr unsigned kCpJapanese = 932;
inline constexpr unsigned kCpKorean = 949;

// Where the first character that may not be stored starts and ends, in bytes.
struct TextFault {
  std::size_t start = 0;
  std::size_t end = 0;
};

// True when the text may be stored in a user dictionary. Double-byte characters pass unless
// they are in the table of forbidden punctuation and full-width digits; single-byte ones only
// when allowed, and then only ASCII letters and digits. On false, `fault` (when given) tells
// where the offending character lies.
bool IsValidUserText(unsigned codePage, bool singleByteAllowed, std::string_view text,
                     TextFault* fault = nullptr);

// The longest start of the text that fits in `maxBytes` without splitting a double-byte
// character of the code page.
std::string CutToBytes(std::string_view text, std::size_t maxBytes, unsigned codePage);

}  // namespace soraby
