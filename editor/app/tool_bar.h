// The main tool bar as data: its sixteen fixed buttons, the user's choice of buttons, order,
// icon size and labels (kept in the profile under DISPLAY), the layout that choice gives, and
// the customisation dialog's two lists with their operations.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editor/app/icons.h"

namespace tav::app {

struct ToolButton {
  int number;            // 1-16; 0 is the separator
  int command;           // 0 for the separator
  const char* barLabel;  // UTF-8, shown under the icon
  const char* listText;  // UTF-8, shown in the customisation dialog
  Icon icon;
};

constexpr int kBarButtonCount = 16;
// The order list holds this many entries; the bar and the dialog take no more.
constexpr int kBarOrderSize = 20;

// Index n is button n; index 0 the separator.
const std::array<ToolButton, kBarButtonCount + 1>& ToolBarButtons();

struct BarSettings {
  int style = 3;  // 1 large icons, plus 2 labels under the icons
  std::array<int, kBarButtonCount> flags{};  // entry n-1: button n is on the bar
  std::array<int, kBarOrderSize> order{};    // button numbers, 0 a separator, -1 ends the list

  bool LargeIcons() const { return (style & 1) != 0; }
  bool Labels() const { return (style & 2) != 0; }
  bool operator==(const BarSettings&) const = default;

  static BarSettings Defaults();
  // DISPLAY "BARDISP", "BARBUTTON0".."15" and "BARBUTTONL0".."19", each defaulting to its
  // value of Defaults(); the current user's value first, then the machine's.
  static BarSettings Load();
  // Writes all 37 values to the current user; false when one could not be written.
  bool Save() const;
};

// Icon and button sizes of a display style.
struct BarMetrics {
  int imageSize;
  int buttonWidth;
  int buttonHeight;
};
BarMetrics MetricsOfStyle(int style);

// One entry of the bar as the order list gives it.
struct BarEntry {
  bool separator = false;
  int number = 0;
  int command = 0;
  int imageIndex = -1;  // running count of the images added; -1 for a separator
  bool labelled = false;
  Icon icon = Icon::kNone;
};
// The bar's entries: the order list from its first entry while the entry is not -1, at most
// kBarOrderSize of them; a number outside 0-16 is passed over.
std::vector<BarEntry> BarEntries(const BarSettings& settings);

// The customisation dialog: the available list (the separator, then every button not on the
// bar, by number) and the current list (the bar's rows in order; 0 a separator), edited on a
// copy of the settings until Commit.
class ToolBarCustomizer {
 public:
  explicit ToolBarCustomizer(const BarSettings& settings);

  const std::vector<int>& Available() const { return available_; }
  const std::vector<int>& Current() const { return current_; }
  const BarSettings& Settings() const { return settings_; }

  // Adds available row `availableRow` before current row `beforeRow` (at the end when it is
  // -1 or past the end); the separator stays available. Returns the new row, -1 for none.
  int Add(int availableRow, int beforeRow);
  // Removes current row `row`; a button goes back to the available list.
  void Remove(int row);
  // Moves current row `row` to `position` (the index it gets among the rows).
  void Move(int row, int position);
  // Large icons and labels, the default buttons in number order, without separators.
  void Reset();
  void SetLargeIcons(bool on) { settings_.style = (settings_.style & 2) | (on ? 1 : 0); }
  void SetLabels(bool on) { settings_.style = (settings_.style & 1) | (on ? 2 : 0); }

  // OK: the settings with the order list taken from the current rows. More rows than the
  // order list holds are refused with the message (nothing is written then).
  bool Commit(BarSettings* out, std::string* message) const;

 private:
  void FillAvailable();
  BarSettings settings_;
  std::vector<int> available_;
  std::vector<int> current_;
};

// "ボタン数が多すぎます。20個以下にしてください"
std::string TooManyButtonsMessage();

}  // namespace tav::app
