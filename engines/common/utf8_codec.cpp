// UTF-8 encoding and decoding of code points.
#include "engines/common/utf8_codec.h"

namespace tav::utf8 {
namespace {

// The continuation bytes after a lead byte; -1 for a byte that starts no sequence.
int ContinuationBytes(unsigned char lead) {
  if (lead < 0x80) return 0;
  // Shifting drops the payload bits and leaves the length prefix: 0xEA >> 4 is 0xE, so two bytes
  // follow. 0x80 to 0xBF match no test and give -1.
  if ((lead >> 5) == 0x6) return 1;
  if ((lead >> 4) == 0xE) return 2;
  if ((lead >> 3) == 0x1E) return 3;
  return -1;
}

}  // namespace

void Append(std::string* out, char32_t cp) {
  // U+00E9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
  if (cp < 0x80) {
    *out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out += static_cast<char>(0xC0 | (cp >> 6));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out += static_cast<char>(0xE0 | (cp >> 12));
    *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (cp >> 18));
    *out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Encode(char32_t cp) {
  std::string out;
  Append(&out, cp);
  return out;
}

std::string Encode(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) Append(&out, cp);
  return out;
}

bool Decode(std::string_view text, std::u32string* out) {
  out->clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = ContinuationBytes(lead);
    // The sign is tested first: past the first byte, -1 cast to size_t would wrap the sum to i - 1
    // and pass the bound. The bound covers the last byte, at i + extra, so the loop below needs no
    // check.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return false;
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three continuation
    // bytes.
    char32_t cp = extra == 0 ? lead : (lead & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Stored only once its whole sequence has passed, so a failure leaves no partial code point.
    out->push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace tav::utf8
