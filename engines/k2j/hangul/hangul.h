// Hangul codes and jamo operations.
//
// Korean text is KS X 1001 bytes: a syllable is two bytes, lead 0xB0-0xC8 and trail
// 0xA1-0xFE. To look inside a syllable the character is turned into its 16-bit Johab code,
// whose three 5-bit fields are the initial consonant (bits 10-14), the medial vowel
// (bits 5-9) and the final consonant (bits 0-4). Parts are numbered 1 initial, 2 medial,
// 3 final; positions are byte offsets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace k2j {

// Johab values of the parts used by the callers.
enum : int {
  kInitialFill = 1,
  kMedialFill = 2,
  kFinalFill = 1,
  kFinalRieul = 9,  // ㄹ
  kFinalSsangSiot = 22,  // ㅆ, the final of a past tense syllable (었, 했, 됐)
};

// The KS X 1001 code (lead byte high) of a character to its Johab code; 0 when none.
std::uint16_t KsToJohab(std::uint16_t ks);
// The reverse; 0 when KS X 1001 has no such character.
std::uint16_t JohabToKs(std::uint16_t johab);

// 1 when the text's first two bytes are a Hangul syllable.
int IsHangulSyllable(std::string_view text);
// 1 when no byte pair at an even offset is a Hangul syllable.
int HasNoHangulSyllable(std::string_view text);

// The 5-bit field `part` (1-3) of the character at `pos`; 0 when there is none. Inline: the
// analysis asks for jamo of syllables hundreds of times per word.
inline int GetJamoCode(std::string_view text, int pos, int part);
// Replaces part `part` of the syllable at `pos` with the jamo of `source` at `sourcePos`
// (a source beginning with a blank clears the part). 1 when the text was changed.
int SetJamo(std::string& text, int pos, std::string_view source, int part, int sourcePos);
// Compares part `part` of the character at posA in a with b: with posB 0 and b longer than
// one character, b is a set and the result is the matching member's offset + 1; otherwise
// 1 or 0 for the character at posB.
int MatchJamo(std::string_view a, std::string_view b, int part, int posA, int posB);

// The table of the 2,350 syllables (generated at build time), entry i for lead
// 0xB0 + i / 94 and trail 0xA1 + i % 94.
extern const std::uint16_t HangulJohabTable[2350];

// The Johab code of the character at `pos` when it is a Hangul character, else 0.
[[gnu::always_inline]] inline std::uint32_t JohabAt(std::string_view text, int pos) {
  if (pos < 0 || static_cast<std::size_t>(pos) + 2 > text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[static_cast<std::size_t>(pos)]);
  if (lead < 0xA1) return 0;
  const auto trail = static_cast<unsigned char>(text[static_cast<std::size_t>(pos) + 1]);
  // A syllable straight from the table (the analysis asks for little else).
  const std::uint16_t j =
      lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE
          ? HangulJohabTable[(lead - 0xB0) * 94 + trail - 0xA1]
          : KsToJohab(static_cast<std::uint16_t>(lead << 8 | trail));
  return (j & 0x8000) != 0 ? j : 0;
}

// Part `part` of a Johab code: 1 the initial, 2 the vowel, 3 the final; 0 for any other part.
inline int JamoPart(std::uint32_t johab, int part) {
  switch (part) {
    case 1: return static_cast<int>((johab >> 10) & 0x1F);
    case 2: return static_cast<int>((johab >> 5) & 0x1F);
    case 3: return static_cast<int>(johab & 0x1F);
    default: return 0;
  }
}

inline int GetJamoCode(std::string_view text, int pos, int part) {
  return JamoPart(JohabAt(text, pos), part);
}

}  // namespace k2j
