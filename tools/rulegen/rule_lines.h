// The lines of a rule source as both dialects read them: comments cut off, blank lines passed
// over, each line with its place in the file for messages.
#pragma once

#include <functional>
#include <string>

namespace rulegen {

struct RuleLine {
  std::string where;     // "name:line", for messages
  std::string body;      // the text without its comment and surrounding white space
  bool indented = false; // the line begins with white space (it continues the line above)
};

// Calls `each` for every line of `text` that holds more than a comment ('#' outside a literal)
// and white space; `name` names the file in `where`.
void ForEachRuleLine(const std::string& text, const std::string& name,
                     const std::function<void(const RuleLine&)>& each);

// The text without the white space around it.
std::string Trim(const std::string& s);

}  // namespace rulegen
