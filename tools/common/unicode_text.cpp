// UTF-8 encoding and decoding for the table generators.
#include "tools/common/unicode_text.h"

#include <stdexcept>

namespace gen {

std::string EncodeUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) throw std::runtime_error("malformed UTF-8");
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
      unsigned char c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) throw std::runtime_error("malformed UTF-8");
      cp = (cp << 6) | (c & 0x3F);
    }
    out += cp;
    i += extra + 1;
  }
  return out;
}

char32_t SingleCodePoint(std::string_view text) {
  std::u32string cps = DecodeUtf8(text);
  return cps.size() == 1 ? cps[0] : 0;
}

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
