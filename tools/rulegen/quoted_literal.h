// Reading the double-quoted literals of the rule-source dialects.
#pragma once

#include <cstddef>
#include <string>

namespace rulegen {

// Reads the literal that opens at s[i] (a '"'), a backslash taking the next byte as it is, and
// moves i past its closing quote. False, with i at the end, when the literal is never closed.
inline bool ReadQuotedLiteral(const std::string& s, std::size_t& i, std::string& text) {
  ++i;
  while (i < s.size() && s[i] != '"') {
    if (s[i] == '\\' && i + 1 < s.size()) ++i;
    text += s[i++];
  }
  if (i >= s.size()) return false;
  ++i;
  return true;
}

}  // namespace rulegen
