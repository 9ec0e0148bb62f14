// The drag-and-drop rules of the tool-bar customisation dialog's two button lists.
#include "editor/app/drag_list.h"

#include <cstdlib>

namespace tav::app {

void DragListRules::EndDrag() {
  dragging_ = false;
  if (owner_) owner_->HideDropArrow();
  dropRow_ = 0;
}

DropEffect DragListRules::Enter(bool offersFormat, int row) {
  if (!offersFormat) return DropEffect::kNone;
  if (!(reorderable_ && dragging_)) return Answer();
  if (owner_) owner_->ShowDropArrow();
  dropRow_ = row;
  return DropEffect::kMove;
}

DropEffect DragListRules::Over(bool offersFormat, int row, const ScreenRect& rowRect) {
  if (!offersFormat) return DropEffect::kNone;
  if (!(reorderable_ && dragging_)) return Answer();
  dropRow_ = row;
  // Below the last row no row is hit: the arrow goes until a row is under the pointer again.
  if (owner_) {
    if (row >= 0) {
      owner_->ShowDropArrow();
      owner_->MoveDropArrow(rowRect);
    } else {
      owner_->HideDropArrow();
    }
  }
  return DropEffect::kMove;
}

bool DragListRules::Drop(bool offersFormat) {
  if (!offersFormat) return false;
  if (!owner_) return true;
  if (!dragging_) {
    // From the other list: onto the bar, or off it.
    if (reorderable_)
      owner_->OnAdd();
    else
      owner_->OnRemove();
  } else if (reorderable_ && dropRow_ != -1) {
    owner_->MoveCurrent(dropRow_);
  }
  return true;
}

std::string DragRowText(int row) { return std::to_string(row); }

int DragRowOf(const std::string& text) {
  if (text.empty()) return -1;
  char* end = nullptr;
  const long row = std::strtol(text.c_str(), &end, 10);
  return *end == '\0' && row >= 0 && row < 1000000 ? static_cast<int>(row) : -1;
}

}  // namespace tav::app
