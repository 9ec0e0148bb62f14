// Hangul syllables taken apart into jamo indices and put together.
#include "tools/j2k_korean_tables/syllables.h"

#include <array>
#include <stdexcept>

namespace gen {

bool IsSyllable(char32_t c) { return c >= kFirstSyllable && c <= kLastSyllable; }

Jamo Split(char32_t syllable) {
  const int index = static_cast<int>(syllable - kFirstSyllable);
  return {index / 588, index % 588 / 28, index % 28};
}

char32_t Join(const Jamo& j) {
  return kFirstSyllable + static_cast<char32_t>(j.initial * 588 + j.vowel * 28 + j.final);
}

std::u32string FromUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    if (i + static_cast<std::size_t>(extra) >= s.size() + (extra ? 0 : 1)) {
      throw std::runtime_error("bad UTF-8 in \"" + std::string(s) + "\"");
    }
    for (int k = 1; k <= extra; ++k) c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += c;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

unsigned JohabOf(char32_t syllable) {
  // Johab's vowel field skips the codes 8, 9, 16, 17, 24 and 25; its final field skips 18.
  static constexpr std::array<unsigned, 21> kVowelCodes = {3,  4,  5,  6,  7,  10, 11,
                                                           12, 13, 14, 15, 18, 19, 20,
                                                           21, 22, 23, 26, 27, 28, 29};
  const Jamo j = Split(syllable);
  const unsigned final = static_cast<unsigned>(j.final <= 16 ? j.final + 1 : j.final + 2);
  return 0x8000u | static_cast<unsigned>(j.initial + 2) << 10 |
         kVowelCodes[static_cast<std::size_t>(j.vowel)] << 5 | final;
}

}  // namespace gen
