// The settings sheet and its pages.
#include "palette/wx/settings_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "palette/palette_app.h"
#include "palette/palette_options.h"
#include "palette/wx/palette_frame.h"

namespace gremmit::wxui {

namespace {

// The labels in this file are UTF-8 literals. A wxString made straight from a char pointer would
// be decoded by the current locale, which can garble the Japanese text, so labels go through here.
wxString Wx(const char* utf8) { return wxString::FromUTF8(utf8); }

enum : int {
  kIdList = 1076,
  kIdVertical = 1021,
  kIdQuitDictTool = 1006,
  kIdAbout = 1065,
  kIdReset = 12321,
};

}  // namespace

// Builds the whole sheet, then shows the remembered page. The build order fixes the page indices:
// 0 buttons, 1 add-ins, 2 other. OnPageShown and ResetActivePage test for these numbers, so a page
// that is moved or inserted needs both changed.
SettingsDialog::SettingsDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, Wx(kStrSettingsCaption)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  pages_ = new wxNotebook(this, wxID_ANY);
  BuildButtonPage();
  BuildAddinPage();
  BuildOtherPage();
  sizer->Add(pages_, 1, wxEXPAND | wxALL, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, Wx("設定(&S)"));
  auto* cancel = new wxButton(this, wxID_CANCEL, Wx("キャンセル"));
  reset_ = new wxButton(this, kIdReset, Wx("リセット(&R)"));
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(cancel, 0, wxRIGHT, 6);
  buttons->Add(reset_, 0);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(sizer);

  // This handler does not skip the event, so wxDialog's own handling of wxID_OK does not run and
  // ApplyAndClose has to end the modal loop itself. The cancel button has no handler here and is
  // left to wxDialog, so neither model is applied.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ApplyAndClose(); });
  reset_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ResetActivePage(); });
  // Bound only after the pages and reset_ exist, because OnPageShown uses reset_. The check of the
  // event object keeps out page changes that bubble up from another book control inside a page.
  pages_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
    if (event.GetEventObject() == pages_) OnPageShown(event.GetSelection());
  });
  const int page = ReadActivePage();
  // ChangeSelection sends no page-changed event, unlike SetSelection, so OnPageShown is called by
  // hand. Without that call the first page would stay unfilled.
  pages_->ChangeSelection(static_cast<std::size_t>(page));
  OnPageShown(page);
  CentreOnScreen();
}

void SettingsDialog::BuildButtonPage() {
  auto* page = new wxPanel(pages_);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* shown = new wxStaticBoxSizer(wxVERTICAL, page, Wx("表示するボタン"));
  list_ = new wxListCtrl(shown->GetStaticBox(), kIdList, wxDefaultPosition, wxSize(220, 200),
                         wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
  // CheckItem and IsItemChecked work only on a list with check boxes enabled, so this comes before
  // ShowButtonPage can run.
  list_->EnableCheckBoxes(true);
  // Report mode shows items only in columns, so one is needed even though the header is hidden.
  list_->InsertColumn(0, "", wxLIST_FORMAT_LEFT, 210);
  shown->Add(list_, 1, wxEXPAND | wxALL, 4);
  row->Add(shown, 1, wxEXPAND | wxALL, 6);
  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* settings = new wxStaticBoxSizer(wxVERTICAL, page, Wx("ボタンの設定"));
  vertical_ = new wxCheckBox(settings->GetStaticBox(), kIdVertical, Wx("ボタンを縦に並べる(&T)"));
  settings->Add(vertical_, 0, wxALL, 6);
  right->Add(settings, 0, wxEXPAND | wxBOTTOM, 8);
  quitDictTool_ = new wxCheckBox(page, kIdQuitDictTool, Wx("終了時にZelkワードも終了する(&E)"));
  right->Add(quitDictTool_, 0, wxALL, 4);
  row->Add(right, 0, wxALL, 6);
  page->SetSizer(row);
  pages_->AddPage(page, Wx("パレット"));
}

void SettingsDialog::BuildAddinPage() {
  // The row order here is the order on screen; the host value picks the slot in hosts_, so the two
  // may differ. Each host below kHostCount needs a row, because ShowAddinPage and ReadAddinPage
  // use every slot without a null check.
  static const struct {
    AddinPageModel::Host host;
    int id;
    const char* label;
  } kBoxes[] = {
      {AddinPageModel::kWord, 1198, "Microsoft Word アドイン(&W)"},
      {AddinPageModel::kExcel, 1199, "Microsoft Excel アドイン(&E)"},
      {AddinPageModel::kPowerPoint, 1200, "Microsoft PowerPoint アドイン(&P)"},
      {AddinPageModel::kOutlook, 1203, "Microsoft OutLook アドイン(&O)"},
      {AddinPageModel::kIE, 1201, "Microsoft Internet Explorer アドイン(&I)"},
      {AddinPageModel::kAcrobat, 1202, "Adobe Acrobat アドイン(&A)"},
  };
  auto* page = new wxPanel(pages_);
  auto* column = new wxBoxSizer(wxVERTICAL);
  for (const auto& box : kBoxes) {
    hosts_[box.host] = new wxCheckBox(page, box.id, Wx(box.label));
    column->Add(hosts_[box.host], 0, wxLEFT | wxTOP, 12);
  }
  page->SetSizer(column);
  pages_->AddPage(page, Wx("アドイン"));
}

void SettingsDialog::BuildOtherPage() {
  auto* page = new wxPanel(pages_);
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, page, Wx("バージョン情報"));
  group->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY,
                              Wx("パレットのバージョン情報を表示します。")),
             1, wxALIGN_CENTER_VERTICAL | wxALL, 6);
  auto* about = new wxButton(group->GetStaticBox(), kIdAbout, Wx("バージョン情報(&A)..."));
  about->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowAboutBox(this); });
  group->Add(about, 0, wxALL, 6);
  column->Add(group, 0, wxEXPAND | wxALL, 6);
  page->SetSizer(column);
  pages_->AddPage(page, Wx("その他"));
}

// Fills a page's model the first time the page comes to the front. Coming back to it later leaves
// the controls alone, so edits not yet applied survive a change of page. Page 2 has no model,
// hence no reset.
void SettingsDialog::OnPageShown(int page) {
  GetPaletteOptions().activePage = page;
  if (page == 0 && !buttonPage_.initialised) {
    buttonPage_.Fill();
    ShowButtonPage();
  }
  if (page == 1 && !addinPage_.loaded) {
    addinPage_.Load();
    ShowAddinPage();
  }
  reset_->Enable(page != 2);
}

// Rows are inserted in item order, so row i stands for items[i]. ReadButtonPage relies on that, so
// the list must not be sorted. The old rows go first because a reset calls this again.
void SettingsDialog::ShowButtonPage() {
  list_->DeleteAllItems();
  for (std::size_t i = 0; i < buttonPage_.items.size(); ++i) {
    const long item = list_->InsertItem(static_cast<long>(i),
                                        wxString::FromUTF8(buttonPage_.items[i].description.c_str()));
    list_->CheckItem(item, buttonPage_.items[i].checked);
  }
  vertical_->SetValue(buttonPage_.vertical);
  quitDictTool_->SetValue(buttonPage_.quitDictTool);
}

void SettingsDialog::ReadButtonPage() {
  for (std::size_t i = 0; i < buttonPage_.items.size(); ++i) {
    buttonPage_.items[i].checked = list_->IsItemChecked(static_cast<long>(i));
  }
  buttonPage_.vertical = vertical_->GetValue();
  buttonPage_.quitDictTool = quitDictTool_->GetValue();
}

void SettingsDialog::ShowAddinPage() {
  for (int h = 0; h < AddinPageModel::kHostCount; ++h) {
    hosts_[h]->SetValue(addinPage_.boxes[h].checked);
    hosts_[h]->Show(addinPage_.boxes[h].visible);
    hosts_[h]->Enable(addinPage_.boxes[h].enabled);
  }
}

// Hidden and disabled boxes are read as well; they give back the value ShowAddinPage put in them.
void SettingsDialog::ReadAddinPage() {
  for (int h = 0; h < AddinPageModel::kHostCount; ++h) {
    addinPage_.boxes[h].checked = hosts_[h]->GetValue();
  }
}

// A page that was not opened is skipped: its controls were never filled from the model, and
// reading them would replace the real settings with blank ones.
void SettingsDialog::ApplyAndClose() {
  if (buttonPage_.initialised) {
    ReadButtonPage();
    buttonPage_.Apply();
  }
  if (addinPage_.loaded) {
    ReadAddinPage();
    addinPage_.Apply();
  }
  WriteActivePage(pages_->GetSelection());
  EndModal(wxID_OK);
}

void SettingsDialog::ResetActivePage() {
  switch (pages_->GetSelection()) {
    case 0:
      buttonPage_.Reset();
      ShowButtonPage();
      break;
    case 1:
      // This page is reset by loading its model again, which drops the ticks changed since it was
      // shown.
      addinPage_.Load();
      ShowAddinPage();
      break;
    default: break;
  }
}

}  // namespace gremmit::wxui
