// The print selection dialog "印刷選択" (before a preview "印刷ﾌﾟﾚﾋﾞｭｰ選択"): what to print,
// which sentences, the margins, the print font, with the printer's name and paper size and its
// set-up. Its rules are those of PrintSelection; this is their window.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

#include "editor/app/print_selection.h"
#include "editor/document/document_host.h"

class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

namespace tav::app::wxui {

// The printer as the dialog shows it.
struct PrinterInfo {
  std::string name;  // empty: no printer known
  int paperWidthMm = 0, paperHeightMm = 0;
  PrinterMetrics Metrics() const;
};

class PrintSelectDialog : public wxDialog {
 public:
  // `setup` runs the printer set-up and returns the printer as it is afterwards.
  PrintSelectDialog(wxWindow* parent, doc::DocumentHost& host, PrintSelection& model, bool preview,
                    PrinterInfo printer, std::function<PrinterInfo()> setup);

  // What OK does: false (the dialog stays) when a number is not one or the margins are refused.
  bool Accept();
  const PrintChoices& Choices() const { return choices_; }
  PrintSelection& Model() { return model_; }
  // A control by its number.
  wxWindow* Control(int id) const { return FindWindow(id); }
  // A click on a content radio, as the user makes it.
  void ClickRadio(int id);
  // Leaving a sentence-number field.
  void LeaveNumber(int id);
  void ShowPrinter();

 private:
  void ShowRadios();
  // The numbers of the range fields into the model; false after message 61719.
  bool ReadNumbers();
  void ChooseFont();

  doc::DocumentHost& host_;
  PrintSelection& model_;
  PrinterInfo printer_;
  std::function<PrinterInfo()> setup_;
  PrintChoices choices_;
  bool filling_ = false;
};

}  // namespace tav::app::wxui
