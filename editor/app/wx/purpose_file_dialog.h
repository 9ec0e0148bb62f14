// The open and save dialogs of the document: the desktop's file chooser with the purpose list
// "用途:" below its files. The open dialog's purpose says what the file is; the save
// dialog's what of the document the file holds, and choosing one rewrites the whole file name
// with that purpose's name. Each dialog starts in the folder and filter of its last use.
#pragma once

#include <wx/filedlg.h>

#include <memory>
#include <string>

#include "editor/app/file_dialog_place.h"

class wxChoice;

namespace tav::app::wxui {

class PurposeFileDialog {
 public:
  // `baseName` is the document's name without folder and extension (save only); `folder`, when
  // not empty, is where the dialog starts in place of the last use's folder.
  PurposeFileDialog(wxWindow* parent, FilePurposeList::Purpose purpose, int mode,
                    const std::string& baseName = {}, const std::string& folder = {});
  ~PurposeFileDialog();

  // Shows the dialog; on OK the folder and the filter are kept for the next use.
  int ShowModal();
  // After OK: the chosen file and the kind its purpose gives (file kind or output kind).
  std::string Path() const { return dialog_->GetPath().utf8_string(); }
  int Kind() const { return purposes_.Kind(); }

  wxFileDialog& Dialog() { return *dialog_; }
  // The purpose list while the dialog is shown, else null.
  wxChoice* PurposeChoice() const;

 private:
  class Hook;

  FilePurposeList purposes_;
  std::unique_ptr<wxFileDialog> dialog_;
  std::unique_ptr<Hook> hook_;
  const char* use_;
};

}  // namespace tav::app::wxui
