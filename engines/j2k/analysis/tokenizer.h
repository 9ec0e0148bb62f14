// Splitting a job's Shift_JIS source text into typed runs (tokens), with the normalisation of
// full-width digits and letters, half-width katakana and some ASCII punctuation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Token types, shared with segment analysis and the output position map.
enum TokenType : std::int32_t {
  kTokenDigits = 1,
  kTokenLatin = 2,
  kTokenAsciiStop = 3,      // . ? ! (and a comma after one of them)
  kTokenAsciiClosing = 4,   // " ] } >
  kTokenAsciiOpening = 5,   // [ { <
  kTokenLineBreak = 6,
  kTokenBlank = 7,
  kTokenAsciiOther = 8,
  kTokenEnd = 9,
  kTokenJapaneseStop = 17,  // 。 ． ？ ！ and some ・ ～ ー
  kTokenBracket = 18,
  kTokenSymbol = 22,
  kTokenCutLeadByte = 23,   // a lead byte ending the text: never stored
  kTokenJapanese = 24,
  kTokenWideBlank = 26,
  kTokenMarkup = 77,
};

struct TToken {
  std::int32_t type = 0;
  std::int32_t position = 0;  // byte offset of the run's first character in the source text
  std::string text;           // the run after normalisation
};

// Longest run before a new character starts another run; a run never exceeds it by more
// than one double-byte character.
inline constexpr std::size_t kTokenRunLimit = 4001;

// Appends the tokens of source to tokens, then an end token; nothing for an empty source.
// With trim set, trailing ASCII blanks are first cut from a source ending in ASCII. Control
// bytes become blanks in source, and ， ― － are rewritten there as the run stores them.
void Tokenize(std::string& source, std::vector<TToken>& tokens, bool trim);
