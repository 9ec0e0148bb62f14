// The editor's colour set: text colours by style, background colours and marker colours, looked
// up by number by the panes and the painter.
#pragma once

#include <array>
#include <cstdint>

#include "editor/window/paint_surface.h"

namespace tav::win {

constexpr int kTextColours = 128;
constexpr int kBackgroundBase = 128;  // background colour n is entry 128 + n
constexpr int kMarkerBase = 139;      // marker colour n is entry 139 + n
constexpr int kColourEntries = 149;
// The largest background number an attribute word can carry (bits 7-10).
constexpr int kMaxBackground = 15;

// The back translation's colour in the Japanese-Korean-Japanese mode, unless the settings hold one.
constexpr Colour kDefaultRightJapaneseColour = 0x6D6D6D;

// System colours of the desktop, fixed for this system.
namespace sys {
constexpr Colour kWindow = 0xFFFFFF;
constexpr Colour kWindowText = 0x000000;
constexpr Colour kGrayText = 0x808080;
constexpr Colour kHighlight = 0xD77800;
constexpr Colour kHighlightText = 0xFFFFFF;
constexpr Colour kMenu = 0xF0F0F0;
constexpr Colour kMenuText = 0x000000;
constexpr Colour kActiveCaption = 0xD1B499;
}  // namespace sys

class CEditColors {
 public:
  CEditColors() { Attach(); }
  // Every entry to its default.
  void Attach();
  // The entries taken from the desktop's colours.
  void LoadDefaults();
  // Text colours 10-127 take text colour 0's value.
  void ResetSlots();
  // The colour the user chose for the back translation of the Japanese-Korean-Japanese mode:
  // its text and the half-lock mark are painted in it. Also the right-hand marker colour.
  void SetRightColour(Colour c) {
    table_[kMarkerBase + 5] = c;
    rightText_ = c;
  }
  Colour RightText() const { return rightText_; }

  Colour Text(int style) const { return table_[style & 0x7F]; }
  // Background numbers beyond the table read as background 0.
  Colour Background(int n) const {
    return n >= 0 && kBackgroundBase + n < kColourEntries ? table_[kBackgroundBase + n]
                                                          : table_[kBackgroundBase];
  }
  Colour Marker(int n) const {
    return n >= 0 && n <= 9 ? table_[kMarkerBase + n] : table_[kMarkerBase + 6];
  }
  // The separators' pen.
  Colour SeparatorPen() const { return sys::kWindowText; }

 private:
  std::array<Colour, kColourEntries> table_{};
  Colour rightText_ = kDefaultRightJapaneseColour;
};

}  // namespace tav::win
