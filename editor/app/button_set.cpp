// A tool bar's remembered buttons, hidden and shown by rebuilding from the visible ones.
#include "editor/app/button_set.h"

namespace tav::app {

// Keeps one table of buttons and filters it by a flag. Load copies the records once and marks them
// all visible, SetButtonVisible changes the flag on the record Find picks, and VisibleButtons
// copies out the marked ones. No record is removed or moved, so a button shown again returns to
// its old place.
bool ButtonSet::Load(const std::vector<ButtonRecord>& buttons) {
  // Tested before loaded_, so an empty list fails even after a good load and does not use up the
  // first one.
  if (buttons.empty()) return false;
  if (loaded_) return true;
  table_ = buttons;
  for (ButtonRecord& b : table_) b.visible = true;
  loaded_ = true;
  return true;
}

ButtonRecord* ButtonSet::Find(int image) {
  for (ButtonRecord& b : table_)
    if (b.style == 0 && b.image == image) return &b;
  return nullptr;
}

bool ButtonSet::SetButtonVisible(int image, bool visible) {
  ButtonRecord* b = Find(image);
  if (!b) return false;
  b->visible = visible;
  return true;
}

bool ButtonSet::IsButtonVisible(int image) const {
  for (const ButtonRecord& b : table_)
    if (b.style == 0 && b.image == image) return b.visible;
  return false;
}

std::vector<ButtonRecord> ButtonSet::VisibleButtons() const {
  std::vector<ButtonRecord> shown;
  for (const ButtonRecord& b : table_)
    if (b.visible) shown.push_back(b);
  return shown;
}

}  // namespace tav::app
