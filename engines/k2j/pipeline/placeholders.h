// The placeholders of a program's messages that the program fills at run time: printf
// conversions (%s, %d, %ls, the numbered %1$s) and brace fields ({0}, {name}), found among a
// text's chunks. A word next to one reads it as a noun or a number.
#pragma once

#include <string>
#include <vector>

#include "engines/k2j/analysis/tokenizer.h"

namespace k2j {

// The conversion letters of a printf placeholder for an integer or a decimal number, with
// their length modifiers (d, u, ld, zu, lld, f ...).
inline bool IsNumberConversion(const std::string& letters) {
  static const char* const kConversions[] = {"d",  "i",  "u",   "ld",  "li",  "lu", "lld",
                                             "lli", "llu", "zd", "zu", "hd", "hu", "f", "lf"};
  for (const char* c : kConversions)
    if (letters == c) return true;
  return false;
}

// A letters chunk that is a printf number placeholder's conversion (the d of %d): the program
// puts a number there, so the text around it reads it as one (%d개 → %d個).
inline bool IsNumberPlaceholder(const std::vector<TChunk>& chunks, int k) {
  if (k < 1 || k >= static_cast<int>(chunks.size())) return false;
  const TChunk& c = chunks[static_cast<std::size_t>(k)];
  return c.type == kChunkLetters && IsNumberConversion(c.text) &&
         chunks[static_cast<std::size_t>(k - 1)].text.ends_with('%');
}

// A letters chunk that is the conversion of a printf placeholder: %s, %d, %ls, and the
// numbered %1$s.
inline bool IsPrintfConversion(const std::vector<TChunk>& chunks, int k) {
  if (k < 1 || k >= static_cast<int>(chunks.size())) return false;
  const TChunk& c = chunks[static_cast<std::size_t>(k)];
  if (c.type != kChunkLetters || !(IsNumberConversion(c.text) || c.text == "s" ||
                                        c.text == "ls" || c.text == "x"))
    return false;
  const std::string& before = chunks[static_cast<std::size_t>(k - 1)].text;
  if (before.ends_with('%')) return true;
  return k >= 3 && before == "$" && chunks[static_cast<std::size_t>(k - 2)].type == kChunkDigits &&
         chunks[static_cast<std::size_t>(k - 3)].text.ends_with('%');
}

// Chunk k, one of the text, ends a placeholder the program fills at run time: a printf
// conversion, or a brace field ({0}, {name}).
inline bool EndsPlaceholderAt(const std::vector<TChunk>& chunks, int k) {
  if (k < 2) return IsPrintfConversion(chunks, k);
  if (IsPrintfConversion(chunks, k)) return true;
  const TChunk& c = chunks[static_cast<std::size_t>(k)];
  const TChunk& field = chunks[static_cast<std::size_t>(k - 1)];
  return c.text.ends_with('}') && c.text.size() == 1 &&
         (field.type == kChunkDigits || field.type == kChunkLetters) &&
         chunks[static_cast<std::size_t>(k - 2)].text.ends_with('{');
}

// EndsPlaceholderAt for any k. Asked around every Korean word: only a letters chunk (a
// conversion) or a lone closing brace ends a placeholder, which the chunk's type and text
// tell at once.
inline bool EndsPlaceholder(const std::vector<TChunk>& chunks, int k) {
  if (k < 0 || k >= static_cast<int>(chunks.size())) return false;
  const TChunk& last = chunks[static_cast<std::size_t>(k)];
  if (last.type != kChunkLetters && !(last.text.size() == 1 && last.text[0] == '}'))
    return false;
  return EndsPlaceholderAt(chunks, k);
}


}  // namespace k2j
