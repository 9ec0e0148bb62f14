// The settings sheet on the desktop: the tabs "日韓辞書", "韓日辞書" and "ﾌｫﾝﾄと配色" over the
// sheet's logic, and the buttons 設定 (OK), ｷｬﾝｾﾙ and ﾘｾｯﾄ closed up to the right edge.
#pragma once

#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>

#include <array>

#include "editor/app/settings_sheet.h"
#include "editor/window/wx/font_colour_panel.h"

namespace tav::app::wxui {

// Control ids of the sheet and its dictionary pages.
enum SettingsControl : int {
  kIdSheetReset = 12321,
  kIdDicAvailable = 1040,
  kIdDicSelected = 1041,
  kIdDicAdd = 1046,
  kIdDicRemove = 164,
  kIdDicUp = 1097,
  kIdDicDown = 1099,
};

// One dictionary page: the available list, the selected list in priority order, and the
// buttons that move between and within them.
class DicPagePanel : public wxPanel {
 public:
  DicPagePanel(wxWindow* parent, DicPage& page);
  // Shows the page's lists and highlights again.
  void ShowModel();
  wxListCtrl& AvailableList() { return *available_; }
  wxListCtrl& SelectedList() { return *selected_; }

 private:
  DicPage& page_;
  wxListCtrl* available_ = nullptr;
  wxListCtrl* selected_ = nullptr;
  bool filling_ = false;
};

class SettingsSheetDialog : public wxDialog {
 public:
  SettingsSheetDialog(wxWindow* parent, SettingsSheet& sheet);
  wxNotebook& Tabs() { return *tabs_; }
  DicPagePanel& DictionaryPanel(int direction) { return *dicPanels_[direction == 1 ? 1 : 0]; }
  win::wxui::FontColourPanel& FontPanel() { return *fontPanel_; }
  // The buttons' work, also for tests: OK saves and applies the pages shown, then closes.
  void PressOk();
  void PressReset();

 private:
  void PageShown(int page);

  SettingsSheet& sheet_;
  wxNotebook* tabs_ = nullptr;
  std::array<DicPagePanel*, 2> dicPanels_{};
  win::wxui::FontColourPanel* fontPanel_ = nullptr;
};

// Runs the sheet modally; wxID_OK when it was confirmed (the settings are then written).
int RunSettingsSheet(wxWindow* parent, SettingsSheet& sheet);

}  // namespace tav::app::wxui
