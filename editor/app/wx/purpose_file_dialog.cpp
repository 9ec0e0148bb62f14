// The document's open and save dialogs with their purpose list.
#include "editor/app/wx/purpose_file_dialog.h"

#include <gtk/gtk.h>
#include <wx/choice.h>
#include <wx/filedlgcustomize.h>

namespace tav::app::wxui {

class PurposeFileDialog::Hook : public wxFileDialogCustomizeHook {
 public:
  Hook(FilePurposeList& purposes, wxFileDialog& dialog) : purposes_(purposes), dialog_(dialog) {}

  void AddCustomControls(wxFileDialogCustomize& customizer) override {
    // The desktop's file chooser shows the label's text as it stands: no "&" marks a key here.
    customizer.AddStaticText(wxString::FromUTF8("用途:"));
    wxArrayString entries;
    for (const std::string& e : purposes_.Entries()) entries.Add(wxString::FromUTF8(e));
    choice_ = customizer.AddChoice(entries.size(), &entries[0]);
    choice_->SetSelection(purposes_.Selection());
    choice_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { Chosen(event.GetSelection()); });
  }
  void TransferDataFromCustomControls() override {
    if (choice_) purposes_.Select(choice_->GetSelection());
  }

 private:
  // A save purpose replaces the whole name, whatever was typed there.
  void Chosen(int entry) {
    const std::optional<std::string> name = purposes_.Select(entry);
    GtkWidget* widget = dialog_.GetHandle();
    if (name && widget && GTK_IS_FILE_CHOOSER(widget))
      gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(widget), name->c_str());
  }

  FilePurposeList& purposes_;
  wxFileDialog& dialog_;
  wxFileDialogChoice* choice_ = nullptr;
};

PurposeFileDialog::PurposeFileDialog(wxWindow* parent, FilePurposeList::Purpose purpose, int mode,
                                     const std::string& baseName, const std::string& folder)
    : purposes_(purpose, mode, baseName),
      use_(purpose == FilePurposeList::kOpen ? kOpenDialogUse : kSaveDialogUse) {
  const FileDialogPlace place = LoadFileDialogPlace(use_);
  const bool open = purpose == FilePurposeList::kOpen;
  // The first purpose is chosen as the dialog opens: its name is the one proposed.
  const std::string name = purposes_.Select(0).value_or(std::string());
  dialog_ = std::make_unique<wxFileDialog>(
      parent, wxString::FromUTF8(open ? "開く" : "名前をつけて保存"),
      wxString::FromUTF8(folder.empty() ? place.folder : folder), wxString::FromUTF8(name),
      wxString::FromUTF8(open ? kOpenDialogFilter : kSaveDialogFilter),
      open ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (place.filter >= 1 && place.filter <= 4) dialog_->SetFilterIndex(place.filter - 1);
  hook_ = std::make_unique<Hook>(purposes_, *dialog_);
  dialog_->SetCustomizeHook(*hook_);
}

PurposeFileDialog::~PurposeFileDialog() {
  dialog_.reset();  // before the hook it holds
}

int PurposeFileDialog::ShowModal() {
  const int result = dialog_->ShowModal();
  if (result == wxID_OK) SaveFileDialogPlace(use_, Path(), dialog_->GetFilterIndex() + 1);
  return result;
}

wxChoice* PurposeFileDialog::PurposeChoice() const {
  wxWindow* extra = dialog_->GetExtraControl();
  if (!extra) return nullptr;
  for (wxWindow* child : extra->GetChildren())
    if (auto* choice = dynamic_cast<wxChoice*>(child)) return choice;
  return nullptr;
}

}  // namespace tav::app::wxui
