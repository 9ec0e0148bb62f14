// The main dialog on the desktop.
#include "userdict/wx/soraby_dialog.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdio>

#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/wx/frame_requests.h"
#include "platform/wx/utf8_text.h"
#include "userdict/services.h"
#include "userdict/soraby_strings.h"
#include "userdict/user_text.h"
#include "userdict/wx/about_box.h"
#include "userdict/wx/flat_button.h"

namespace soraby::wxui {

namespace {
using plat::gui::U;

// The class under which the dialog's handle is listed.
constexpr const char* kDialogClass = "SorabyDialog";

wxFont WordFont(int tab) {
  return wxFont(wxFontInfo(11).FaceName(tab == kTabKJ ? "Noto Sans CJK KR" : "Noto Sans CJK JP"));
}

SorabyDialog* g_dialog = nullptr;
}  // namespace

void InstallMessageBoxes() {
  plat::SetMessageBoxHook([](const plat::MessageBoxRequest& request) {
    long style = 0;
    switch (request.type & 0xF) {
      case plat::MB_OKCANCEL: style = wxOK | wxCANCEL; break;
      case plat::MB_YESNOCANCEL: style = wxYES_NO | wxCANCEL; break;
      case plat::MB_YESNO: style = wxYES_NO; break;
      default: style = wxOK; break;
    }
    switch (request.type & 0xF0) {
      case plat::MB_ICONERROR: style |= wxICON_ERROR; break;
      case plat::MB_ICONQUESTION: style |= wxICON_QUESTION; break;
      case plat::MB_ICONWARNING: style |= wxICON_WARNING; break;
      case plat::MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
      default: break;
    }
    wxWindow* owner = request.owner != 0 && g_dialog ? g_dialog : nullptr;
    wxMessageDialog box(owner, wxString::FromUTF8(request.text), wxString::FromUTF8(request.caption),
                        style);
    switch (box.ShowModal()) {
      case wxID_YES: return int{plat::IDYES};
      case wxID_NO: return int{plat::IDNO};
      case wxID_CANCEL: return int{plat::IDCANCEL};
      default: return int{plat::IDOK};
    }
  });
}

SorabyDialog::SorabyDialog(CSorabyDialogModel& model)
    : wxDialog(nullptr, wxID_ANY, U(LoadString(kStrTitle)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX),
      model_(model) {
  SetFont(wxFont(wxFontInfo(10).FaceName("Noto Sans CJK JP")));
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* wordRow = new wxBoxSizer(wxHORIZONTAL);
  wordRow->Add(new wxStaticText(this, wxID_ANY, U("単語[原文]")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  // The word box types the source language of its tab (Korean or Japanese) and switches the
  // keyboard to it whenever it gets the focus.
  word_ = new tav::win::wxui::ImeEditCtrl(this, kIdWord, wxSize(300, -1), wxTE_PROCESS_ENTER);
  // As high as either tab's font needs, so that a change of tab moves nothing.
  int wordHeight = 0;
  for (int tab : {kTabJK, kTabKJ}) {
    word_->SetFont(WordFont(tab));
    word_->InvalidateBestSize();
    wordHeight = std::max(wordHeight, word_->GetBestSize().y);
  }
  word_->SetMinSize(wxSize(300, wordHeight));
  wordRow->Add(word_, 1, wxALIGN_CENTER_VERTICAL);
  top->Add(wordRow, 0, wxEXPAND | wxALL, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  const struct {
    int id;
    const char* caption;
    Icon icon;
  } kButtons[] = {{kIdSearch, "検索", Icon::kSearch},   {kIdRegister, "登録", Icon::kRegister},
                  {kIdDelete, "削除", Icon::kDelete},   {kIdSave, "保存", Icon::kSave},
                  {wxID_OK, "閉じる", Icon::kClose}};
  for (const auto& b : kButtons) {
    auto* button = new FlatButton(this, b.id, U(b.caption), MakeIcon(b.icon, true), MakeIcon(b.icon, false));
    buttons->Add(button, 0, wxRIGHT, 6);
  }
  // The about box, which the desktop's window menu cannot offer, from a button of its own.
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, kIdAbout, U(LoadString(kStrAboutMenu))), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  tabs_ = new wxNotebook(this, kIdTabs);
  for (int tab : {kTabJK, kTabKJ}) {
    views_[static_cast<std::size_t>(tab)] =
        new RecordListView(tabs_, tab == kTabJK ? kIdListJK : kIdListKJ, model_.List(tab),
                           [this] { UpdateStatus(); });
    tabs_->AddPage(views_[static_cast<std::size_t>(tab)], U(LoadString(tab == kTabJK ? kStrTabJK : kStrTabKJ)));
  }
  top->Add(tabs_, 1, wxEXPAND | wxALL, 8);
  status_ = new wxStaticText(this, kIdStatus, U("単語 :"), wxDefaultPosition, wxDefaultSize,
                             wxBORDER_SUNKEN | wxST_NO_AUTORESIZE);
  top->Add(status_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizer(top);
  SetSize(FromDIP(wxSize(680, 520)));
  SetIcon(ProgramIcon());

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); }, kIdSearch);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRegister(); }, kIdRegister);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kIdDelete);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); }, kIdSave);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TryClose(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowAboutBox(this); }, kIdAbout);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (e.CanVeto()) e.Veto();
    CallAfter([this] { TryClose(); });
  });
  // Esc closes the way the close button does, asking first when something is unsaved; in the
  // word box it does nothing, in the translation box it cancels the edit.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() != WXK_ESCAPE) {
      e.Skip();
      return;
    }
    if (FindFocus() == word_) return;
    if (View(model_.m_nTab).IsEditing()) {
      e.Skip();
      return;
    }
    TryClose();
  });
  word_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnRegister(); });
  word_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // The box holds no more than a record's word field, cut on a character boundary.
    const std::string bytes = word_->Bytes();
    const std::size_t limit = CSorabyDialogModel::WordLimit(model_.m_nTab);
    if (bytes.size() <= limit) return;
    word_->SetBytes(CutToBytes(bytes, limit, word_->CodePage()));
    word_->SetInsertionPointEnd();
  });
  tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    if (e.GetEventObject() != tabs_) return;
    ReadWord();
    SetTab(e.GetSelection(), true);
  });

  // The handle other programs find it by.
  hwnd_ = plat::CreateWindow(
      [this](plat::HWND h, std::uint32_t m, plat::WPARAM w, plat::LPARAM l) { return WindowProc(h, m, w, l); },
      kDialogClass, LoadString(kStrTitle));
  g_hMainWindow = hwnd_;
  g_dialog = this;
  if (hwnd_) plat::gui::TrackFrameState(*this, hwnd_);

  // Opening: the tab from the start, its list loaded, the command-line word looked up.
  tabs_->ChangeSelection(static_cast<std::size_t>(model_.m_nTab));
  const int found = model_.Open();
  SetTab(model_.m_nTab, false);
  View(model_.m_nTab).Refill();
  if (found >= 0) View(model_.m_nTab).SelectRow(found, RecordListView::kColWord);
  Centre();
}

SorabyDialog::~SorabyDialog() {
  g_dialog = nullptr;
  g_hMainWindow = 0;
  if (hwnd_) plat::DestroyWindow(hwnd_);
}

plat::LRESULT SorabyDialog::WindowProc(plat::HWND hwnd, std::uint32_t message, plat::WPARAM wParam,
                                       plat::LPARAM lParam) {
  if (auto answer = plat::gui::AnswerFrameRequest(*this, hwnd, message, wParam, lParam)) return *answer;
  if (message == plat::WM_CLOSE) {
    // Closed from outside (the editor, by the title): the same close as the close button.
    CallAfter([this] { TryClose(); });
    return 0;
  }
  return plat::DefWindowProc(hwnd, message, wParam, lParam);
}

// The box is in the current tab's code page, so its bytes are the word's.
void SorabyDialog::ReadWord() { model_.m_strWord = word_->Bytes(); }

void SorabyDialog::ShowWord() { word_->SetBytes(model_.m_strWord); }

void SorabyDialog::SetTab(int tab, bool switching) {
  const int left = model_.m_nTab;
  if (switching && View(left).IsEditing()) View(left).CommitEdit();
  model_.SetTab(tab, switching);
  word_->SetCodePage(CSorabyDialogModel::WordCodePage(tab));
  word_->SetFont(WordFont(tab));
  ShowWord();
  model_.EnsureLoaded(tab);
  View(tab).Refill();
  UpdateStatus();
  // A click on a tab gives the tab strip the focus after the page has changed: the word box
  // takes it once the click is done.
  if (switching) {
    CallAfter([this] { FocusWordEdit(); });
  } else {
    FocusWordEdit();
  }
}

void SorabyDialog::UpdateStatus() {
  if (!status_ || !tabs_) return;
  RecordListView& view = View(model_.m_nTab);
  char text[64];
  std::snprintf(text, sizeof text, " :  %3d / %-3d", view.Selected() + 1, view.Model().Count());
  status_->SetLabel(U(LoadString(kStrWordPosition)) + wxString::FromUTF8(text));
}

// The box switches the keyboard as it gets the focus; when it has it already (the tab changed
// under it), it is asked again, for the language it may just have changed to.
void SorabyDialog::FocusWordEdit() {
  if (word_->HasFocus()) {
    word_->SwitchKeyboard();
  } else {
    word_->SetFocus();
  }
  word_->SelectAll();
}

void SorabyDialog::SelectFault(const TextFault& fault) {
  const unsigned cp = CSorabyDialogModel::WordCodePage(model_.m_nTab);
  const long from = static_cast<long>(FromCodePage(model_.m_strWord.substr(0, fault.start), cp).length());
  const long to = static_cast<long>(FromCodePage(model_.m_strWord.substr(0, fault.end), cp).length());
  word_->SetFocus();
  word_->SetSelection(from, to);
  word_->ShowPosition(from);
}

void SorabyDialog::OnSearch() {
  ReadWord();
  const int row = model_.OnSearch(true);
  if (row >= 0) View(model_.m_nTab).SelectRow(row, RecordListView::kColWord);
  UpdateStatus();
  FocusWordEdit();
}

void SorabyDialog::OnRegister() {
  ReadWord();
  int row = -1;
  TextFault fault;
  switch (model_.OnRegister(&row, &fault)) {
    case CSorabyDialogModel::Register::kEmpty:
      FocusWordEdit();
      break;
    case CSorabyDialogModel::Register::kInvalid:
      SelectFault(fault);
      break;
    case CSorabyDialogModel::Register::kFound:
      View(model_.m_nTab).SelectRow(row, RecordListView::kColWord);
      break;
    case CSorabyDialogModel::Register::kAdded: {
      RecordListView& view = View(model_.m_nTab);
      view.Refill();
      view.SetFocus();
      view.OpenTranslationEditor(row);
      break;
    }
  }
  UpdateStatus();
}

void SorabyDialog::OnDelete() {
  RecordListView& view = View(model_.m_nTab);
  if (view.IsEditing()) view.CancelEdit();
  if (model_.OnDelete(view.Selected()) > 0) view.Refill();
  UpdateStatus();
}

void SorabyDialog::RefreshViews() {
  for (RecordListView* view : views_) view->Refill();
}

void SorabyDialog::OnSave() {
  ReadWord();
  for (RecordListView* view : views_) {
    if (view->IsEditing()) view->CommitEdit();
  }
  int tab = -1, row = -1;
  model_.OnSave(&tab, &row);
  RefreshViews();
  if (tab >= 0) View(tab).SelectRow(row, RecordListView::kColTranslation);
}

void SorabyDialog::TryClose() {
  if (closing_) return;
  closing_ = true;
  ReadWord();
  const bool end = model_.OnClose();
  RefreshViews();
  closing_ = false;
  if (end && IsModal()) EndModal(wxID_OK);
}

}  // namespace soraby::wxui
