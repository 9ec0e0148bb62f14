// The dialog that asks in which translation mode a document opens: the message, the preview of
// its text (cut when long; beside it, for a text of unknown language, the whole text read in
// the other language's code page) and the new-mode, current-mode and cancel buttons.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "editor/document/document_host.h"
#include "editor/window/mode_preview.h"
#include "editor/window/wx/display_fonts.h"

namespace tav::win::wxui {

enum PreviewControl : int {
  kIdNewMode = wxID_OK,
  kIdCurrentMode = 3,
  kIdFirstPreview = 1208,
  kIdSecondPreview = 1209,
};

class ModePreviewDialog : public wxDialog {
 public:
  ModePreviewDialog(wxWindow* parent, const doc::ModePreviewRequest& request, const DisplayFonts& fonts);
  // After the dialog ended: 1 the new mode, 5 the current mode, 2 cancelled.
  int Result() const { return model_.result; }
  const ModePreviewModel& Model() const { return model_; }

 private:
  void End(int answer);

  ModePreviewModel model_;
};

// Runs the dialog modally and returns its answer.
int RunModePreviewDialog(wxWindow* parent, const doc::ModePreviewRequest& request,
                         const DisplayFonts& fonts);

}  // namespace tav::win::wxui
