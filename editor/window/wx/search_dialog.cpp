// The Find and Replace dialogs.
#include "editor/window/wx/search_dialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statbox.h>

#include "platform/codepage.h"
#include "platform/wx/utf8_text.h"

namespace tav::win::wxui {

namespace {
constexpr int kDialogPoints = 9;

using plat::gui::U;

// The edit's text as bytes of the caret text's code page.
std::string EditBytes(const ImeEditCtrl& edit, int kind) {
  // Uses the kind the caller passes, not the edit's own code page as ImeEditCtrl::Bytes does. The
  // two agree once ShowText or ShowTexts has run for the current caret side.
  return plat::Convert(edit.GetValue().utf8_string(), plat::kCpUtf8, KindCodePage(kind));
}

wxFont DialogFont() {
  return wxFont(wxFontInfo(kDialogPoints).FaceName("Noto Sans CJK JP"));
}
}  // namespace

// --- Find ---

FindDialog::FindDialog(wxWindow* parent, NEdit2& editor, const DisplayFonts& fonts)
    : wxDialog(parent, wxID_ANY, U("検索")), editor_(editor), fonts_(fonts) {
  SetFont(DialogFont());
  const SearchDialogValues preset = editor_.OpenFindDialog(true);
  // Must exist before ShowText and the event handlers below, which use it without a check.
  model_ = std::make_unique<FindDialogModel>(preset, editor_.GetCaretSide());

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, U("検索する文字列(&N)")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  find_ = new ImeEditCtrl(this, 1019, wxSize(220, -1));
  row->Add(find_, 1);
  left->Add(row, 0, wxEXPAND | wxALL, 6);
  auto* options = new wxBoxSizer(wxHORIZONTAL);
  matchCase_ = new wxCheckBox(this, 1116, U("大文字と小文字を区別する(&C)"));
  matchCase_->SetValue(preset.matchCase);
  options->Add(matchCase_, 0, wxALIGN_BOTTOM | wxRIGHT, 8);
  auto* direction = new wxStaticBoxSizer(wxHORIZONTAL, this, U("検索する方向"));
  up_ = new wxRadioButton(direction->GetStaticBox(), 1120, U("上へ(&U)"), wxDefaultPosition,
                          wxDefaultSize, wxRB_GROUP);
  down_ = new wxRadioButton(direction->GetStaticBox(), 1121, U("下へ(&D)"));
  (preset.down ? down_ : up_)->SetValue(true);
  direction->Add(up_, 0, wxRIGHT, 6);
  direction->Add(down_);
  options->Add(direction);
  left->Add(options, 0, wxALL, 6);
  top->Add(left, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  next_ = new wxButton(this, kIdFindNext, U("次を検索(&F)"));
  next_->SetDefault();
  buttons->Add(next_, 0, wxEXPAND | wxBOTTOM, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, U("ｷｬﾝｾﾙ")), 0, wxEXPAND);
  top->Add(buttons, 0, wxALL, 6);
  SetSizerAndFit(top);

  // Comes after the controls are made, as it fills the edit and sets the state of next_. SetBytes
  // uses ChangeValue, which sends no text event, so loading a text does not come back as a change
  // by the user.
  ShowText();
  // The edit's own check runs first, so the value read here is already one that the edit's code
  // page can hold.
  find_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    model_->OnTextChanged(EditBytes(*find_, editor_.GetCaretSide()));
    next_->Enable(model_->FindEnabled());
  });
  // The caret may have moved to the other language's column while the dialog was open, so text and
  // language are loaded again. This runs before the edit's own focus handler, and the skip lets
  // that one go on to switch the keyboard to the language just set.
  find_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    ShowText();
    e.Skip();
  });
  find_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    StoreText();
    e.Skip();
  });
  next_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // The options are read only at the press. The text is already in the model from the text
    // handler, even when Enter presses the button and the edit keeps the focus.
    model_->SetOptions(matchCase_->GetValue(), down_->GetValue());
    editor_.OnFindNext(model_->FindNext());
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Close(); });
}

void FindDialog::ShowText() {
  const int kind = editor_.GetCaretSide();
  model_->OnFocus(kind);
  // The code page goes first because SetBytes decodes with it; in the other order the bytes would
  // be read in the previous language.
  find_->SetCodePage(KindCodePage(kind));
  find_->SetBytes(model_->Text());
  next_->Enable(model_->FindEnabled());
}

void FindDialog::StoreText() {
  const int kind = editor_.GetCaretSide();
  // The model gets the latest text before it hears of the blur, and one kind, read once, serves
  // both calls.
  model_->OnTextChanged(EditBytes(*find_, kind));
  model_->OnBlur(kind);
}

void FindDialog::Close() {
  // The editor is told before the dialog goes. Destroy puts off the deletion of a top-level window
  // until pending events are handled, which matters because this runs inside the dialog's own
  // handlers.
  editor_.OnFindClose();
  Destroy();
}

// --- Replace ---

ReplaceDialog::ReplaceDialog(wxWindow* parent, NEdit2& editor, const DisplayFonts& fonts)
    : wxDialog(parent, wxID_ANY, U("置換")), editor_(editor), fonts_(fonts) {
  SetFont(DialogFont());
  const SearchDialogValues preset = editor_.OpenFindDialog(false);
  model_ = std::make_unique<ReplaceDialogModel>(preset, editor_.GetCaretSide());

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  // Column 1 holds the edits, so they take any spare width while the labels keep theirs.
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, U("検索する文字列(&N)")), 0, wxALIGN_CENTER_VERTICAL);
  find_ = new ImeEditCtrl(this, 1130, wxSize(220, -1));
  grid->Add(find_, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, U("置換する文字列(&P)")), 0, wxALIGN_CENTER_VERTICAL);
  replace_ = new ImeEditCtrl(this, 1122, wxSize(220, -1));
  grid->Add(replace_, 1, wxEXPAND);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(grid, 0, wxEXPAND | wxALL, 6);
  matchCase_ = new wxCheckBox(this, 1123, U("大文字と小文字を区別する(&C)"));
  matchCase_->SetValue(preset.matchCase);
  left->Add(matchCase_, 0, wxALL, 6);
  top->Add(left, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* next = new wxButton(this, kIdFindNext, U("次を検索(&F)"));
  next->SetDefault();
  buttons->Add(next, 0, wxEXPAND | wxBOTTOM, 4);
  buttons->Add(new wxButton(this, kIdReplaceNext, U("置換して次に(&R)")), 0, wxEXPAND | wxBOTTOM, 4);
  buttons->Add(new wxButton(this, kIdReplaceAll, U("全て置換(&A)")), 0, wxEXPAND | wxBOTTOM, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, U("ｷｬﾝｾﾙ")), 0, wxEXPAND);
  top->Add(buttons, 0, wxALL, 6);
  SetSizerAndFit(top);

  ShowTexts();
  // Both edits get the same handlers, and each handler deals with both texts, since the model
  // takes them as a pair: typing in one field also sends the other again.
  for (ImeEditCtrl* edit : {find_, replace_}) {
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      const int kind = editor_.GetCaretSide();
      model_->OnTextChanged(EditBytes(*find_, kind), EditBytes(*replace_, kind));
      for (int id : {kIdFindNext, kIdReplaceNext, kIdReplaceAll}) Button(id).Enable(model_->ButtonsEnabled());
    });
    edit->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
      ShowTexts();
      e.Skip();
    });
    edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      StoreTexts();
      e.Skip();
    });
  }
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Press(ReplaceAction::kFindNext); }, kIdFindNext);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Press(ReplaceAction::kReplaceNext); }, kIdReplaceNext);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Press(ReplaceAction::kReplaceAll); }, kIdReplaceAll);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Close(); });
}

void ReplaceDialog::ShowTexts() {
  const int kind = editor_.GetCaretSide();
  model_->OnFocus(kind);
  // Both edits change code page before either gets its bytes, for the same reason as in
  // FindDialog::ShowText.
  for (ImeEditCtrl* edit : {find_, replace_}) edit->SetCodePage(KindCodePage(kind));
  find_->SetBytes(model_->FindText());
  replace_->SetBytes(model_->ReplaceText());
  for (int id : {kIdFindNext, kIdReplaceNext, kIdReplaceAll}) Button(id).Enable(model_->ButtonsEnabled());
}

void ReplaceDialog::StoreTexts() {
  const int kind = editor_.GetCaretSide();
  model_->OnTextChanged(EditBytes(*find_, kind), EditBytes(*replace_, kind));
  model_->OnBlur(kind);
}

void ReplaceDialog::Press(ReplaceAction action) {
  // Stores the texts first: a press by Enter can leave the focus in an edit, so its kill-focus
  // handler may not have run. The match-case choice follows, and only then does the model turn the
  // action into what the editor receives.
  StoreTexts();
  model_->SetMatchCase(matchCase_->GetValue());
  editor_.OnReplace(model_->Press(action));
}

void ReplaceDialog::Close() {
  // The same call ends both dialogs for the editor, and again it comes before Destroy.
  editor_.OnFindClose();
  Destroy();
}

}  // namespace tav::win::wxui
