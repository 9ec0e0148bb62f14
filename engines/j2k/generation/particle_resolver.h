// Particle alternation: the notations that carry both shapes of a Korean particle or copula
// ending ("(이)가", "(을)를", "(이었)였" ...) resolved by the sound before them: a Hangul
// syllable by its final consonant, a hanja by its reading's, a Latin word or a number by how
// it is read aloud.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace j2k {

// What the last readable character of a stretch is.
enum ReadableKind : int { kReadableNone = 0, kReadableLetter = 1, kReadableDoubleByte = 2 };

// The last readable character of a stretch of KS X 1001 text.
struct ReadableChar {
  ReadableKind kind = kReadableNone;  // a double-byte character, an ASCII letter or '%', or none
  char bytes[2] = {};  // the character
  int count = 0;       // single-byte characters after it
  int index = -1;      // its byte position in the stretch
};
ReadableChar FindLastReadable(std::string_view stretch);

// What a Latin letter stands for as the sound before a particle.
enum LetterSound : int { kVowelLetter = 0, kConsonantLetter = 1, kNotALetter = 2 };
// kVowelLetter for A, E, I, O, U (upper case only), kConsonantLetter for any other letter.
LetterSound IsVowelLetter(char c);
// 1 when a Latin word or number ending in first, middle, last is read with a final consonant.
int EndsInConsonantSound(char last, char middle, char first);

class CParticleResolver {
 public:
  virtual ~CParticleResolver() = default;
  // Resolves every notation of text in place; prev is the text before it (none when there is
  // none), which decides a notation at the very start of text.
  void Resolve(std::string& text, std::optional<std::string_view> prev) const;
};

}  // namespace j2k
