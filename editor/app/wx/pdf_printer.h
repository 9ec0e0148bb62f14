// Printing to a PDF file: the pages of the document's print layout drawn on a PDF surface,
// the print fonts measured by the toolkit on that same surface.
#pragma once

#include <wx/print.h>

#include <string>

#include "editor/document/sentence_store.h"
#include "editor/print_mail/page_layout.h"

namespace tav::app::wxui {

struct PdfPrintJob {
  print::PrintSettings settings;  // margins in points
  std::string title;              // UTF-8
  std::string dateTime;           // the header's date and time text
  double pageWidth = 595.0, pageHeight = 842.0;  // points (A4)
  double fontPoints = 10.0;       // the print font's size
};

// Writes the pages of the job to `path`. Returns 0 when written; the layout's message number
// when the page leaves no room for text; -1 with the reason in *error when the file could
// not be written.
int PrintToPdf(doc::CSentenceStore& store, const PdfPrintJob& job, const std::string& path,
               std::string* error = nullptr);

// Runs a printout as the printing framework would, onto the pages of a PDF file of the given
// page size in points: its hooks see a printer of 720 dots per inch. False with the reason in
// *error when the file could not be written or the printout stopped.
bool PrintoutToPdf(wxPrintout& printout, const std::string& path, double pageWidth = 595.0,
                   double pageHeight = 842.0, std::string* error = nullptr);

}  // namespace tav::app::wxui
