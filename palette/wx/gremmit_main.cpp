// Gremmit, the translation palette: the start as a single instance, the window, the exit.
#include <wx/app.h>

#include "palette/palette_app.h"
#include "palette/wx/palette_frame.h"
#include "platform/wx/gui_loop.h"
#include "platform/wx/message_dialog.h"

namespace gremmit::wxui {

class PaletteApp : public wxApp {
 public:
  // The palette reads no command-line arguments.
  bool OnInit() override { return true; }

  int OnRun() override {
    plat::gui::InstallMessageDialogHook();
    SetAppName(wxString::FromUTF8(ApplicationName().c_str()));
    std::unique_ptr<PaletteInstance> instance = PaletteInstance::Start();
    if (!instance) return 1;
    plat::gui::GuiMessagePump pump;
    auto* frame = new PaletteFrame;
    SetTopWindow(frame);
    frame->Show();
    const int status = wxApp::OnRun();
    instance->Exit();
    return status;
  }
};

}  // namespace gremmit::wxui

wxIMPLEMENT_APP(gremmit::wxui::PaletteApp);
