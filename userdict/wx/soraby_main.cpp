// Soraby, the user-dictionary program: the start, the dialog, the exit.
#include <wx/app.h>

#include "platform/wx/gui_loop.h"
#include "platform/wx/input_method_keyboard.h"
#include "userdict/dialog_model.h"
#include "userdict/services.h"
#include "userdict/startup.h"
#include "userdict/wx/soraby_dialog.h"

namespace soraby::wxui {

class SorabyApp : public wxApp {
 public:
  // The command line is the program's own: the toolkit does not parse it.
  bool OnInit() override { return true; }

  int OnRun() override {
    InstallMessageBoxes();
    plat::gui::InstallInputMethodKeyboardHook();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i].utf8_string());
    StartUp start = RunStartUp(args);
    if (start.outcome == StartUp::Outcome::kBroughtForward) return 0;
    if (start.outcome == StartUp::Outcome::kRefused) {
      ExitInstance();
      return 0;
    }
    plat::gui::GuiMessagePump pump([](int) {});
    {
      CSorabyDialogModel model;
      model.m_nTab = g_nTab;
      model.m_strWord = start.commandLine.strWord;
      SorabyDialog dialog(model);
      dialog.ShowModal();
    }
    ExitInstance();
    return 0;
  }
};

}  // namespace soraby::wxui

wxIMPLEMENT_APP(soraby::wxui::SorabyApp);
