// UTF-8 encoding and decoding for the table generators.
#include "tools/common/unicode_text.h"

#include <stdexcept>

#include "engines/common/utf8_codec.h"

namespace gen {

// Wraps the engines' UTF-8 codec for the generators, turning a failed decode into an exception,
// and parses "U+" notation.
std::string EncodeUtf8(char32_t cp) { return tav::utf8::Encode(cp); }

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  if (!tav::utf8::Decode(text, &out)) throw std::runtime_error("malformed UTF-8");
  return out;
}

char32_t SingleCodePoint(std::string_view text) {
  std::u32string cps = DecodeUtf8(text);
  return cps.size() == 1 ? cps[0] : 0;
}

// Hex digits of either case are accumulated, so "U+4e9c" gives 0x4E9C. Zero doubles as the failure
// result, so "U+0000" cannot be told from malformed text.
char32_t ParseCodePoint(std::string_view text) {
  if (text.size() < 6 || text[0] != 'U' || text[1] != '+') return 0;
  char32_t cp = 0;
  for (std::size_t i = 2; i < text.size(); ++i) {
    char c = text[i];
    int v = (c >= '0' && c <= '9') ? c - '0'
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                     : -1;
    if (v < 0) return 0;
    cp = cp * 16 + v;
  }
  return cp;
}

}  // namespace gen
