// C++ string literals for generated code.
#include "tools/rulegen/c_text.h"

namespace rulegen {

// Escapes have three octal digits, so a digit that follows in the text cannot be read as part of
// one: byte 0xB4 followed by '1' gives \2641.
std::string CLiteral(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char ch : bytes) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch >= 0x20 && ch < 0x7F && ch != '?') {
      out += static_cast<char>(ch);
    } else {
      static const char kDigits[] = "01234567";
      out += '\\';
      out += kDigits[(ch >> 6) & 7];
      out += kDigits[(ch >> 3) & 7];
      out += kDigits[ch & 7];
    }
  }
  return out + "\"";
}

}  // namespace rulegen
