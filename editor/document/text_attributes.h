// Attribute words of stored texts: the class of every byte, the displayed bit, and the
// conversions between display positions and byte offsets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tav::doc {

enum AttributeBit : std::uint16_t {
  kAttrStored = 0x0001,
  kAttrDisplayed = 0x0800,
  kAttrClassMask = 0xF000,
  kAttrTerminator = 0x5800,
};

// Attribute words (one per byte plus the terminator's) of a text stored without display
// rules: class | 0x0801, class 2 for the byte after a lead byte.
std::vector<std::uint16_t> PlainAttributes(const std::string& text);
// Applies the display rules of Japanese text to the words of a text.
void ApplyDisplayRules(const std::string& text, std::vector<std::uint16_t>* words);

// True for a byte that takes a display position: displayed and of class 0, 1, 2 or 4.
inline bool TakesPosition(std::uint16_t word) {
  if (!(word & kAttrDisplayed)) return false;
  const std::uint16_t cls = word & kAttrClassMask;
  return cls == 0 || cls == 0x1000 || cls == 0x2000 || cls == 0x4000;
}

// Display position n to a byte offset, with the adjustment of the store (0 forward over
// undisplayed bytes, 1 back to just after a displayed byte, 2 phrase starts).
int DisplayToByte(const char* text, const std::uint16_t* words, int length,
                  const std::int16_t* spans, int position, int adjustment);
// The number of display positions before a byte offset.
int ByteToDisplay(const std::uint16_t* words, int length, int offset);

}  // namespace tav::doc
