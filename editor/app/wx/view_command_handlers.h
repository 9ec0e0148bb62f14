// The view's edit, find, jump, lock and settings commands on the main window, the text drop
// target of the editor, and the display font the settings hold applied to the editor.
#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

#include "editor/window/font_colour_page.h"

namespace tav::app::wxui {

class MainFrame;

// Hooks the commands' handlers into the frame, registers the editor's drop target and applies
// the stored display font and colour.
void InstallViewCommands(MainFrame& frame);

// The font and colour applied to the editor (after the settings sheet wrote them).
void ApplyDisplaySettings(MainFrame& frame, const win::DisplayFont& font, win::Colour rightColour);

// Text dropped on the editor from another program (UTF-8): refused while a translation runs.
bool DropTextOnEditor(MainFrame& frame, const std::string& utf8);

// The jump dialog "ｼﾞｬﾝﾌﾟ": one number, 0 to 2147483647.
class JumpDialog : public wxDialog {
 public:
  JumpDialog(wxWindow* parent, int number);
  wxTextCtrl& NumberEdit() { return *number_; }
  // OK: the number when the edit holds one in range; otherwise a message, and the dialog stays.
  bool Accept();
  int Number() const { return value_; }

 private:
  wxTextCtrl* number_ = nullptr;
  int value_ = 0;
};

}  // namespace tav::app::wxui
