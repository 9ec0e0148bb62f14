/*
 * Copies the text into a new string, swapping each two-byte Hangul code for an entry of one table,
 * which is converted when the first Hangul character is met and kept for later calls.
 */
#include "engines/k2j/output/korean_readings.h"

#include "engines/k2j/output/code_tables.h"
#include "engines/k2j/output/ks_to_sjis.h"

#include <array>

namespace {

// The Shift_JIS readings, converted once: jamo names first, then the syllables.
const std::array<std::string, kJamoNameCount + kSyllableCount>& Readings() {
  static const auto readings = [] {
    std::array<std::string, kJamoNameCount + kSyllableCount> r;
    for (int i = 0; i < kJamoNameCount; ++i) r[i] = KsToSjisText(JamoNames[i]);
    for (int i = 0; i < kSyllableCount; ++i) {
      r[kJamoNameCount + i] = KsToSjisText(SyllableReadings[i]);
    }
    return r;
  }();
  return readings;
}

}  // namespace

int ConvertKoreanText(std::string& text) {
  // What follows the first NUL is dropped from the text, since the result replaces it whole.
  const std::string source = text.substr(0, text.find('\0'));
  const auto* s = reinterpret_cast<const unsigned char*>(source.data());
  const std::size_t len = source.size();
  std::string out;
  out.reserve(len * 3);
  int replaced = 0;
  std::size_t i = 0;
  while (i < len) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    if (i + 1 >= len) {  // a lead byte at the very end stays as it was
      out += static_cast<char>(b);
      break;
    }
    const unsigned char t = s[i + 1];
    if (b == 0xA4 && t >= 0xA1 && t <= 0xD3) {
      out += Readings()[t - 0xA1];
      replaced = 1;
    } else if (b >= 0xB0 && b <= 0xC8 && t >= 0xA1 && t <= 0xFE) {
      // Each lead byte covers 94 trail bytes from 0xA1: 0xB1 0xA2 gives 1 * 94 + 1, the entry 95
      // places after the first syllable.
      out += Readings()[kJamoNameCount + (b - 0xB0) * 94 + (t - 0xA1)];
      replaced = 1;
    } else {
      // Other pairs are copied whole, so that their second byte is not taken for a lead byte.
      out.append(source, i, 2);
    }
    i += 2;
  }
  text = std::move(out);
  return replaced;
}
