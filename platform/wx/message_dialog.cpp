// Message boxes as modal wxWidgets dialogs, shown on the GUI thread.
#include "platform/wx/message_dialog.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/thread.h>

#include <cstdio>

namespace plat::gui {
namespace {

// Turns a message box request into a wxMessageDialog and the dialog's answer back into the
// request's own button codes. The button group is switched on twice, once to pick the dialog's
// style and once to read its answer, so a new group needs a case in both. Without an application
// object or off the main thread no dialog is built, and the default button is the answer.
long IconStyle(unsigned type) {
  switch (type & 0xF0) {
    case MB_ICONERROR: return wxICON_ERROR;
    case MB_ICONQUESTION: return wxICON_QUESTION;
    case MB_ICONWARNING: return wxICON_WARNING;
    case MB_ICONINFORMATION: return wxICON_INFORMATION;
    default: return 0;
  }
}

// Returns at once, waiting for nobody; an empty caption drops the colon too, so "Save" and "Disk
// full" print as "Save: Disk full".
int Fallback(const MessageBoxRequest& request) {
  std::fprintf(stderr, "%s%s%s\n", request.caption.c_str(), request.caption.empty() ? "" : ": ",
               request.text.c_str());
  return DefaultButton(request.type);
}

}  // namespace

int ShowMessageDialog(const MessageBoxRequest& request) {
  // Toolkit windows may be created only on the main thread, so this test precedes any of them.
  if (wxTheApp == nullptr || !wxThread::IsMain()) return Fallback(request);
  // The low four bits hold the button group, the next four the icon: 0x34 splits into 4 and 0x30.
  const unsigned buttons = request.type & 0x0F;
  long style = IconStyle(request.type);
  switch (buttons) {
    case MB_OKCANCEL: style |= wxOK | wxCANCEL; break;
    case MB_YESNO: style |= wxYES_NO; break;
    case MB_YESNOCANCEL: style |= wxYES_NO | wxCANCEL; break;
    case MB_RETRYCANCEL: style |= wxOK | wxCANCEL; break;
    // Three buttons borrow yes, no and cancel for abort, retry and ignore; the labels and the
    // answers below must keep this order.
    case MB_ABORTRETRYIGNORE: style |= wxYES_NO | wxCANCEL; break;
    default: style |= wxOK; break;
  }
  const int defaultButton = DefaultButton(request.type);
  if (defaultButton == IDNO || defaultButton == IDCANCEL) style |= wxNO_DEFAULT;
  wxMessageDialog dialog(wxTheApp->GetTopWindow(), wxString::FromUTF8(request.text),
                         wxString::FromUTF8(request.caption), style);
  // New labels leave the ids alone: retry still comes back as wxID_OK.
  if (buttons == MB_RETRYCANCEL) dialog.SetOKCancelLabels("再試行(&R)", "キャンセル");
  if (buttons == MB_ABORTRETRYIGNORE)
    dialog.SetYesNoCancelLabels("中止(&A)", "再試行(&R)", "無視(&I)");
  const int answer = dialog.ShowModal();
  switch (buttons) {
    // Anything but OK, such as closing the dialog, counts as cancel.
    case MB_OKCANCEL: return answer == wxID_OK ? IDOK : IDCANCEL;
    case MB_YESNO: return answer == wxID_YES ? IDYES : IDNO;
    case MB_YESNOCANCEL:
      return answer == wxID_YES ? IDYES : answer == wxID_NO ? IDNO : IDCANCEL;
    case MB_RETRYCANCEL: return answer == wxID_OK ? IDRETRY : IDCANCEL;
    case MB_ABORTRETRYIGNORE:
      return answer == wxID_YES ? IDABORT : answer == wxID_NO ? IDRETRY : IDIGNORE;
    default: return IDOK;
  }
}

MessageBoxHook InstallMessageDialogHook() { return SetMessageBoxHook(&ShowMessageDialog); }

}  // namespace plat::gui
