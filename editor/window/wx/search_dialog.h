// The modeless Find and Replace dialogs on the desktop, over the dialogs' models: one search
// text per language, shown in the language of the text at the editor's caret in input-method
// edits switched to that language, the buttons
// enabled while there is something to find, each button handed to the editor window.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <memory>

#include "editor/window/search_dialogs.h"
#include "editor/window/wx/display_fonts.h"
#include "editor/window/wx/ime_edit_ctrl.h"

namespace tav::win::wxui {

// Control ids of the dialogs' buttons.
enum SearchControl : int {
  kIdFindNext = 1119,
  kIdReplaceNext = 1128,
  kIdReplaceAll = 1129,
};

class FindDialog : public wxDialog {
 public:
  // Opens the editor's find command and shows its preset values.
  FindDialog(wxWindow* parent, NEdit2& editor, const DisplayFonts& fonts);
  ImeEditCtrl& FindEdit() { return *find_; }
  wxButton& FindNextButton() { return *next_; }
  wxRadioButton& UpButton() { return *up_; }
  wxCheckBox& MatchCaseBox() { return *matchCase_; }

 private:
  void ShowText();
  void StoreText();
  void Close();

  NEdit2& editor_;
  const DisplayFonts& fonts_;
  std::unique_ptr<FindDialogModel> model_;
  ImeEditCtrl* find_ = nullptr;
  wxButton* next_ = nullptr;
  wxRadioButton* up_ = nullptr;
  wxRadioButton* down_ = nullptr;
  wxCheckBox* matchCase_ = nullptr;
};

class ReplaceDialog : public wxDialog {
 public:
  ReplaceDialog(wxWindow* parent, NEdit2& editor, const DisplayFonts& fonts);
  ImeEditCtrl& FindEdit() { return *find_; }
  ImeEditCtrl& ReplaceEdit() { return *replace_; }
  wxButton& Button(int id) { return *static_cast<wxButton*>(FindWindow(id)); }

 private:
  void ShowTexts();
  void StoreTexts();
  void Press(ReplaceAction action);
  void Close();

  NEdit2& editor_;
  const DisplayFonts& fonts_;
  std::unique_ptr<ReplaceDialogModel> model_;
  ImeEditCtrl* find_ = nullptr;
  ImeEditCtrl* replace_ = nullptr;
  wxCheckBox* matchCase_ = nullptr;
};

}  // namespace tav::win::wxui
