// The main window's document: new, open, save and the save questions, the recent files,
// the title, and the change of translation mode that empties the document.
#include "editor/app/wx/main_frame.h"

#include "editor/app/document_io.h"
#include "editor/app/view_commands.h"
#include "editor/app/wx/purpose_file_dialog.h"
#include "editor/document/messages.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/message_box.h"

namespace tav::app::wxui {

void MainFrame::OpenRecent(int index) {
  if (index < 0 || index >= static_cast<int>(recent_.Paths().size())) return;
  const std::string path = recent_.Paths()[index];
  // A file that is gone leaves the list; the open still runs and says so.
  if (!plat::FileExists(path)) {
    recent_.Remove(index);
    UpdateRecentMenu();
  }
  if (!AskSaveChanges()) return;
  OpenFile(path, 0);
}

void MainFrame::DocumentInitialised() {
  if (!hideOnNextDocument_) return;
  hideOnNextDocument_ = false;
  Hide();
}

void MainFrame::OnEditorModified(bool modified) {
  if (modified != titleModified_) UpdateTitle();
}

void MainFrame::UpdateTitle() {
  std::string name = path_.empty() ? "無題" : path_.substr(path_.find_last_of('/') + 1);
  if (partial_) name += "（一部）";
  const bool modified = canvas_ && Editor().Store().IsModified();
  titleModified_ = modified;
  SetTitle(wxString::FromUTF8((modified ? "*" : "") + name + " - Tavlin"));
}

bool MainFrame::SetTranslationMode(int mode) {
  if (mode == mode_) return true;
  // The caret goes to the document's start first, whatever the answer.
  const int sourceKind = mode_ == doc::kModeKoreanToJapanese ? doc::kKindKorean : doc::kKindJapanese;
  if (Editor().Store().GetSentenceCount() > 0)
    Editor().SetCaretPos(win::TextPos{1, 0, 0, sourceKind}, doc::kBySentence, false);
  // An open has asked already, before the file chose its mode.
  if (!opening_ && !AskSaveBeforeModeChange()) return false;
  mode_ = mode;
  Editor().Store().Clear(true, true);
  Editor().ResetPanes();
  Editor().RepaintAll(true);
  const int kind = mode == doc::kModeKoreanToJapanese ? doc::kKindKorean : doc::kKindJapanese;
  Editor().SetCaretPos(win::TextPos{1, 0, 0, kind}, doc::kBySentence, false);
  path_.clear();
  partial_ = false;
  Editor().Store().ClearModified();
  UpdateMenus();
  UpdateTitle();
  return true;
}

bool MainFrame::AskSaveChanges() {
  if (!Editor().Store().IsModified()) return true;
  const std::string name = path_.empty() ? "無題" : path_.substr(path_.find_last_of('/') + 1);
  const int answer = plat::MessageBox(mainHwnd_, name + " への変更を保存しますか?", "Tavlin",
                                      plat::MB_YESNOCANCEL | plat::MB_ICONEXCLAMATION);
  if (answer == plat::IDCANCEL) return false;
  if (answer == plat::IDYES) return SaveWithDialog();
  return true;
}

bool MainFrame::AskSaveBeforeModeChange() {
  if (!Editor().Store().IsModified()) return true;
  const int answer = plat::MessageBox(mainHwnd_, kModeChangeSaveQuestion, kModeChangeSaveCaption,
                                      plat::MB_YESNOCANCEL | plat::MB_ICONINFORMATION);
  if (answer == plat::IDCANCEL) return false;
  if (answer == plat::IDYES) return SaveWithDialog();
  return true;
}

void MainFrame::NewDocument() {
  if (!AskSaveChanges()) return;
  Editor().Store().Clear(true, true);
  Editor().ResetPanes();
  Editor().RepaintAll(true);
  path_.clear();
  partial_ = false;
  Editor().Store().ClearModified();
  UpdateTitle();
  DocumentInitialised();
}

bool MainFrame::OpenFile(const std::string& given, int fileKind) {
  // The document keeps the file's absolute name, whatever folder the name was given from.
  const std::string full = plat::ResolveFilePath(given);
  const std::string& path = full.empty() ? given : full;
  bool replaced = false;
  const bool wasOpening = opening_;
  opening_ = true;
  const bool opened = OpenDocument(Editor(), path, fileKind, &replaced);
  opening_ = wasOpening;
  if (!opened) {
    // What was read of a file read only in part is no longer the document of the old name:
    // it keeps the file's name, marked as a part in the title, and a save over the file asks
    // first, as it would lose the rest.
    if (replaced) {
      path_ = path;
      partial_ = true;
      Editor().ResetPanes();
      Editor().RepaintAll(true);
      UpdateMenus();
    }
    UpdateTitle();
    return false;
  }
  path_ = path;
  partial_ = false;
  Editor().ResetPanes();
  Editor().RepaintAll(true);
  if (plat::FileExists(path)) {
    recent_.Add(path);
    UpdateRecentMenu();
  }
  UpdateMenus();
  UpdateTitle();
  DocumentInitialised();
  return true;
}

void MainFrame::OpenWithDialog() {
  if (!AskSaveChanges()) return;
  PurposeFileDialog dialog(this, FilePurposeList::kOpen, mode_);
  if (dialog.ShowModal() != wxID_OK) return;
  OpenFile(dialog.Path(), dialog.Kind());
}

bool MainFrame::SaveFile(const std::string& path, int outputKind) {
  if (partial_ && plat::FileExists(path) &&
      plat::ResolveFilePath(path) == plat::ResolveFilePath(path_)) {
    const std::string name = plat::Utf8ToSjis(path_.substr(path_.find_last_of('/') + 1));
    const int answer = ShowMessageBox(
        doc::FormatMessageById(doc::kMsgPartialFileOverwrite, name.c_str()),
        doc::LoadMessage(doc::kStrAppTitle), plat::MB_YESNO | plat::MB_ICONWARNING | plat::MB_DEFBUTTON2,
        true);
    if (answer != plat::IDYES) return false;
  }
  const bool saved = SaveDocument(Editor(), path, outputKind);
  UpdateTitle();
  return saved;
}

bool MainFrame::SaveWithDialog() {
  std::string base = path_.empty() ? "無題" : path_.substr(path_.find_last_of('/') + 1);
  if (const std::size_t dot = base.rfind('.'); dot != std::string::npos && dot > 0)
    base.erase(dot);
  // A document with a file is saved beside it; a new one where the last save went.
  const std::string folder = path_.empty() ? std::string() : path_.substr(0, path_.find_last_of('/'));
  PurposeFileDialog dialog(this, FilePurposeList::kSave, mode_, base, folder);
  if (dialog.ShowModal() != wxID_OK) return false;
  return SaveFile(dialog.Path(), dialog.Kind());
}

}  // namespace tav::app::wxui
