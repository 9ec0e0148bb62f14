// Quotation marks at line starts.
#include "editor/window/quote_marks.h"

namespace tav::win {

namespace {
bool IsWhite(unsigned char b) { return b == ' ' || b == '\t' || b == '\n' || b == '\v' || b == '\f' || b == '\r'; }
bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
}  // namespace

std::string StripQuoteMarks(std::string_view text, std::string_view marks) {
  std::string out;
  if (marks.empty()) return out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // Look for a mark before the line's first white-space byte.
    std::size_t j = i, mark = std::string_view::npos;
    while (j < text.size()) {
      const auto b = static_cast<unsigned char>(text[j]);
      if (IsWhite(b)) break;
      if (IsLead(b) && j + 1 < text.size()) {
        j += 2;
        continue;
      }
      if (marks.find(static_cast<char>(b)) != std::string_view::npos) {
        mark = j;
        break;
      }
      ++j;
    }
    if (mark != std::string_view::npos) {
      i = mark + 1;
      while (i < text.size() && text[i] == text[mark]) ++i;
    }
    // Copy the rest of the line with its line feed.
    const std::size_t end = text.find('\n', i);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end + 1;
    out.append(text.substr(i, stop - i));
    i = stop;
  }
  return out;
}

}  // namespace tav::win
