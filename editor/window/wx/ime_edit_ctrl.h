// The one-line edit that holds Korean or Japanese text whatever the desktop's language: the
// toolkit's text control over the input-method edit's logic. Its code page (949 Korean, any
// other Japanese) chooses its font, the bytes its text is read and written as and the keyboard
// language it switches to whenever it gets the focus; typed or committed text the code page
// cannot hold is refused with a beep; every paste (keys or menu) takes the editor's own copies
// byte for byte and other programs' text converted.
#pragma once

#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <string_view>

#include "editor/window/ime_edit.h"
#include "platform/wx/clipboard.h"

namespace tav::win::wxui {

class ImeEditCtrl : public wxTextCtrl {
 public:
  ImeEditCtrl(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize,
              long style = 0);
  ~ImeEditCtrl() override;

  // 949 makes the edit Korean, any other value Japanese (its font follows).
  void SetCodePage(unsigned codePage);
  unsigned CodePage() const { return model_.CodePage(); }
  bool IsKorean() const { return model_.IsKorean(); }

  // What the focus does, asked for again (the owner changed the edit's language while it had
  // the focus): the keyboard types the edit's language.
  void SwitchKeyboard() const { model_.SwitchKeyboard(); }

  // The text as bytes of the edit's code page, and back.
  std::string Bytes() const;
  void SetBytes(std::string_view bytes);

  // A paste into the edit (what Ctrl+V and the context menu do); true when text went in.
  bool PasteFromClipboard();

 private:
  void OnText(wxCommandEvent& event);

  CImeEdit model_;
  wxString accepted_;  // the last text the code page could hold
  bool restoring_ = false;
};

}  // namespace tav::win::wxui
