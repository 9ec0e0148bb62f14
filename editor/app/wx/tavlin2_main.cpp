// tavlin2: the bilingual translation editor. A second start hands its request to the instance
// that runs and ends; the first binds both engines and opens the main window.
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/app_requests.h"
#include "editor/app/app_settings.h"
#include "editor/app/engine_binding.h"
#include "editor/app/leftovers.h"
#include "editor/app/startup.h"
#include "editor/app/wx/main_frame.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/named_mutex.h"
#include "platform/process_launch.h"
#include "platform/wx/gui_loop.h"
#include "platform/wx/input_method_keyboard.h"
#include "platform/wx/message_dialog.h"

namespace tav::app::wxui {
namespace {

AppSettings g_settings;
int g_exitCode = 0;

class TavlinApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;

 private:
  // Ends a start that failed after the start-up mutex was taken.
  bool Fail();

  std::unique_ptr<plat::NamedMutex> startMutex_;
  std::unique_ptr<plat::gui::GuiMessagePump> pump_;
  MainFrame* frame_ = nullptr;
  bool bound_ = false;
};

bool TavlinApp::Fail() {
  startMutex_.reset();
  if (bound_) UnbindEngines();
  bound_ = false;
  // With "K" the launcher learns of the failure by the exit status (its low 8 bits: 32).
  const int status = FailedStartStatus(g_settings.Switches());
  if (status == kFailedStartExitCode) std::_Exit(status);
  g_exitCode = status;
  return false;
}

bool TavlinApp::OnInit() {
  plat::gui::InstallMessageDialogHook();
  plat::gui::InstallInputMethodKeyboardHook();
  startMutex_ = TakeStartMutex();
  if (!startMutex_) {
    g_exitCode = 1;
    return false;
  }
  RemoveLeftoversOfEarlierRuns();
  pump_ = std::make_unique<plat::gui::GuiMessagePump>();
  g_settings.InitPaths(plat::CurrentProgramPath());
  g_settings.SetProgramFolder(plat::InstallFolder());
  if (!BindEngines(g_settings.ProgramFolder())) return Fail();
  bound_ = true;
  g_settings.LoadDictionaryLists();

  const CommandLine& line = g_settings.Switches();
  // A direction on the command line is the mode the file on it opens in.
  const int mode = ModeOfDirection(line.direction, AppSettings::LoadTransMode(), g_settings.JkAsJkj());
  frame_ = new MainFrame(g_settings, mode);
  // The stored size, at the place the window manager chooses, in the normal state.
  const wxSize desktop = wxGetDisplaySize();
  if (const auto size = StartWindowSize(desktop.GetWidth(), desktop.GetHeight()))
    frame_->SetSize(size->width, size->height);
  frame_->Show();
  frame_->Raise();
  if (!line.file.empty()) {
    if (!frame_->OpenFile(line.file, line.openFileKind)) {
      frame_->Destroy();
      return Fail();
    }
  }
  // "BROWSER": the next document made or opened hides the window.
  if (line.switchBrowser) frame_->HideOnNextDocument();
  if (RequestsTranslationAtStart(line))
    plat::PostMessage(frame_->ViewWindow(), contract::WM_TRANSREQUEST, 0,
                      contract::TransRequestDirection(line.direction));
  startMutex_->Release();
  startMutex_.reset();
  return true;
}

int TavlinApp::OnExit() {
  if (frame_ == nullptr) return 0;
  pump_.reset();
  if (bound_) UnbindEngines();
  return 0;
}

}  // namespace
}  // namespace tav::app::wxui

wxIMPLEMENT_APP_NO_MAIN(tav::app::wxui::TavlinApp);

int main(int argc, char** argv) {
  using namespace tav::app;
  CommandLine& line = wxui::g_settings.Switches();
  line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // The probe: while any instance's process lives, a start hands its request over and ends.
  std::unique_ptr<plat::NamedMutex> probe;
  if (AnotherEditorRuns(&probe)) {
    HandOverToRunningEditor(line, plat::FindWindow(tav::contract::kEditorWindowClass));
    return 0;
  }
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "tavlin2: no display to open the editor on (set DISPLAY, or run it under Xvfb)\n");
    return 1;
  }
  // The toolkit takes its own options; ours were read above.
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  const int result = wxEntry(wxArgc, wxArgv);
  return wxui::g_exitCode != 0 ? wxui::g_exitCode : result;
}
