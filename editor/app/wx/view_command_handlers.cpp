// The view's edit, find, jump, lock and settings commands on the main window.
#include "editor/app/wx/view_command_handlers.h"

#include <wx/button.h>
#include <wx/dnd.h>
#include <wx/fontenum.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <memory>

#include "editor/app/display_settings.h"
#include "editor/app/menu_table.h"
#include "editor/app/settings_sheet.h"
#include "editor/app/view_commands.h"
#include "editor/app/wx/main_frame.h"
#include "editor/app/wx/settings_sheet_dialog.h"
#include "editor/window/text_drop.h"
#include "editor/window/wx/search_dialog.h"
#include "platform/message_box.h"
#include "platform/wx/utf8_text.h"

namespace tav::app::wxui {
namespace {

using plat::gui::U;

// Passes dropped text on to DropTextOnEditor(). The canvas owns the target, and the target refers
// back to the frame that holds the canvas.
class TextDropTarget : public wxTextDropTarget {
 public:
  explicit TextDropTarget(MainFrame& frame) : frame_(frame) {}
  // Offers a copy whatever the source suggests, so that a drag meant as a move does not make the
  // other program delete its text.
  wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult) override { return wxDragCopy; }
  bool OnDropText(wxCoord, wxCoord, const wxString& text) override {
    // False, as during a translation, tells the toolkit that the drop was not taken.
    return DropTextOnEditor(frame_, text.utf8_string());
  }

 private:
  MainFrame& frame_;
};

// What the commands keep between two uses.
struct CommandMemory {
  // The number the jump dialog shows at its first use; RunJump() replaces it after each confirmed
  // jump.
  int lastJump = 1;
  wxWeakRef<wxDialog> search;  // the find or replace dialog while it is open
};

// A find text entered in a search dialog enables "次を検索" from then on.
void WatchFindText(MainFrame& frame, wxDialog& dialog, wxTextCtrl& find) {
  // On the buttons themselves: the dialogs' own handlers end the event there.
  for (int id : {win::wxui::kIdFindNext, win::wxui::kIdReplaceNext, win::wxui::kIdReplaceAll}) {
    // The list covers both dialogs, so a button that the given dialog lacks is simply passed over.
    wxWindow* button = dialog.FindWindow(id);
    if (!button) continue;
    // The edit is captured by reference, which holds because button and edit belong to the same
    // dialog and go away together. A handler bound later runs earlier, so this one sees the click
    // first and Skip() passes it on to the dialog's own handler. An empty text leaves the flag as
    // it is.
    button->Bind(wxEVT_BUTTON, [&frame, &find](wxCommandEvent& e) {
      if (!find.GetValue().empty()) frame.SetFindTextEntered(true);
      e.Skip();
    });
  }
}

void OpenSearch(MainFrame& frame, CommandMemory& memory, bool find) {
  // At most one search dialog is open: asking for either kind closes the one there. The weak
  // reference becomes null by itself when a dialog is destroyed, so one the user has already
  // closed is not touched.
  if (memory.search) memory.search->Destroy();
  wxDialog* dialog = nullptr;
  if (find) {
    auto* d = new win::wxui::FindDialog(&frame, frame.Editor(), frame.Canvas().Fonts());
    WatchFindText(frame, *d, d->FindEdit());
    dialog = d;
  } else {
    auto* d = new win::wxui::ReplaceDialog(&frame, frame.Editor(), frame.Canvas().Fonts());
    WatchFindText(frame, *d, d->FindEdit());
    dialog = d;
  }
  memory.search = dialog;
  dialog->Show();
  dialog->Raise();
  // FindEdit() belongs to the two concrete classes and not to wxDialog, so `find` decides the cast
  // just as it decided the creation above. Focus is set last, once the dialog is shown and raised.
  if (find) static_cast<win::wxui::FindDialog*>(dialog)->FindEdit().SetFocus();
  else static_cast<win::wxui::ReplaceDialog*>(dialog)->FindEdit().SetFocus();
}

// Cancelling leaves the remembered number alone. After OK it becomes what JumpToSentence()
// returns, not the number typed, and the next dialog opens with that.
void RunJump(MainFrame& frame, CommandMemory& memory) {
  JumpDialog dialog(&frame, memory.lastJump);
  if (dialog.ShowModal() != wxID_OK) return;
  memory.lastJump = JumpToSentence(frame.Editor(), dialog.Number());
}

void RunSettings(MainFrame& frame) {
  // The sheet lives on the stack for the length of the modal dialog, which is why the callback may
  // capture the frame by reference. It begins with the stored font and colour and the current
  // mode, and hands a new font and colour back through the callback.
  SettingsSheet sheet(frame.Settings().Dictionaries(), LoadDisplayFont(), LoadRightColour(),
                      frame.TranslationMode(),
                      [&frame](const win::DisplayFont& font, win::Colour colour) {
                        ApplyDisplaySettings(frame, font, colour);
                      });
  RunSettingsSheet(&frame, sheet);
  // Whatever the outcome the editor is drawn again.
  frame.Editor().Repaint(true, 1, -1, win::kPartAll);
}

}  // namespace

// The running translation is checked before the text is looked at, and the refusal is signalled by
// a beep. Otherwise the editor decides whether the text fits: Hangul is refused in Japanese text,
// for example. The menus are updated in either case.
bool DropTextOnEditor(MainFrame& frame, const std::string& utf8) {
  if (frame.IsTranslating()) {
    frame.Beep();
    return false;
  }
  const bool dropped = win::DropText(frame.Editor(), utf8);
  frame.UpdateMenus();
  return dropped;
}

void ApplyDisplaySettings(MainFrame& frame, const win::DisplayFont& font, win::Colour rightColour) {
  wxString face = wxString::FromUTF8(font.faceName);
  // A face this desktop lacks (the Windows faces of old settings) leaves the stand-in face.
  if (!wxFontEnumerator::IsValidFacename(face)) face.clear();
  // The sign of the stored height is dropped, so -20 and 20 both give 20 pixels. A height of 0
  // means none was stored, and the default is used.
  const int height = std::abs(font.height);
  frame.Canvas().SetDisplayFont(height > 0 ? height : win::wxui::kDefaultPixelHeight, face);
  frame.Editor().Colours().SetRightColour(rightColour);
  // Repainted once at the end, when both the font and the colour are in place.
  frame.Editor().RepaintAll(true);
}

void InstallViewCommands(MainFrame& frame) {
  // Shared by the handlers that capture it, so it lives as long as the frame keeps them, and find
  // and replace see the same open dialog.
  auto memory = std::make_shared<CommandMemory>();
  frame.SetCommandHandler(kMenuEditUndo, [&frame] { frame.Editor().Store().Undo(); });
  frame.SetCommandHandler(kMenuEditSelectAll, [&frame] { SelectAll(frame.Editor()); });
  frame.SetCommandHandler(kMenuEditFind, [&frame, memory] { OpenSearch(frame, *memory, true); });
  frame.SetCommandHandler(kMenuEditReplace, [&frame, memory] { OpenSearch(frame, *memory, false); });
  frame.SetCommandHandler(kMenuEditFindNext, [&frame] {
    // A result of zero or less means the search did not succeed, and the user hears a beep.
    if (frame.Editor().FindReplace(-1, nullptr, nullptr) <= 0) frame.Beep();
  });
  frame.SetCommandHandler(kMenuEditJump, [&frame, memory] { RunJump(frame, *memory); });
  // One handler serves five commands. The command number is captured by value, because the loop
  // variable is gone by the time a handler runs.
  for (int command : {kCmdLockSentence, kCmdUnlockSentence, kCmdHalfLockSentence,
                      kCmdHalfUnlockSentence, kCmdToggleLock})
    frame.SetCommandHandler(command, [&frame, command] { RunLockCommand(frame.Editor(), command); });
  frame.SetCommandHandler(kMenuSettings, [&frame] { RunSettings(frame); });
  // The canvas takes ownership of the target and deletes it.
  frame.Canvas().SetDropTarget(new TextDropTarget(frame));
  ApplyDisplaySettings(frame, LoadDisplayFont(), LoadRightColour());
}

// The given number is both shown and kept as the value, so Number() returns it until Accept()
// succeeds.
JumpDialog::JumpDialog(wxWindow* parent, int number)
    : wxDialog(parent, wxID_ANY, U("ｼﾞｬﾝﾌﾟ")), value_(number) {
  SetFont(wxFont(wxFontInfo(9).FaceName("Noto Sans CJK JP")));
  number_ = new wxTextCtrl(this, 1118, wxString::Format("%d", number), wxDefaultPosition,
                           wxSize(120, -1));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  // Makes Enter press OK.
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, U("ｷｬﾝｾﾙ")));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(number_, 0, wxEXPAND | wxALL, 8);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  CentreOnParent();
  number_->SelectAll();
  number_->SetFocus();
  // This handler takes the place of the dialog's default reaction to OK, which would close it
  // unchecked. As the event is not skipped, a refused number keeps the dialog open.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (Accept()) EndModal(wxID_OK);
  }, wxID_OK);
}

// The whole text must be a number: "99" is accepted, "1x" is not. On refusal the stored value
// stays as it was, and the text is selected again so that typing replaces it.
bool JumpDialog::Accept() {
  const auto number = ParseJumpNumber(number_->GetValue().utf8_string());
  if (!number) {
    plat::MessageBox(0, "0 から 2147483647 までの整数を入力してください。", "ｼﾞｬﾝﾌﾟ",
                     plat::MB_OK | plat::MB_ICONEXCLAMATION);
    number_->SetFocus();
    number_->SelectAll();
    return false;
  }
  value_ = *number;
  return true;
}

}  // namespace tav::app::wxui
