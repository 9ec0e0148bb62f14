// Writing generated C++: byte strings as escaped literals.
#include "tools/common/cpp_writer.h"

#include <cstdio>
#include <stdexcept>

namespace gen {

// Formats raw bytes as C++ source text, either as one string literal or as a two-byte initializer.
std::string Literal(std::string_view bytes) {
  std::string out = "\"";
  bool lastWasHex = false;
  for (unsigned char b : bytes) {
    bool isHexDigit = (b >= '0' && b <= '9') || (b >= 'a' && b <= 'f') || (b >= 'A' && b <= 'F');
    // A \x escape swallows every hex digit after it, so such a digit is escaped too: bytes 82 41
    // become \x82\x41, not \x82A. Escaping '?' keeps trigraphs from forming.
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?' && !(lastWasHex && isHexDigit)) {
      out += static_cast<char>(b);
      lastWasHex = false;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", b);
      out += buf;
      lastWasHex = true;
    }
  }
  return out + "\"";
}

std::string BytePair(std::string_view twoBytes) {
  if (twoBytes.size() != 2) throw std::logic_error("table entry is not two bytes");
  char buf[24];
  std::snprintf(buf, sizeof buf, "{0x%02X, 0x%02X}", static_cast<unsigned char>(twoBytes[0]),
                static_cast<unsigned char>(twoBytes[1]));
  return buf;
}

}  // namespace gen
