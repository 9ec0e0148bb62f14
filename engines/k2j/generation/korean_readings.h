// Hangul left in a Japanese output text, replaced by katakana readings.
#pragma once

#include <cstddef>
#include <string>

// Replaces every KS X 1001 Hangul syllable and jamo of the text (up to its first NUL) by its
// katakana reading in Shift_JIS; other bytes stay as they are (the text may hold Shift_JIS
// already, whose codes overlap those of code page 949's extension syllables: KsToSjisText
// reads those). Any length is handled. Returns 1 when at least one Hangul character was
// replaced, else 0.
int ConvertKoreanText(std::string& text);

// The katakana reading (Shift_JIS) of a Hangul syllable of code page 949; null for any other
// two bytes. No reading is longer than kMaxSyllableReadingBytes.
inline constexpr std::size_t kMaxSyllableReadingBytes = 10;
const std::string* HangulSyllableReading(unsigned char lead, unsigned char trail);
