// A tool bar that remembers every button it was loaded with and hides and shows buttons by
// making itself again from the ones marked visible. The table is made at the first load and
// kept; separators keep their place but cannot be hidden.
#pragma once

#include <vector>

namespace tav::app {

struct ButtonRecord {
  unsigned command = 0;  // 0 for a separator
  unsigned style = 0;    // 0 for a plain enabled button; separators carry their own style
  int image = -1;        // the button's picture; -1 for a separator
  bool visible = true;
  bool operator==(const ButtonRecord&) const = default;
};

constexpr unsigned kSeparatorStyle = 1;

class ButtonSet {
 public:
  // The buttons of the bar as loaded; the first load makes the table, later ones keep it.
  // False when there is nothing to load.
  bool Load(const std::vector<ButtonRecord>& buttons);
  // The first plain button with that picture gets the flag; false when there is none.
  bool SetButtonVisible(int image, bool visible);
  bool IsButtonVisible(int image) const;
  // The buttons the bar shows, in table order: the visible records.
  std::vector<ButtonRecord> VisibleButtons() const;
  const std::vector<ButtonRecord>& Table() const { return table_; }

 private:
  ButtonRecord* Find(int image);
  std::vector<ButtonRecord> table_;
  bool loaded_ = false;
};

}  // namespace tav::app
