// The main window's help: the help commands, and the frame's help request of the F1 key.
#include "editor/app/wx/main_frame.h"

#include <wx/filedlg.h>
#include <wx/utils.h>

#include "editor/app/help_file.h"
#include "platform/message_box.h"

namespace tav::app::wxui {

std::optional<std::string> MainFrame::ChooseHelpFile() {
  wxFileDialog dialog(this, wxString::FromUTF8("ヘルプファイルの場所"), "", "tavlin.chm",
                      "Compiled Help Files (*.chm)|*.chm|HTML Help Files (*.htm;*.html)|*.htm;*.html",
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetPath().utf8_string();
}

void MainFrame::ReportHelpError(const std::string& error) {
  if (!error.empty())
    plat::MessageBox(mainHwnd_, "ヘルプを開けませんでした: " + error, "Tavlin",
                     plat::MB_OK | plat::MB_ICONWARNING);
}

void MainFrame::ShowHelp() {
  HelpFile help(settings_.ProgramFolder(), mainHwnd_);
  if (!helpOpener_.empty()) help.SetOpener(helpOpener_);
  std::string error;
  if (!help.Show([this] { return ChooseHelpFile(); }, &error)) ReportHelpError(error);
}

void MainFrame::WinHelp(unsigned long context, int request) {
  wxBusyCursor wait;
  // A drag in the editor ends here: the help takes over.
  if (wxWindow* captured = wxWindow::GetCapture()) captured->ReleaseMouse();
  HelpFile help(settings_.ProgramFolder(), mainHwnd_);
  if (!helpOpener_.empty()) help.SetOpener(helpOpener_);
  std::string error;
  if (!help.Request(context, request, [this] { return ChooseHelpFile(); }, &error))
    ReportHelpError(error);
}

}  // namespace tav::app::wxui
