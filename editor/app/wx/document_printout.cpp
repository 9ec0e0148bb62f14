// The document as the toolkit's printing framework prints and previews it.
#include "editor/app/wx/document_printout.h"

#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdlib>

#include "editor/window/wx/display_fonts.h"

namespace tav::app::wxui {
namespace {

// Lays the document out in printer pixels, then answers the framework's page questions and draws
// pages from that stored layout. Page counts, failure codes and drawing go through Prepare, which
// builds fonts, measurer and layout in that order because each is made from the one before.
// Drawing rescales whatever context it is given, so one layout fits both paper and a smaller
// preview. A non-zero failure code makes the page count 0 and stops drawing.
int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  const long long p = static_cast<long long>(a) * b;
  // Half the divisor is added away from zero, so the quotient is rounded, not cut: 13 * 300 / 96
  // is 40.625, and (3900 + 48) / 96 gives 41.
  return static_cast<int>((p + (p >= 0 ? c / 2 : -c / 2)) / c);
}

}  // namespace

void DocumentPrintout::ScaleToPage(wxDC& dc) {
  // The layout works in the printer's pixels; a preview draws them on a smaller bitmap.
  int pageWidth = 0, pageHeight = 0, width = 0, height = 0;
  GetPageSizePixels(&pageWidth, &pageHeight);
  dc.GetSize(&width, &height);
  // A 600-pixel-wide preview of a 2400-pixel page gets 0.25 on both axes.
  const double scale = width > 0 && pageWidth > 0 ? static_cast<double>(width) / pageWidth : 1.0;
  dc.SetUserScale(scale, scale);
}

std::string PrintDateTime() {
  const wxDateTime now = wxDateTime::Now();
  return (now.Format("%x") + "  " + now.Format("%X")).utf8_string();
}

std::string EditorPrintSource::ParagraphText(int* sentence, int last, int kind) {
  std::string text;
  edit_.GetLineText(kind, sentence, last, &text);
  return text;
}

DocumentPrintout::DocumentPrintout(win::CPaneEdit& edit, PrintJob job)
    : wxPrintout(wxString::FromUTF8(job.title)), job_(std::move(job)), source_(edit) {}

void DocumentPrintout::Prepare() {
  wxDC* dc = GetDC();
  // With no context, an existing layout is good enough. A layout measured on the memory context
  // has laidOutOn_ null, so the first real context causes a new one.
  if (layout_ && (dc == nullptr || dc == laidOutOn_)) return;
  // Before the framework hands a drawing context over, the layout is measured on a memory
  // context in the printer's units.
  if (!dc && !memory_) {
    scratch_ = std::make_unique<wxBitmap>(1, 1);
    memory_ = std::make_unique<wxMemoryDC>(*scratch_);
  }
  wxDC& on = dc ? *dc : static_cast<wxDC&>(*memory_);
  if (dc) ScaleToPage(*dc);
  int printerX = 0, printerY = 0, screenX = 0, screenY = 0;
  GetPPIPrinter(&printerX, &printerY);
  GetPPIScreen(&screenX, &screenY);
  if (printerX <= 0 || printerY <= 0) printerX = printerY = 300;
  if (screenX <= 0 || screenY <= 0) screenX = screenY = 96;
  // The header font is 13 screen pixels high; the print fonts keep their screen height.
  const int header = MulDiv(13, printerY, screenY);
  // The sign of the height is dropped; 16 screen pixels at 96 per inch become 100 at 600.
  const int height = MulDiv(std::abs(job_.font.height), printerY, screenY);
  fonts_ = MakePrintFonts(height, job_.font.faceName, job_.font.weight, header);
  measurer_ = std::make_unique<DcMeasurer>(on, fonts_);
  layout_ = std::make_unique<print::PageLayout>(*measurer_, source_);
  int w = 0, h = 0;
  GetPageSizePixels(&w, &h);
  const MarginRect margins =
      MarginsInDeviceUnits(job_.margins, PrinterMetrics{printerX, printerY, 0, 0});
  print::PrintSettings settings;
  settings.content = job_.content;
  settings.first = job_.first;
  settings.last = job_.last;
  settings.margins = {margins.left, margins.top, margins.right, margins.bottom};
  settings.preview = job_.preview;
  failure_ = layout_->Prepare(print::Rect{0, 0, w, h}, settings, job_.title);
  laidOutOn_ = dc;
}

void DocumentPrintout::OnPreparePrinting() { Prepare(); }

int DocumentPrintout::PageCount() {
  Prepare();
  return failure_ != 0 ? 0 : layout_->PageCount();
}

int DocumentPrintout::Failure() {
  Prepare();
  return failure_;
}

bool DocumentPrintout::HasPage(int page) { return page >= 1 && page <= PageCount(); }

void DocumentPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  // With no pages the maximum still reads 1, while the from and to pages are 0.
  const int count = PageCount();
  *minPage = 1;
  *maxPage = std::max(count, 1);
  *pageFrom = count > 0 ? 1 : 0;
  *pageTo = count;
}

bool DocumentPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (!dc) return false;
  Prepare();
  if (failure_ != 0 || page > layout_->PageCount()) return false;
  // Prepare sets the scale only when it lays out, so later pages need it set here.
  ScaleToPage(*dc);
  int printerX = 0, printerY = 0;
  GetPPIPrinter(&printerX, &printerY);
  DrawPrintPage(*dc, *layout_, page, job_.dateTime, fonts_, std::max(1, printerX / 150));
  return true;
}

}  // namespace tav::app::wxui
