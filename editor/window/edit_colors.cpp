// Default values of the editor's colour set.
#include "editor/window/edit_colors.h"

namespace tav::win {

void CEditColors::Attach() {
  table_.fill(0);
  table_[0] = 0xFF0000;
  table_[1] = sys::kWindowText;
  table_[3] = 0x0000FF;
  // Background colours 1-4 get no value of their own: they read as the window colour.
  for (int n = 1; n <= 4; ++n) table_[kBackgroundBase + n] = sys::kWindow;
  table_[kMarkerBase + 5] = 0xC0C0C0;
  LoadDefaults();
}

void CEditColors::LoadDefaults() {
  table_[4] = sys::kGrayText;
  table_[5] = 0xFFFFFF;
  table_[6] = sys::kHighlightText;
  table_[7] = 0x0000FF;
  table_[8] = 0x808080;
  table_[kBackgroundBase + 0] = sys::kWindow;
  table_[kBackgroundBase + 5] = 0xFFFFFF;
  table_[kBackgroundBase + 6] = 0x000000;
  table_[kBackgroundBase + 7] = sys::kHighlight;
  table_[kBackgroundBase + 8] = 0x505050;
  table_[kBackgroundBase + 9] = 0x6E6E6E;
  table_[kBackgroundBase + 10] = 0x828282;
  table_[kMarkerBase + 6] = sys::kMenuText;
  table_[kMarkerBase + 7] = sys::kMenu;
  table_[kMarkerBase + 8] = 0xFFFFFF;
  table_[kMarkerBase + 9] = 0x000000;
}

void CEditColors::ResetSlots() {
  for (int i = 10; i < kTextColours; ++i) table_[i] = table_[0];
}

}  // namespace tav::win
