// The program's one window: the word box, the five buttons, the two record lists on their tabs
// and the status line, over the dialog's model. Its handle, titled with string 118, is how a
// second start finds it and how the editor closes it.
#pragma once

#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <array>

#include "editor/window/wx/ime_edit_ctrl.h"
#include "platform/window_types.h"
#include "userdict/dialog_model.h"
#include "userdict/wx/record_list_view.h"

namespace soraby::wxui {

// Control ids, as other code and the tests address them.
enum SorabyControl : int {
  kIdSearch = 1000,
  kIdRegister = 1001,
  kIdDelete = 1002,
  kIdSave = 1003,
  kIdWord = 1004,
  kIdTabs = 1005,
  kIdListJK = 1006,
  kIdListKJ = 1007,
  kIdStatus = 1008,
  // The about box's button, with the command of the window-menu entry it stands for.
  kIdAbout = 16,
};

class SorabyDialog : public wxDialog {
 public:
  explicit SorabyDialog(CSorabyDialogModel& model);
  ~SorabyDialog() override;

  plat::HWND Handle() const { return hwnd_; }
  RecordListView& View(int tab) { return *views_[static_cast<std::size_t>(tab)]; }
  tav::win::wxui::ImeEditCtrl& WordBox() { return *word_; }

  // The close button, the window's close box, Esc and WM_CLOSE: ends the dialog unless the
  // user cancels or a "Yes" could not save.
  void TryClose();

 private:
  void ReadWord();
  void ShowWord();
  void SetTab(int tab, bool switching);
  void UpdateStatus();
  void FocusWordEdit();
  void SelectFault(const TextFault& fault);
  void OnSearch();
  void OnRegister();
  void OnDelete();
  void OnSave();
  void RefreshViews();
  plat::LRESULT WindowProc(plat::HWND hwnd, std::uint32_t message, plat::WPARAM wParam,
                           plat::LPARAM lParam);

  CSorabyDialogModel& model_;
  tav::win::wxui::ImeEditCtrl* word_ = nullptr;
  wxNotebook* tabs_ = nullptr;
  wxStaticText* status_ = nullptr;
  std::array<RecordListView*, 2> views_{};
  plat::HWND hwnd_ = 0;
  bool closing_ = false;
};

// Shows the boxes of plat::MessageBox as the desktop's message dialogs.
void InstallMessageBoxes();

}  // namespace soraby::wxui
