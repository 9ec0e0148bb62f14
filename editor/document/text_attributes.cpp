// Attribute words of stored texts: byte classes, the displayed bit and marks.
#include "editor/document/text_attributes.h"

#include "editor/document/char_class.h"

namespace tav::doc {

// Whatever byte follows a lead byte is marked as its trail, without a look at its own value, and
// the last word stays 0. Two double-byte characters, 4 bytes, give 5 words.
std::vector<std::uint16_t> PlainAttributes(const std::string& text) {
  std::vector<std::uint16_t> words(text.size() + 1, 0);
  bool trail = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (trail) {
      words[i] = kClassTrail | 0x0801;
      trail = false;
      continue;
    }
    const std::uint16_t cls = GetCharClass(static_cast<unsigned char>(text[i]), true);
    words[i] = cls | 0x0801;
    trail = cls == kClassLead;
  }
  return words;
}

// Works in one pass, giving each word a new class and displayed bit and keeping its low 11 bits.
// Of a run of blanks only the first is displayed, so "a  b" shows as "a b". Runs at either end,
// between two double-byte characters, or starting with a line break after a hyphen are hidden.
void ApplyDisplayRules(const std::string& text, std::vector<std::uint16_t>* words) {
  auto& w = *words;
  const std::size_t n = text.size();
  w.resize(n + 1);
  bool lastWasDouble = false;  // the last non-blank character was a double-byte one
  bool hyphen = false;
  std::size_t runStart = 0;
  bool inRun = false;
  bool runAfterDouble = false;
  std::size_t i = 0;
  auto set = [&](std::size_t at, std::uint16_t cls, bool shown) {
    w[at] = static_cast<std::uint16_t>((w[at] & 0x07FF) | cls | (shown ? kAttrDisplayed : 0));
  };
  while (i < n) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::uint16_t cls = GetCharClass(b, true);
    if (cls == kClassLead && i + 1 < n) {
      const bool wideSpace = b == 0x81 && static_cast<unsigned char>(text[i + 1]) == 0x40;
      if (inRun && runAfterDouble)
        for (std::size_t j = runStart; j < i; ++j) w[j] &= static_cast<std::uint16_t>(~kAttrDisplayed);
      set(i, kClassLead, !wideSpace);
      set(i + 1, kClassTrail, !wideSpace);
      inRun = false;
      lastWasDouble = true;
      hyphen = false;
      i += 2;
      continue;
    }
    if (cls == kClassBlank) {
      bool shown = false;
      if (!inRun) {
        inRun = true;
        runStart = i;
        // Whether the run is hidden also depends on the character after it, so its start and what
        // came before it are remembered until then.
        runAfterDouble = lastWasDouble;
        shown = i != 0 && !(hyphen && IsLineBreakChar(b));
      }
      set(i, kClassBlank, shown);
      ++i;
      continue;
    }
    inRun = false;
    // A lead byte gets here only as the last byte of the text, without its pair, and is hidden.
    if (cls == kClassControl || cls == kClassEscape || cls == kClassHankaku || cls == kClassLead) {
      set(i, cls, false);
      lastWasDouble = false;
      hyphen = false;
    } else {
      set(i, cls, true);
      hyphen = b == '-';
      lastWasDouble = false;
    }
    ++i;
  }
  w[n] = kAttrTerminator;
  for (std::size_t j = n; j > 0 && (w[j - 1] & kAttrClassMask) == kClassBlank; --j)
    w[j - 1] &= static_cast<std::uint16_t>(~kAttrDisplayed);
}

// Passes over as many position-taking bytes as asked; beyond the last one the offset is the
// length. In "a  b" with the second blank hidden, position 2 is byte 3, and adjustment 1 steps
// back over the hidden blank to 2.
int DisplayToByte(const char* text, const std::uint16_t* words, int length,
                  const std::int16_t* spans, int position, int adjustment) {
  if (text == nullptr || words == nullptr || length <= 0) return 0;
  int offset = length;
  int seen = 0;
  for (int i = 0; i < length; ++i) {
    if (!TakesPosition(words[i])) continue;
    if (seen == position) {
      offset = i;
      break;
    }
    ++seen;
  }
  if (adjustment == 0) {
    while (offset < length && !(words[offset] & kAttrDisplayed)) ++offset;
  } else if (adjustment == 1) {
    if (offset > 0 && !(words[offset - 1] & kAttrDisplayed)) {
      int j = offset - 1;
      while (j >= 0 && !(words[j] & kAttrDisplayed)) --j;
      offset = j + 1;
    }
  } else if (adjustment == 2 && spans && spans[0] > 0) {
    for (int p = 0; p < spans[0]; ++p) {
      const std::int16_t* e = spans + 1 + 5 * p;
      const int tagClass = (e[0] >> 4) & 0xF;
      if ((tagClass == 1 || tagClass == 2) && offset == e[2]) return e[1];
    }
  }
  return offset;
}

// A double-byte character counts as two positions, because its trail byte takes one as well. An
// offset beyond the length is cut to it.
int ByteToDisplay(const std::uint16_t* words, int length, int offset) {
  if (words == nullptr || length <= 0) return 0;
  if (offset > length) offset = length;
  int positions = 0;
  for (int i = 0; i < offset; ++i)
    if (TakesPosition(words[i])) ++positions;
  return positions;
}

}  // namespace tav::doc
