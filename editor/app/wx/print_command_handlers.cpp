// The view's print, print preview and printer set-up commands.
#include "editor/app/wx/print_command_handlers.h"

#include <wx/paper.h>
#include <wx/printdlg.h>
#include <wx/print.h>

#include <memory>
#include <optional>

#include "editor/app/display_settings.h"
#include "editor/app/menu_table.h"
#include "editor/app/wx/document_printout.h"
#include "editor/app/wx/main_frame.h"
#include "editor/app/wx/pdf_printer.h"
#include "editor/app/wx/print_select_dialog.h"
#include "editor/document/messages.h"
#include "platform/message_box.h"

namespace tav::app::wxui {
namespace {

// What printing keeps between commands: the printer's settings, and the last choices of the
// print selection (content, font and margins stay until the dialog is confirmed again).
struct PrintState {
  explicit PrintState(PrintCommandSetup s) : setup(std::move(s)) {}
  PrintCommandSetup setup;
  wxPrintData printData;
  std::optional<PrintChoices> choices;
};

// Describes the chosen printer for the selection dialog. Paper size comes from the settings
// themselves, or from the paper database by paper id when they hold none; if neither knows it, the
// fields keep their defaults.
PrinterInfo PrinterOf(const wxPrintData& data) {
  PrinterInfo info;
  info.name = data.GetPrinterName().utf8_string();
  wxSize size = data.GetPaperSize();  // tenths of a millimetre
  if ((size.x <= 0 || size.y <= 0) && wxThePrintPaperDatabase)
    size = wxThePrintPaperDatabase->GetSize(data.GetPaperId());
  if (size.x > 0 && size.y > 0) {
    // Tenths of a millimetre become whole ones: A4's 2100 by 2970 gives 210 by 297.
    info.paperWidthMm = size.x / 10;
    info.paperHeightMm = size.y / 10;
  }
  return info;
}

// The printer set-up: the desktop's page set-up dialog on the kept printer settings.
bool RunPageSetup(MainFrame& frame, PrintState& state) {
  if (state.setup.pageSetup) return state.setup.pageSetup(state.printData);
  wxPageSetupDialogData data(state.printData);
  wxPageSetupDialog dialog(&frame, &data);
  if (dialog.ShowModal() != wxID_OK) return false;
  // Settings are copied back only after OK, so a cancelled dialog leaves the kept ones as they
  // were.
  state.printData = dialog.GetPageSetupDialogData().GetPrintData();
  return true;
}

PrintFont DefaultPrintFont() {
  const win::DisplayFont display = LoadDisplayFont();
  PrintFont font;
  font.height = display.height;
  font.weight = display.weight;
  font.charSet = static_cast<unsigned>(display.charSet);
  font.faceName = display.faceName;
  return font;
}

// The print selection before a print or a preview; false when cancelled.
bool RunPrintSelection(MainFrame& frame, PrintState& state, bool preview) {
  win::CPaneEdit& edit = frame.Editor();
  const int count = edit.Store().GetSentenceCount();
  int first = 0, last = 0;
  // A selection offers its sentences; without one, the whole document.
  if (edit.GetSelectedSentences(&first, &last, doc::kBySentence) == 0 || first < 1) {
    first = 1;
    last = count;
  }
  PrintSelection model(frame.TranslationMode(), static_cast<unsigned>(count), static_cast<unsigned>(first),
                       static_cast<unsigned>(last), DefaultPrintFont());
  // The callback lets the dialog open the printer set-up and read back the printer's details,
  // whether or not the set-up was confirmed. It captures by reference, which holds because the
  // dialog lives only within this call.
  PrintSelectDialog dialog(&frame, frame, model, preview, PrinterOf(state.printData), [&frame, &state] {
    RunPageSetup(frame, state);
    return PrinterOf(state.printData);
  });
  // The replacement hook stands in for the modal loop alone; Accept() still runs after it, so the
  // dialog's checks apply on both paths.
  const bool ok = state.setup.select ? state.setup.select(dialog) && dialog.Accept()
                                     : dialog.ShowModal() == wxID_OK;
  if (!ok) return false;
  PrintChoices choices = dialog.Choices();
  // Range choice 0 means the whole document, whatever numbers the dialog holds: with 90 sentences
  // the range becomes 1 to 90.
  if (choices.rangeChoice == 0) {
    choices.first = 1;
    choices.last = static_cast<unsigned>(count);
  }
  // Stored only once confirmed, so cancelling keeps the choices of an earlier print or preview.
  state.choices = choices;
  return true;
}

PrintJob JobOf(MainFrame& frame, const PrintChoices& c, bool preview) {
  PrintJob job;
  job.content = c.content;
  job.first = static_cast<int>(c.first);
  job.last = static_cast<int>(c.last);
  job.margins = c.margins;
  job.font = c.font;
  const std::string& path = frame.DocumentPath();
  // The title is the part after the last slash. For a path without one, find_last_of gives npos,
  // and adding 1 wraps to 0, so the whole path is taken.
  job.title = path.empty() ? "無題" : path.substr(path.find_last_of('/') + 1);
  job.dateTime = PrintDateTime();
  job.preview = preview;
  return job;
}

// A layout that leaves no room says so, and nothing is printed.
bool LayoutFits(MainFrame& frame, DocumentPrintout& printout) {
  // The failure value doubles as the number of the message to show; 0 means the layout succeeded.
  const int failure = printout.Failure();
  if (failure == 0) return true;
  doc::AppMessageBoxById(frame, static_cast<unsigned>(failure), plat::MB_OK);
  return false;
}

// With ask false the dialog is skipped and the kept choices are reused; if none were ever
// confirmed, nothing happens.
void Print(MainFrame& frame, PrintState& state, bool ask) {
  if (ask && !RunPrintSelection(frame, state, false)) return;
  if (!state.choices) return;
  DocumentPrintout printout(frame.Editor(), JobOf(frame, *state.choices, false));
  if (!state.setup.printToFile.empty()) {
    std::string error;
    // The file error is shown only when the layout itself did not fail. Otherwise LayoutFits below
    // reports the reason, so the user sees one message, not two.
    if (!PrintoutToPdf(printout, state.setup.printToFile, 595.0, 842.0, &error) && printout.Failure() == 0)
      frame.ShowMessageBox(error, "Tavlin", plat::MB_OK | plat::MB_ICONWARNING, true);
    LayoutFits(frame, printout);
    return;
  }
  wxPrintDialogData data(state.printData);
  wxPrinter printer(&data);
  // The true argument brings up the desktop's print dialog. What was picked there is kept for the
  // next command only after a successful print, and a cancelled dialog passes without a message.
  if (printer.Print(&frame, &printout, true)) {
    state.printData = printer.GetPrintDialogData().GetPrintData();
  } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
    LayoutFits(frame, printout);
  }
}

void Preview(MainFrame& frame, PrintState& state) {
  if (!RunPrintSelection(frame, state, true)) return;
  const PrintJob job = JobOf(frame, *state.choices, true);
  // The preview object takes ownership of both printouts, so they are allocated here and never
  // deleted directly. One is marked as a preview for the screen, the other is used when the
  // window's print button is pressed.
  auto* shown = new DocumentPrintout(frame.Editor(), job);
  PrintJob printed = job;
  printed.preview = false;
  auto* forPrinting = new DocumentPrintout(frame.Editor(), printed);
  wxPrintDialogData data(state.printData);
  auto* preview = new wxPrintPreview(shown, forPrinting, &data);
  if (!preview->IsOk() || !LayoutFits(frame, *shown)) {
    // No window has taken the preview yet, so it is deleted here, and both printouts go with it.
    delete preview;
    return;
  }
  auto* window = new PrintPreviewWindow(preview, &frame, wxString::FromUTF8("印刷ﾌﾟﾚﾋﾞｭｰ - " + job.title),
                                    wxDefaultPosition, wxSize(800, 700));
  window->SetName("printPreview");
  // Initialize builds the window's canvas and control bar and must come before Show.
  window->Initialize();
  window->Show();
}

}  // namespace

void InstallPrintCommands(MainFrame& frame, PrintCommandSetup setup) {
  // The three handlers share this one state, so a printer picked in the set-up is used by the next
  // print or preview. It lives as long as a handler holds it; the frame is captured by reference
  // and must outlive them.
  auto state = std::make_shared<PrintState>(std::move(setup));
  frame.SetCommandHandler(kMenuFilePrint, [&frame, state] { Print(frame, *state, true); });
  frame.SetCommandHandler(kMenuFilePrintPreview, [&frame, state] { Preview(frame, *state); });
  frame.SetCommandHandler(kMenuFilePrintSetup, [&frame, state] { RunPageSetup(frame, *state); });
}

}  // namespace tav::app::wxui
