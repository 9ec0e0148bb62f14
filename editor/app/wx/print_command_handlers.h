// The view's print, print preview and printer set-up commands on the main window: the print
// selection dialog, then the toolkit's printing framework (the desktop's print dialog picks
// the printer, or a file) or its preview window, over the document's print layout.
#pragma once

#include <functional>
#include <string>

#include <wx/cmndata.h>
#include <wx/prntbase.h>

namespace tav::app::wxui {

class MainFrame;
class PrintSelectDialog;

struct PrintCommandSetup {
  // Set: the print command writes the pages to this PDF file (A4) instead of handing them to
  // the desktop's print dialog.
  std::string printToFile;
  // Set: runs in place of the print selection dialog's modal loop, on the dialog made and
  // filled as for the user; true stands for OK (the dialog's own checks having passed).
  std::function<bool(PrintSelectDialog&)> select;
  // Set: runs in place of the page set-up dialog; true stands for OK.
  std::function<bool(wxPrintData&)> pageSetup;
};

// The print preview window: its print button prints with the choices made for the preview.
class PrintPreviewWindow : public wxPreviewFrame {
 public:
  using wxPreviewFrame::wxPreviewFrame;
  wxPrintPreviewBase* Preview() const { return m_printPreview; }
};

// Hooks the three commands' handlers into the frame (replacing earlier ones).
void InstallPrintCommands(MainFrame& frame, PrintCommandSetup setup = {});

}  // namespace tav::app::wxui
