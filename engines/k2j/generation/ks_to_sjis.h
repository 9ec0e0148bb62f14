// KS X 1001 (EUC-KR) to Shift_JIS for the text the translation passes through untranslated:
// symbols, units, hanja, Cyrillic letters. KS X 1001 Hangul syllables are dropped here;
// ConvertKoreanText turns them into katakana readings. Code page 949's extension syllables
// come out in their katakana reading. Every other character comes out: as its Shift_JIS form,
// or as "〓" where Shift_JIS has none (jamo).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Read and write positions of one conversion.
struct KsToSjisConverter {
  std::size_t readPos = 0;
  std::size_t writePos = 0;
  void Reset() { readPos = writePos = 0; }
};

// Output bytes per input byte at most: an extension syllable's two bytes become its reading.
inline constexpr std::size_t kMaxSjisGrowth = 5;

// True for the lead bytes whose characters the symbol and hanja tables convert.
bool IsConvertibleLead(unsigned char byte);

// Writes the Shift_JIS form of one KS X 1001 character at out + writePos (NUL-terminated)
// and advances writePos. When the form does not fit in outSize (terminator included)
// nothing is written. Returns 2, the input bytes consumed.
int KsToSjisChar(KsToSjisConverter& conv, unsigned char lead, unsigned char trail, char* out,
                 std::size_t outSize);

// Converts the NUL-terminated text into out, always NUL-terminated. The output grows to at
// most kMaxSjisGrowth times the input (three times without extension syllables); when outSize
// is smaller the conversion stops before the first character that does not fit. A lead byte at the very end has no character and is dropped.
// Returns the bytes written, without the terminator.
std::size_t KsToSjisText(KsToSjisConverter& conv, const char* in, char* out, std::size_t outSize);

// The same on a text up to its first NUL, into a string of the needed size.
std::string KsToSjisText(std::string_view in);
