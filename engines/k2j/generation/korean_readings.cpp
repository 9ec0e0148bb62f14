// Hangul left in a Japanese output text, replaced by katakana readings.
#include "engines/k2j/generation/korean_readings.h"

#include "engines/k2j/generation/code_tables.h"
#include "engines/k2j/generation/ks_to_sjis.h"

#include <array>
#include <cstdint>
#include <string>

namespace {

// The Shift_JIS readings, converted once: jamo names first, then the syllables.
const std::array<std::string, kJamoNameCount + kSyllableCount>& Readings() {
  static const auto readings = [] {
    std::array<std::string, kJamoNameCount + kSyllableCount> r;
    for (int i = 0; i < kJamoNameCount; ++i) r[i] = KsToSjisText(JamoNames[i]);
    // KS X 1001 has no long-vowel mark: the table writes the full-width hyphen (－), which
    // becomes the katakana ー here.
    static const std::string hyphen = "\x81\x7C", longVowel = "\x81\x5B";
    for (int i = 0; i < kSyllableCount; ++i) {
      std::string reading = KsToSjisText(SyllableReadings[i]);
      for (std::size_t at = 0; at + 1 < reading.size();) {
        if (reading.compare(at, 2, hyphen) == 0) reading.replace(at, 2, longVowel);
        at += static_cast<unsigned char>(reading[at]) >= 0x80 ? 2 : 1;
      }
      r[kJamoNameCount + i] = std::move(reading);
    }
    return r;
  }();
  return readings;
}

// Code page 949 puts its Hangul syllables under leads 0x81..0xC8 with trails 0x41..0xFE.
constexpr unsigned kFirstLead = 0x81, kLastLead = 0xC8, kFirstTrail = 0x41, kLastTrail = 0xFE;
constexpr unsigned kTrails = kLastTrail - kFirstTrail + 1;

// Syllable index + 1 by code, 0 where no syllable is.
const std::array<std::uint16_t, (kLastLead - kFirstLead + 1) * kTrails>& SyllableIndexByCode() {
  static const auto index = [] {
    std::array<std::uint16_t, (kLastLead - kFirstLead + 1) * kTrails> byCode{};
    for (int i = 0; i < kSyllableCount; ++i) {
      const unsigned lead = SyllableCodes[i][0], trail = SyllableCodes[i][1];
      byCode[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)] =
          static_cast<std::uint16_t>(i + 1);
    }
    return byCode;
  }();
  return index;
}

}  // namespace

const std::string* HangulSyllableReading(unsigned char lead, unsigned char trail) {
  if (lead < kFirstLead || lead > kLastLead || trail < kFirstTrail || trail > kLastTrail) {
    return nullptr;
  }
  const std::uint16_t i = SyllableIndexByCode()[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
  return i != 0 ? &Readings()[kJamoNameCount + i - 1] : nullptr;
}

int ConvertKoreanText(std::string& text) {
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
      out += *HangulSyllableReading(b, t);
      replaced = 1;
    } else {
      out.append(source, i, 2);
    }
    i += 2;
  }
  text = std::move(out);
  return replaced;
}
