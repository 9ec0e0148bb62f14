// Hangul left in a Japanese output text, replaced by katakana readings.
#pragma once

#include <string>

// Replaces every KS X 1001 Hangul syllable and jamo of the text (up to its first NUL) by its
// katakana reading in Shift_JIS; other bytes stay as they are. Any length is handled.
// Returns 1 when at least one Hangul character was replaced, else 0.
int ConvertKoreanText(std::string& text);
