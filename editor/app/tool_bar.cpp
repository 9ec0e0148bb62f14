// The main tool bar's buttons, settings, layout and customisation.
#include "editor/app/tool_bar.h"

#include <algorithm>

#include "editor/app/app_settings.h"
#include "editor/app/menu_table.h"

namespace tav::app {

// Turns a stored choice of buttons into the entries and sizes of a tool bar, and lets a dialog
// edit that choice. The table is looked up by button number, so a row's index must equal its
// number, while flags are looked up by number minus one. Load or Defaults yields the settings,
// BarEntries and MetricsOfStyle derive the layout from them, and ToolBarCustomizer edits a copy
// that Commit hands back for Save. During editing the bar's order lives in the customizer's row
// list, and settings_.order is not kept in step with it.
const std::array<ToolButton, kBarButtonCount + 1>& ToolBarButtons() {
  static const std::array<ToolButton, kBarButtonCount + 1> table = {{
      {0, 0, "", "区切り", Icon::kSeparator},
      {1, kMenuFileNew, "新規", "新規", Icon::kNew},
      {2, kMenuFileOpen, "開く", "開く", Icon::kOpen},
      {3, kMenuFileSave, "保存", "保存", Icon::kSave},
      {4, kMenuEditCut, "切り取り", "切り取り", Icon::kCut},
      {5, kMenuEditCopy, "コピー", "コピー", Icon::kCopy},
      {6, kMenuEditPaste, "貼り付け", "貼り付け", Icon::kPaste},
      {7, kMenuFilePrint, "印刷", "印刷", Icon::kPrint},
      {8, kMenuTranslateToEnd, "翻訳", "翻訳", Icon::kTranslate},
      {9, kMenuTranslateStop, "中止", "中止", Icon::kStop},
      {10, kMenuUserDictionary, "登録", "登録", Icon::kRegister},
      {11, kMenuTranslateFiles, "ファイル", "ファイル", Icon::kFiles},
      {12, kMenuMailBoth, "メール", "メール", Icon::kMail},
      {13, kMenuAppAbout, "ﾊﾞｰｼﾞｮﾝ", "バージョン", Icon::kAbout},
      {14, kMenuModeKj, "韓日", "韓日", Icon::kModeKj},
      {15, kMenuModeJkj, " 日韓日 ", "日韓日", Icon::kModeJkj},
      {16, kMenuSettings, "設定", "設定", Icon::kSettings},
  }};
  return table;
}

BarSettings BarSettings::Defaults() {
  BarSettings s;
  s.style = 3;
  // Flags and order must name the same buttons: the ones here stand for 1, 2, 8, 9, 10, 12, 14, 15
  // and 16, as in the array below. A button flagged but missing from the order would appear in
  // neither of the dialog's lists.
  s.flags = {1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 1, 1, 1};
  s.order.fill(-1);
  const int buttons[] = {1, 2, 8, 9, 10, 12, 14, 15, 16};
  std::copy(std::begin(buttons), std::end(buttons), s.order.begin());
  return s;
}

BarSettings BarSettings::Load() {
  const BarSettings d = Defaults();
  BarSettings s;
  // The mask keeps the two style bits of whatever number is stored, so 7 is read as 3.
  s.style = AppSettings::GetProfileInt("DISPLAY", "BARDISP", d.style) & 3;
  for (int i = 0; i < kBarButtonCount; ++i)
    s.flags[i] = AppSettings::GetProfileInt("DISPLAY", "BARBUTTON" + std::to_string(i), d.flags[i]);
  for (int i = 0; i < kBarOrderSize; ++i)
    s.order[i] = AppSettings::GetProfileInt("DISPLAY", "BARBUTTONL" + std::to_string(i), d.order[i]);
  return s;
}

bool BarSettings::Save() const {
  // The write stands before "&& ok" in the loops below, so one failed value does not keep the
  // later ones from being written.
  bool ok = AppSettings::WriteUserInt("DISPLAY", "BARDISP", style);
  for (int i = 0; i < kBarButtonCount; ++i)
    ok = AppSettings::WriteUserInt("DISPLAY", "BARBUTTON" + std::to_string(i), flags[i]) && ok;
  for (int i = 0; i < kBarOrderSize; ++i)
    ok = AppSettings::WriteUserInt("DISPLAY", "BARBUTTONL" + std::to_string(i), order[i]) && ok;
  return ok;
}

// Labels add 16 to the button height (22 becomes 38, 30 becomes 46) and leave the width alone.
BarMetrics MetricsOfStyle(int style) {
  switch (style & 3) {
    case 0: return {16, 23, 22};
    case 1: return {24, 31, 30};
    case 2: return {16, 23, 38};
    default: return {24, 31, 46};
  }
}

std::vector<BarEntry> BarEntries(const BarSettings& settings) {
  std::vector<BarEntry> entries;
  int images = 0;
  for (int i = 0; i < kBarOrderSize && settings.order[i] != -1; ++i) {
    const int n = settings.order[i];
    // Only -1 ends the list. Another number outside the table is skipped here, before it can be
    // used as an index.
    if (n < 0 || n > kBarButtonCount) continue;
    BarEntry e;
    if (n == 0) {
      e.separator = true;
    } else {
      const ToolButton& b = ToolBarButtons()[n];
      e.number = n;
      e.command = b.command;
      // Separators take no image, so the order 8, 0, 9 gives the image indexes 0, -1, 1.
      e.imageIndex = images++;
      e.labelled = settings.Labels();
      e.icon = b.icon;
    }
    entries.push_back(e);
  }
  return entries;
}

// Out-of-range numbers are dropped here because Remove uses a row's number minus one as an index
// into flags.
ToolBarCustomizer::ToolBarCustomizer(const BarSettings& settings) : settings_(settings) {
  FillAvailable();
  for (int i = 0; i < kBarOrderSize && settings_.order[i] != -1; ++i)
    if (settings_.order[i] >= 0 && settings_.order[i] <= kBarButtonCount)
      current_.push_back(settings_.order[i]);
}

void ToolBarCustomizer::FillAvailable() {
  available_.assign(1, 0);
  for (int n = 1; n <= kBarButtonCount; ++n)
    if (settings_.flags[n - 1] == 0) available_.push_back(n);
}

// The button number is read before FillAvailable rebuilds the list and shifts its rows. With the
// default settings row 1 is button 3; once added, row 1 is button 4.
int ToolBarCustomizer::Add(int availableRow, int beforeRow) {
  if (availableRow < 0 || availableRow >= static_cast<int>(available_.size())) return -1;
  const int n = available_[availableRow];
  if (n != 0) settings_.flags[n - 1] = 1;
  FillAvailable();
  if (beforeRow < 0 || beforeRow > static_cast<int>(current_.size()))
    beforeRow = static_cast<int>(current_.size());
  current_.insert(current_.begin() + beforeRow, n);
  return beforeRow;
}

void ToolBarCustomizer::Remove(int row) {
  if (row < 0 || row >= static_cast<int>(current_.size())) return;
  const int n = current_[row];
  if (n != 0) settings_.flags[n - 1] = 0;
  current_.erase(current_.begin() + row);
  FillAvailable();
}

// The position counts the rows left after the removal: moving row 0 of 1, 2, 8, 9 to position 2
// gives 2, 8, 1, 9.
void ToolBarCustomizer::Move(int row, int position) {
  if (row < 0 || row >= static_cast<int>(current_.size())) return;
  const int n = current_[row];
  current_.erase(current_.begin() + row);
  position = std::clamp(position, 0, static_cast<int>(current_.size()));
  current_.insert(current_.begin() + position, n);
}

void ToolBarCustomizer::Reset() {
  const BarSettings d = BarSettings::Defaults();
  settings_.style = 3;
  settings_.flags = d.flags;
  settings_.order = d.order;
  current_.clear();
  // Walking the flags rather than the order array gives the rows in number order.
  for (int n = 1; n <= kBarButtonCount; ++n)
    if (d.flags[n - 1]) current_.push_back(n);
  FillAvailable();
}

bool ToolBarCustomizer::Commit(BarSettings* out, std::string* message) const {
  // The order list holds kBarOrderSize entries; a row more would have no place.
  if (current_.size() > static_cast<std::size_t>(kBarOrderSize)) {
    if (message) *message = TooManyButtonsMessage();
    return false;
  }
  *out = settings_;
  // The -1 fill ends a list shorter than the array. A full list has no -1, and readers stop at
  // kBarOrderSize instead.
  out->order.fill(-1);
  std::copy(current_.begin(), current_.end(), out->order.begin());
  return true;
}

std::string TooManyButtonsMessage() {
  return "ボタン数が多すぎます。" + std::to_string(kBarOrderSize) + "個以下にしてください";
}

}  // namespace tav::app
