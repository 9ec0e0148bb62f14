// The palette's settings: a sheet of three pages ("パレット", "アドイン", "その他") over the
// pages' logic. "設定(&S)" applies the pages that were shown, "リセット(&R)" restores the
// page in front, "キャンセル" applies nothing.
#pragma once

#include <wx/dialog.h>

#include "palette/settings_model.h"

class wxCheckBox;
class wxListCtrl;
class wxNotebook;

namespace gremmit::wxui {

class SettingsDialog : public wxDialog {
 public:
  explicit SettingsDialog(wxWindow* parent);

  wxNotebook& Pages() { return *pages_; }
  wxListCtrl& ButtonList() { return *list_; }
  // The OK and reset buttons' actions.
  void ApplyAndClose();
  void ResetActivePage();

 private:
  void BuildButtonPage();
  void BuildAddinPage();
  void BuildOtherPage();
  void ShowButtonPage();
  void ReadButtonPage();
  void ShowAddinPage();
  void ReadAddinPage();
  void OnPageShown(int page);

  wxNotebook* pages_ = nullptr;
  wxListCtrl* list_ = nullptr;
  wxCheckBox* vertical_ = nullptr;
  wxCheckBox* quitDictTool_ = nullptr;
  wxCheckBox* hosts_[AddinPageModel::kHostCount] = {};
  wxButton* reset_ = nullptr;
  ButtonPageModel buttonPage_;
  AddinPageModel addinPage_;
};

}  // namespace gremmit::wxui
