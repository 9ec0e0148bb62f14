// Hangul code conversion of the Korean generation: KS X 1001 codes to the Johab combination
// code (three five-bit jamo fields) and back, the final-consonant class of a syllable, the
// Hangul reading of a hanja.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace j2k {

// Code types of ConvertHangulCode.
inline constexpr int kCodeJohab = 1;
inline constexpr int kCodeKs = 6;

// Johab final-consonant field values.
inline constexpr int kJohabNoFinal = 1;
inline constexpr int kJohabFinalN = 5;
inline constexpr int kJohabFinalL = 9;

// One two-byte code (high byte first) from one code type to the other; 0 when it has none.
std::uint16_t ConvertHangulCode(int from, int to, std::uint16_t code);

// Texts with every KS X 1001 syllable replaced by its Johab code and back. ToJohab drops a
// syllable lead byte followed by a byte that cannot end it; FromJohab leaves a code that names
// no KS X 1001 syllable as it is. Both copy every other byte.
class CJohabConverter {
 public:
  virtual ~CJohabConverter() = default;
  std::string ToJohab(std::string_view ks) const;
  std::string FromJohab(std::string_view johab) const;
};

// The final consonant of a KS X 1001 character (lead << 8 | trail), as the particles that
// alternate by it tell them apart.
enum FinalConsonantClass : int { kNoFinalConsonant = 0, kFinalRieul = 1, kOtherFinalConsonant = 2 };
FinalConsonantClass GetFinalConsonantClass(std::uint16_t ksCode);

// The text with the final consonant of its last two-byte character set to the Johab field
// value `final`. A result that is none of KS X 1001's 2,350 syllables (or a text whose last
// character is no syllable) leaves the text unchanged.
std::string WithLastFinal(std::string_view ks, int final);
// The Johab final field of the last two-byte character, -1 when it is no syllable.
int LastFinal(std::string_view ks);

// Whether a KS X 1001 text holds part starting on one of its characters: the bytes of 가방
// (B0A1 B9E6) hold those of 」 (A1B9) across the two syllables, but not the character.
bool ContainsKsText(std::string_view ks, std::string_view part);

// The Johab code of a hanja's Hangul reading for a Johab hanja code; any other code unchanged.
void HanjaToHangulReading(unsigned char high, unsigned char low, unsigned char& outHigh,
                          unsigned char& outLow);
// The Hangul reading (two KS X 1001 bytes) of a KS X 1001 hanja, "" for anything else.
std::string HanjaReadingKs(std::string_view hanja);

}  // namespace j2k
