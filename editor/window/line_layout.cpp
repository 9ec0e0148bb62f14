// Line wrapping of one text into a column.
#include "editor/window/line_layout.h"

#include <string_view>

#include "editor/document/char_class.h"
#include "editor/document/line_break_rules.h"
#include "editor/document/text_attributes.h"
#include "editor/window/edit_painter.h"

namespace tav::win {
namespace {

bool Displayed(std::uint16_t word) { return (word & doc::kAttrDisplayed) != 0; }
bool IsLeadAt(const char* text, const std::uint16_t* attributes, int i) {
  return (attributes[i] & doc::kAttrClassMask) == doc::kClassLead && text[i + 1] != '\0';
}

// The displayed character at or after byte `i`, empty at the text's end.
std::string_view CharacterAt(const char* text, const std::uint16_t* attributes, int i) {
  while (text[i] != '\0' && !Displayed(attributes[i])) ++i;
  if (text[i] == '\0') return {};
  return std::string_view(text + i, IsLeadAt(text, attributes, i) ? 2 : 1);
}

}  // namespace

int CLineLayout::WrapText(int width, const char* text, const std::uint16_t* attributes, int kind) {
  Clear();
  if (text == nullptr || attributes == nullptr) return 1;
  int lineStart = 0, lineWidth = 0, breakAt = 0, line = 1;
  bool previousWide = false;
  // Where the displayed characters of the current line begin, for moving a break back.
  std::vector<int> starts;
  int j = 0;
  while (text[j] != '\0') {
    const std::uint16_t word = attributes[j];
    if (!Displayed(word)) {
      ++j;
      continue;
    }
    const std::uint16_t cls = word & doc::kAttrClassMask;
    const bool lead = cls == doc::kClassLead && text[j + 1] != '\0';
    if (previousWide != lead && j > lineStart) breakAt = j;
    int w = 0;
    if (cls == doc::kClassOrdinary)
      w = painter_.CharWidth(text + j, 1, kind);
    else if (lead)
      w = painter_.CharWidth(text + j, 2, kind);
    else if (cls == doc::kClassBlank)
      w = painter_.CharWidth(" ", 1, kind);
    // A line holds at least one character, however wide.
    if (lineWidth + w > width && !(j == lineStart && j > 0)) {
      if (j == 0) return line;
      int end = breakAt > lineStart ? breakAt : j;
      // Closing marks and small kana do not begin the next line, opening brackets do not end
      // this one: the break moves back to the last place where neither happens, as long as
      // the line keeps a character (a line of nothing but such marks breaks where it must).
      auto allowed = [&](int at, int before) {
        return !doc::ProhibitedAtLineStart(CharacterAt(text, attributes, at), kind) &&
               !doc::ProhibitedAtLineEnd(CharacterAt(text, attributes, before), kind);
      };
      int before = lineStart;
      for (int s : starts)
        if (s < end) before = s;
      if (!allowed(end, before)) {
        for (std::size_t k = starts.size(); k-- > 1;) {
          if (starts[k] >= end || starts[k] <= lineStart) continue;
          if (allowed(starts[k], starts[k - 1])) {
            end = starts[k];
            break;
          }
        }
      }
      // Nor does a blank begin it: the blanks at the break end this line.
      while (text[end] != '\0' && (attributes[end] & doc::kAttrClassMask) == doc::kClassBlank) ++end;
      ends_.push_back(end);
      ++line;
      // The characters after the break are laid out again on the new line.
      lineStart = j = end;
      lineWidth = breakAt = 0;
      previousWide = end > 0 && (attributes[end - 1] & doc::kAttrClassMask) == doc::kClassTrail;
      starts.clear();
      continue;
    }
    starts.push_back(j);
    lineWidth += w;
    if (lead) {
      previousWide = true;
      breakAt = j + 2;
      j += 2;
      continue;
    }
    previousWide = false;
    if (doc::IsWordBreakChar(static_cast<unsigned char>(text[j]), 0)) breakAt = j + 1;
    ++j;
  }
  ends_.push_back(j);
  count_ = line;
  return line;
}

}  // namespace tav::win
