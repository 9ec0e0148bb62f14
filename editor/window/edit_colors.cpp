// Default values of the editor's colour set.
#include "editor/window/edit_colors.h"

#include <atomic>

namespace tav::win {
namespace {

std::atomic<SystemColourSource> g_systemColourSource{nullptr};

}  // namespace

void SetSystemColourSource(SystemColourSource source) { g_systemColourSource = source; }

SystemColours CurrentSystemColours() {
  const SystemColourSource source = g_systemColourSource;
  return source ? source() : SystemColours{};
}

void CEditColors::Attach() {
  table_.fill(0);
  table_[0] = 0xFF0000;
  table_[3] = 0x0000FF;
  table_[kMarkerBase + 5] = 0xC0C0C0;
  LoadDefaults();
}

void CEditColors::LoadDefaults() {
  const SystemColours sys = CurrentSystemColours();
  // The window's text, the marker colours 0-4 (the sentence numbers and the translations' status
  // colours, black on a light desktop) and the background colours 1-4, which have no colour of
  // their own, are the desktop's too, so that a dark desktop shows no dark text on dark ground.
  table_[1] = sys.windowText;
  for (int n = 0; n <= 4; ++n) table_[kMarkerBase + n] = sys.windowText;
  for (int n = 1; n <= 4; ++n) table_[kBackgroundBase + n] = sys.window;
  windowText_ = sys.windowText;
  table_[4] = sys.grayText;
  table_[5] = 0xFFFFFF;
  table_[6] = sys.highlightText;
  table_[7] = 0x0000FF;
  table_[8] = 0x808080;
  table_[kBackgroundBase + 0] = sys.window;
  table_[kBackgroundBase + 5] = 0xFFFFFF;
  table_[kBackgroundBase + 6] = 0x000000;
  table_[kBackgroundBase + 7] = sys.highlight;
  table_[kBackgroundBase + 8] = 0x505050;
  table_[kBackgroundBase + 9] = 0x6E6E6E;
  table_[kBackgroundBase + 10] = 0x828282;
  table_[kMarkerBase + 6] = sys.menuText;
  table_[kMarkerBase + 7] = sys.menu;
  table_[kMarkerBase + 8] = 0xFFFFFF;
  table_[kMarkerBase + 9] = 0x000000;
}

void CEditColors::ResetSlots() {
  for (int i = 10; i < kTextColours; ++i) table_[i] = table_[0];
}

}  // namespace tav::win
