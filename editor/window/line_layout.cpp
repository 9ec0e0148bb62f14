// Line wrapping of one text into a column.
#include "editor/window/line_layout.h"

#include "editor/document/char_class.h"
#include "editor/document/text_attributes.h"
#include "editor/window/edit_painter.h"

namespace tav::win {

int CLineLayout::WrapText(int width, const char* text, const std::uint16_t* attributes, int kind) {
  Clear();
  if (text == nullptr || attributes == nullptr) return 1;
  int lineWidth = 0, breakAt = 0, breakWidth = 0, line = 1;
  bool previousWide = false;
  int j = 0;
  for (; text[j] != '\0';) {
    const std::uint16_t word = attributes[j];
    if (!(word & doc::kAttrDisplayed)) {
      ++j;
      continue;
    }
    const std::uint16_t cls = word & doc::kAttrClassMask;
    const bool lead = cls == doc::kClassLead && text[j + 1] != '\0';
    if (previousWide != lead) {
      breakAt = j;
      breakWidth = lineWidth;
    }
    int w = 0;
    if (cls == doc::kClassOrdinary)
      w = painter_.CharWidth(text + j, 1, kind);
    else if (lead)
      w = painter_.CharWidth(text + j, 2, kind);
    else if (cls == doc::kClassBlank)
      w = painter_.CharWidth(" ", 1, kind);
    if (lineWidth + w > width) {
      if (breakAt != 0) {
        ends_.push_back(breakAt);
        lineWidth -= breakWidth;
      } else if (j == 0) {
        return line;
      } else {
        ends_.push_back(j);
        lineWidth = 0;
      }
      ++line;
      breakAt = breakWidth = 0;
    }
    lineWidth += w;
    if (lead) {
      previousWide = true;
      breakAt = j + 2;
      breakWidth = lineWidth;
      j += 2;
      continue;
    }
    previousWide = false;
    if (doc::IsWordBreakChar(static_cast<unsigned char>(text[j]), 0)) {
      breakAt = j + 1;
      breakWidth = lineWidth;
    }
    ++j;
  }
  ends_.push_back(j);
  count_ = line;
  return line;
}

}  // namespace tav::win
