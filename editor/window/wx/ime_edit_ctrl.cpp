// The toolkit's one-line edit over the input-method edit's logic.
#include "editor/window/wx/ime_edit_ctrl.h"

#include <wx/utils.h>

#include "editor/window/wx/display_fonts.h"
#include "editor/window/wx/system_clipboard.h"
#include "platform/codepage.h"

namespace tav::win::wxui {
namespace {

// The edit's character size: 12 pixels high on a 96-dpi screen.
constexpr int kEditPoints = 9;

int KindOf(unsigned codePage) { return codePage == plat::kCpKorean ? 1 : 0; }

bool Holds(const wxString& text, unsigned codePage) {
  std::size_t unmapped = 0;
  plat::Convert(text.utf8_string(), plat::kCpUtf8, codePage, &unmapped);
  return unmapped == 0;
}

}  // namespace

ImeEditCtrl::ImeEditCtrl(wxWindow* parent, wxWindowID id, const wxSize& size, long style)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, size, style) {
  SetCodePage(plat::kCpShiftJis);
  // The keyboard follows the focus into the edit. Bound here first, it runs after the focus
  // handlers the owner binds later (the last bound runs first), so an owner that sets the
  // edit's language as it gets the focus is heard before the switch.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    model_.SwitchKeyboard();
    event.Skip();
  });
  // The edit's own checks come before any handler its owner binds to it.
  auto* first = new wxEvtHandler;
  first->Bind(wxEVT_TEXT, &ImeEditCtrl::OnText, this);
  first->Bind(wxEVT_TEXT_PASTE, [this](wxClipboardTextEvent&) { PasteFromClipboard(); });
  PushEventHandler(first);
}

ImeEditCtrl::~ImeEditCtrl() { PopEventHandler(true); }

void ImeEditCtrl::SetCodePage(unsigned codePage) {
  model_.SetCodePage(codePage);
  SetFont(wxFont(wxFontInfo(kEditPoints).FaceName(model_.IsKorean() ? kKoreanFace : kJapaneseFace)));
  accepted_ = GetValue();
}

std::string ImeEditCtrl::Bytes() const {
  return plat::Convert(GetValue().utf8_string(), plat::kCpUtf8, model_.CodePage());
}

void ImeEditCtrl::SetBytes(std::string_view bytes) {
  accepted_ = BytesToWx(bytes, KindOf(model_.CodePage()));
  ChangeValue(accepted_);
}

bool ImeEditCtrl::PasteFromClipboard() {
  plat::gui::Clipboard desktop;
  SystemClipboard clipboard(desktop);
  const std::string bytes = model_.Paste(clipboard);
  model_.SwallowChar();  // the toolkit sends no character for the paste key
  if (bytes.empty()) return false;
  WriteText(BytesToWx(bytes, KindOf(model_.CodePage())));
  return true;
}

void ImeEditCtrl::OnText(wxCommandEvent& event) {
  if (restoring_) return;  // ChangeValue sends nothing; kept against a toolkit that does
  const wxString now = GetValue();
  if (Holds(now, model_.CodePage())) {
    accepted_ = now;
    event.Skip();
    return;
  }
  // A character of the other language (or none of either): the edit keeps what it had, and
  // its owner hears of the text it keeps.
  const long at = GetInsertionPoint();
  restoring_ = true;
  ChangeValue(accepted_);
  restoring_ = false;
  SetInsertionPoint(std::min<long>(at, static_cast<long>(accepted_.length())));
  wxBell();
  event.SetString(accepted_);
  event.Skip();
}

}  // namespace tav::win::wxui
