// Walking the lines of a rule source.
#include "tools/rulegen/rule_lines.h"

#include <cctype>
#include <sstream>

namespace rulegen {
namespace {

// Cuts a comment ('#' outside a literal) off a line.
std::string StripComment(const std::string& line) {
  // The state starts anew with each line, so a literal cannot run over a line break.
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Inside a literal a backslash takes the next character with it. In "a\"#" the escaped quote
    // therefore does not close the literal, and the '#' is kept.
    if (line[i] == '\\' && quoted) {
      ++i;
    } else if (line[i] == '"') {
      quoted = !quoted;
    } else if (line[i] == '#' && !quoted) {
      return line.substr(0, i);
    }
  }
  return line;
}

}  // namespace

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

void ForEachRuleLine(const std::string& text, const std::string& name,
                     const std::function<void(const RuleLine&)>& each) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted too, so the number in messages matches the file.
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = StripComment(raw);
    RuleLine out;
    out.body = Trim(line);
    if (out.body.empty()) continue;
    out.where = name + ":" + std::to_string(lineNo);
    // Taken from the untrimmed line, as the body has lost its blanks; a non-empty body guarantees
    // that line[0] exists.
    out.indented = std::isspace(static_cast<unsigned char>(line[0]));
    each(out);
  }
}

}  // namespace rulegen
