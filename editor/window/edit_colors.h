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

// The desktop's colours that the colour set's system entries take: those of a light desktop
// until the toolkit layer names the desktop's own (SetSystemColourSource).
struct SystemColours {
  Colour window = 0xFFFFFF;
  Colour windowText = 0x000000;
  Colour grayText = 0x808080;
  Colour highlight = 0xD77800;
  Colour highlightText = 0xFFFFFF;
  Colour menu = 0xF0F0F0;
  Colour menuText = 0x000000;
};
using SystemColourSource = SystemColours (*)();
// The process's source of the desktop's colours, asked each time a colour set loads its
// defaults; null goes back to the light desktop's.
void SetSystemColourSource(SystemColourSource source);
SystemColours CurrentSystemColours();

class CEditColors {
 public:
  CEditColors() { Attach(); }
  // Every entry to its default.
  void Attach();
  // The entries taken from the desktop's colours, as the desktop has them now (again after
  // the desktop's colours changed): the window's text and background, the grey text, the
  // selection, the number column and the fixed colours beside them. The user's colours stay.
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
  Colour SeparatorPen() const { return windowText_; }

 private:
  std::array<Colour, kColourEntries> table_{};
  Colour windowText_ = 0;
  Colour rightText_ = kDefaultRightJapaneseColour;
};

}  // namespace tav::win
