// Hangul syllables taken apart into jamo indices and put together.
#include "tools/j2k_korean_tables/syllables.h"

#include <array>
#include <stdexcept>

#include "engines/common/utf8_codec.h"

namespace gen {

// Maps a precomposed Hangul syllable to its initial, vowel and final indices and back by
// arithmetic on the code point, and builds Johab codes from those indices. Split does no range
// check, so callers test IsSyllable first.
bool IsSyllable(char32_t c) { return c >= kFirstSyllable && c <= kLastSyllable; }

Jamo Split(char32_t syllable) {
  // 588 is 21 vowels times 28 finals: U+D55C is offset 10588, giving initial 18, vowel 0, final 4.
  const int index = static_cast<int>(syllable - kFirstSyllable);
  return {index / 588, index % 588 / 28, index % 28};
}

char32_t Join(const Jamo& j) {
  return kFirstSyllable + static_cast<char32_t>(j.initial * 588 + j.vowel * 28 + j.final);
}

std::u32string FromUtf8(std::string_view s) {
  std::u32string out;
  if (!tav::utf8::Decode(s, &out)) {
    throw std::runtime_error("bad UTF-8 in \"" + std::string(s) + "\"");
  }
  return out;
}

std::string ToUtf8(std::u32string_view text) { return tav::utf8::Encode(text);
}

unsigned JohabOf(char32_t syllable) {
  // Johab's vowel field skips the codes 8, 9, 16, 17, 24 and 25; its final field skips 18.
  static constexpr std::array<unsigned, 21> kVowelCodes = {3,  4,  5,  6,  7,  10, 11,
                                                           12, 13, 14, 15, 18, 19, 20,
                                                           21, 22, 23, 26, 27, 28, 29};
  const Jamo j = Split(syllable);
  // Finals up to 16 move by one, later ones by two: 16 becomes 17 and 17 becomes 19. U+AC00 comes
  // out as 0x8861.
  const unsigned final = static_cast<unsigned>(j.final <= 16 ? j.final + 1 : j.final + 2);
  return 0x8000u | static_cast<unsigned>(j.initial + 2) << 10 |
         kVowelCodes[static_cast<std::size_t>(j.vowel)] << 5 | final;
}

}  // namespace gen
