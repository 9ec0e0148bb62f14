// Hangul syllables as Unicode code points: taking them apart into jamo indices and putting
// them together, for the table generator's conjugation and code tables.
#pragma once

#include <string>
#include <string_view>

namespace gen {

inline constexpr char32_t kFirstSyllable = 0xAC00;
inline constexpr char32_t kLastSyllable = 0xD7A3;

// Vowel indices (medial jamo in Unicode order) and final-consonant indices the rules name.
enum Vowel : int {
  kA = 0, kAe = 1, kYa = 2, kEo = 4, kE = 5, kYeo = 6, kO = 8, kWa = 9, kOe = 11,
  kU = 13, kWo = 14, kWi = 16, kEu = 18, kUi = 19, kI = 20, kYae = 3
};
enum Final : int {
  kNoFinal = 0, kFinalN = 4, kFinalD = 7, kFinalL = 8, kFinalLM = 10, kFinalM = 16,
  kFinalB = 17, kFinalS = 19, kFinalSS = 20, kFinalH = 27
};

struct Jamo {
  int initial = 0, vowel = 0, final = 0;
};

bool IsSyllable(char32_t c);
Jamo Split(char32_t syllable);
char32_t Join(const Jamo& j);

std::u32string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::u32string_view text);

// The Johab code (initial, vowel and final fields of five bits, bit 15 set) of a syllable.
unsigned JohabOf(char32_t syllable);

}  // namespace gen
