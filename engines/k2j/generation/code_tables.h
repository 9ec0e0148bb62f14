// The constant tables of the KS X 1001 / Shift_JIS conversion. Their contents are generated
// at build time from the code pages and the hand-written lists in data/.
#pragma once

#include <cstdint>

// One KS X 1001 character (lead << 8 | trail) and the text that replaces it.
struct KsCodeText {
  std::uint16_t code;
  const char* text;
};

// KS X 1001 symbol rows: Shift_JIS codes for leads 0xA1..0xAD, 96 per row, indexed by
// (lead - 0xA1) * 96 + (trail - 0xA0).
inline constexpr int kKsSymbolFirstLead = 0xA1;
inline constexpr int kKsSymbolLastLead = 0xAD;
inline constexpr int kKsSymbolRowSize = 96;
extern const unsigned char KsSymbolTable[(kKsSymbolLastLead - kKsSymbolFirstLead + 1) *
                                         kKsSymbolRowSize][2];

// Hanja rows 0xCA..0xFD: Shift_JIS kanji indexed by (lead - 0xCA) * 94 + (trail - 0xA1).
inline constexpr int kKsHanjaFirstLead = 0xCA;
inline constexpr int kKsHanjaLastLead = 0xFD;
inline constexpr int kKsHanjaCount = (kKsHanjaLastLead - kKsHanjaFirstLead + 1) * 94;
extern const unsigned char KsHanjaTable[kKsHanjaCount][2];

// Symbols written out as Shift_JIS text, sorted by code.
inline constexpr int kKsSymbolTextCount = 199;
extern const KsCodeText KsSymbolTexts[kKsSymbolTextCount];

// Cyrillic letters (row 0xAC) and their Latin look-alikes, in list order (first match wins).
inline constexpr int kCyrillicLookalikeCount = 24;
extern const KsCodeText CyrillicLookalikes[kCyrillicLookalikeCount];

// Names of the 51 jamo 0xA4A1..0xA4D3 in katakana, KS X 1001 code.
inline constexpr int kJamoNameCount = 51;
extern const char* const JamoNames[kJamoNameCount];

// Katakana readings (KS X 1001 code) of all 11,172 Hangul syllables, in Unicode order, and the
// code page 949 code of each: the 2,350 of KS X 1001 and the others of its extension.
inline constexpr int kSyllableCount = 11172;
extern const char* const SyllableReadings[kSyllableCount];
extern const unsigned char SyllableCodes[kSyllableCount][2];
