// The main window's help: the help commands, and the frame's help request of the F1 key, on
// the frame or on the highlighted item of an open menu.
#include "editor/app/wx/main_frame.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "editor/app/help_file.h"
#include "editor/app/wx/main_frame_ids.h"
#include "platform/message_box.h"
#include "platform/wx/menu_modes.h"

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
  // The help takes over: open menus close, a drag in the editor ends where it stands.
  plat::gui::CancelModes(this);
  if (helpObserver_) helpObserver_(context, request);
  HelpFile help(settings_.ProgramFolder(), mainHwnd_);
  if (!helpOpener_.empty()) help.SetOpener(helpOpener_);
  std::string error;
  if (!help.Request(context, request, [this] { return ChooseHelpFile(); }, &error))
    ReportHelpError(error);
}

int MainFrame::CommandOfMenuItem(int id) const {
  if (id >= kMenuIdBase && id - kMenuIdBase < static_cast<int>(MenuCommands().size()))
    return MenuCommands()[id - kMenuIdBase];
  // The editor's own popup menu.
  const int command = win::wxui::CommandOfMenuId(id);
  return command > 0 ? command : 0;
}

void MainFrame::HookMenuHelpKey(wxMenu& menu) {
  plat::gui::AnswerHelpKeyInMenu(menu, [this] {
    // The item highlighted when the key was pressed; the menu closes as the help starts.
    const int command = highlightedCommand_;
    CallAfter([this, command] {
      WinHelp(command != 0 ? kCommandHelpContextBase + command : kMainFrameHelpContext,
              kHelpContext);
    });
  });
}

void MainFrame::InstallMenuHelp() {
  if (wxMenuBar* bar = GetMenuBar())
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) HookMenuHelpKey(*bar->GetMenu(i));
  // Popup menus (the editor's) are hooked as they open; their events reach the frame too.
  Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
    if (wxMenu* menu = event.GetMenu()) HookMenuHelpKey(*menu);
    event.Skip();
  });
  Bind(wxEVT_MENU_HIGHLIGHT, [this](wxMenuEvent& event) {
    highlightedCommand_ = CommandOfMenuItem(event.GetMenuId());
    event.Skip();  // the frame shows the item's help text
  });
  Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
    highlightedCommand_ = 0;
    event.Skip();
  });
}

}  // namespace tav::app::wxui
