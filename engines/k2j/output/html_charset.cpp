/*
 * Scans the text once, byte by byte, tracking whether it stands between '<' and '>', and rewrites
 * each match in place.
 */
#include "engines/k2j/output/html_charset.h"

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(const std::string& text, std::size_t pos, const char* word) {
  for (std::size_t k = 0; word[k]; ++k) {
    if (pos + k >= text.size() || Lower(text[pos + k]) != Lower(word[k])) return false;
  }
  return true;
}

}  // namespace

int ChangeCharSet(std::string& text, int flag) {
  const std::string declaration = flag ? "charset=ks_c_5601-1987" : "charset=x-sjis";
  bool inTag = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '<') {
      inTag = true;
    } else if (c == '>') {
      inTag = false;
    } else if (inTag && (c == 'c' || c == 'C') && StartsWithNoCase(text, i, "charset=")) {
      // Tested before the replacement, so declarations rewritten earlier in the text stay
      // rewritten when this ends the walk.
      if (StartsWithNoCase(text, i + 8, "UTF-")) return 1;
      std::size_t end = text.find_first_of("\">", i + 8);
      if (end == std::string::npos) end = text.size();
      text.replace(i, end - i, declaration);
      // Steps over the inserted text, which itself begins with "charset=" and would otherwise
      // match again without end.
      i += declaration.size();
      continue;
    }
    ++i;
  }
  return 0;
}
