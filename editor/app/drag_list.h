// The drag-and-drop rules of the tool-bar customisation dialog's two lists: the list of
// buttons on the bar (rows reordered by dragging within it) and the list of available buttons;
// a row dragged from one to the other adds or removes a button. Each list answers the drags
// over it and the drop on it from whether the drag started in this list, and the dialog acts.
#pragma once

#include <string>

namespace tav::app {

// The drag's private format: the dragged row's index as decimal text.
inline constexpr const char* kDragRowFormat = "MenuItem";

struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ScreenRect&) const = default;
};

// What the lists ask of the dialog that owns them.
class DragListOwner {
 public:
  virtual ~DragListOwner() = default;
  virtual void OnAdd() = 0;             // the highlighted available button onto the bar
  virtual void OnRemove() = 0;          // the highlighted bar button off the bar
  virtual void MoveCurrent(int row) = 0;  // the highlighted bar button to `row`
  virtual void ShowDropArrow() = 0;
  virtual void HideDropArrow() = 0;
  virtual void MoveDropArrow(const ScreenRect& row) = 0;
};

enum class DropEffect { kNone, kMove };

class DragListRules {
 public:
  void SetOwner(DragListOwner* owner) { owner_ = owner; }
  // The list of buttons on the bar is reorderable, the available list is not.
  void SetReorderable(bool on) { reorderable_ = on; }
  bool Reorderable() const { return reorderable_; }

  // A drag starts from this list and ends (dropped anywhere or given up).
  void BeginDrag() { dragging_ = true; }
  void EndDrag();
  bool Dragging() const { return dragging_; }

  // A drag enters or moves over the list: `offersFormat` whether it carries the private
  // format, `row` the row under the pointer (-1: none) and `rowRect` that row's rectangle.
  DropEffect Enter(bool offersFormat, int row);
  DropEffect Over(bool offersFormat, int row, const ScreenRect& rowRect);
  // The drop; false when it is refused.
  bool Drop(bool offersFormat);
  int DropRow() const { return dropRow_; }

 private:
  DropEffect Answer() const { return dragging_ ? DropEffect::kNone : DropEffect::kMove; }

  DragListOwner* owner_ = nullptr;
  bool reorderable_ = false;
  bool dragging_ = false;
  int dropRow_ = 0;
};

// The drag's data for a row, and the row it names (-1 when it names none).
std::string DragRowText(int row);
int DragRowOf(const std::string& text);

}  // namespace tav::app
