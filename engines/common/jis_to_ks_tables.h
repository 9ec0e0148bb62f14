// The constant tables of the Shift_JIS to KS X 1001 conversion. Their contents are generated
// at build time from the code pages, Debian's Unicode data and the hand-written lists in data/.
#pragma once

// KS X 1001 forms (two bytes) of the JIS X 0208 characters, indexed by (row - 1) * 94 +
// (cell - 1), and of the half-width katakana 0xA1..0xDF.
inline constexpr int kJisRowCount = 94;
extern const unsigned char JisToKsTable[kJisRowCount * 94][2];
inline constexpr int kHalfWidthKanaCount = 0xDF - 0xA1 + 1;
extern const unsigned char HalfWidthKanaToKs[kHalfWidthKanaCount][2];
