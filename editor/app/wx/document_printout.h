// The document as the printing framework prints and previews it: the print layout of the
// chosen texts, sentences, margins and font, laid out on the printer's drawing context.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/print.h>

#include <memory>
#include <optional>
#include <string>

#include "editor/app/print_selection.h"
#include "editor/app/wx/print_drawing.h"
#include "editor/window/pane_edit.h"
#include "editor/print_mail/document_print_source.h"

namespace tav::app::wxui {

struct PrintJob {
  int content = 2;           // the print content kind
  int first = 1, last = 1;   // sentence range, 1-based
  PrintMargins margins;      // millimetres
  PrintFont font;            // in screen pixels
  std::string title;         // UTF-8
  std::string dateTime;      // the header's date and time
  bool preview = false;
};

// The editor's texts as printed: one sentence's displayed text for the side-by-side kinds,
// the editor's paragraph text for the others.
class EditorPrintSource : public print::DocumentPrintSource {
 public:
  explicit EditorPrintSource(win::CPaneEdit& edit) : DocumentPrintSource(edit.Store()), edit_(edit) {}
  std::string ParagraphText(int* sentence, int last, int kind) override;

 private:
  win::CPaneEdit& edit_;
};

class DocumentPrintout : public wxPrintout {
 public:
  DocumentPrintout(win::CPaneEdit& edit, PrintJob job);

  void OnPreparePrinting() override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool OnPrintPage(int page) override;

  // After the layout: its page count, and the message number that stopped it (0 when none).
  int PageCount();
  int Failure();

 private:
  // Lays the document out on the printout's drawing context (once).
  void Prepare();
  void ScaleToPage(wxDC& dc);

  PrintJob job_;
  EditorPrintSource source_;
  PrintFonts fonts_;
  std::unique_ptr<wxBitmap> scratch_;
  std::unique_ptr<wxMemoryDC> memory_;
  std::unique_ptr<DcMeasurer> measurer_;
  std::unique_ptr<print::PageLayout> layout_;
  wxDC* laidOutOn_ = nullptr;
  int failure_ = 0;
};

// The date and time of the page header in the user's locale.
std::string PrintDateTime();

}  // namespace tav::app::wxui
