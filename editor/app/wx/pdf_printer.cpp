// Printing the document's pages straight to a PDF file.
#include "editor/app/wx/pdf_printer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <memory>

#include "editor/app/wx/print_drawing.h"
#include "editor/print_mail/document_print_source.h"

namespace tav::app::wxui {
namespace {

// The layout works in tenths of a point.
constexpr double kUnitsPerPoint = 10.0;

// One deleter serves both handle types: overload resolution picks the matching cairo call from the
// pointer, so the surface and the drawing context can each sit in a unique_ptr.
struct CairoDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// A PDF file being written, with a toolkit drawing context whose unit is a tenth of a point.
class PdfSurface {
 public:
  // Failure is signalled by leaving dc_ null: each early return comes before dc_ is made, and Ok()
  // tests just that. Callers must ask Ok() before using Dc(), EndPage() or Finish(), which
  // dereference it or its companions unchecked.
  PdfSurface(const std::string& path, double width, double height, std::string* error) {
    surface_.reset(cairo_pdf_surface_create(path.c_str(), width, height));
    // cairo hands back an error surface rather than null when it can't open the file, so the
    // status has to be asked; testing the pointer would miss the failure.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
      if (error) *error = cairo_status_to_string(cairo_surface_status(surface_.get()));
      return;
    }
    cr_.reset(cairo_create(surface_.get()));
    // Ten drawing units make one point after this scale, so a page 595 points wide is 5950 units
    // across. It must be set before the toolkit context is built on cr_.
    cairo_scale(cr_.get(), 1.0 / kUnitsPerPoint, 1.0 / kUnitsPerPoint);
    context_ = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr_.get());
    if (!context_) {
      if (error) *error = "no drawing context for the PDF surface";
      return;
    }
    dc_ = std::make_unique<wxGCDC>(context_);  // owns the context from here
  }
  bool Ok() const { return dc_ != nullptr; }
  wxDC& Dc() { return *dc_; }
  void EndPage() {
    // Pending toolkit drawing must reach cairo before the page is emitted, or it could miss its
    // page. Showing the page also clears the surface, so the next drawing starts on an empty one.
    context_->Flush();
    cairo_show_page(cr_.get());
  }
  // False with the reason when the file could not be written.
  bool Finish(std::string* error) {
    dc_->SetGraphicsContext(nullptr);  // the context ends before the surface is finished
    // Finishing writes the rest of the file, so a write error may only show in the status
    // afterwards; hence the second check. No page may be drawn or ended after this.
    cairo_surface_finish(surface_.get());
    if (cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS) return true;
    if (error) *error = cairo_status_to_string(cairo_surface_status(surface_.get()));
    return false;
  }

 private:
  // Members are destroyed in reverse order: dc_ with its context first, then cr_, then the surface
  // they draw on. Keep this declaration order.
  std::unique_ptr<cairo_surface_t, CairoDeleter> surface_;
  std::unique_ptr<cairo_t, CairoDeleter> cr_;
  wxGraphicsContext* context_ = nullptr;
  std::unique_ptr<wxGCDC> dc_;
};

}  // namespace

bool PrintoutToPdf(wxPrintout& printout, const std::string& path, double pageWidth,
                   double pageHeight, std::string* error) {
  PdfSurface pdf(path, pageWidth, pageHeight, error);
  if (!pdf.Ok()) return false;
  const int dpi = static_cast<int>(72 * kUnitsPerPoint);
  const wxSize screen = wxGetDisplayPPI();
  // A display that reports no resolution counts as 96 dots per inch, so the printout never gets a
  // zero to divide by.
  printout.SetPPIScreen(screen.x > 0 ? screen.x : 96, screen.y > 0 ? screen.y : 96);
  printout.SetPPIPrinter(dpi, dpi);
  // A4 at 595 by 842 points gives 5950 by 8420 pixels, matching the 720 dots per inch set above.
  // The millimetre size below is cut to whole numbers: 595 * 25.4 / 72 is 209.9 and becomes 209.
  const int w = static_cast<int>(pageWidth * kUnitsPerPoint), h = static_cast<int>(pageHeight * kUnitsPerPoint);
  printout.SetPageSizePixels(w, h);
  printout.SetPaperRectPixels(wxRect(0, 0, w, h));
  printout.SetPageSizeMM(static_cast<int>(pageWidth * 25.4 / 72), static_cast<int>(pageHeight * 25.4 / 72));
  printout.SetDC(&pdf.Dc());
  // Resolution, page sizes and DC are all in place before this hook, since a printout may lay out
  // its pages here. The page range is asked for afterwards, when it can depend on that layout.
  printout.OnPreparePrinting();
  int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
  printout.GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
  printout.OnBeginPrinting();
  bool printed = printout.OnBeginDocument(fromPage, toPage);
  // A false from OnBeginDocument or OnPrintPage ends the loop as a failure; a false from HasPage
  // ends it with printed still true, which counts as success.
  for (int page = fromPage; printed && page <= toPage && printout.HasPage(page); ++page) {
    printed = printout.OnPrintPage(page);
    pdf.EndPage();
  }
  printout.OnEndDocument();
  printout.OnEndPrinting();
  // The DC dies with pdf at the end of this function while the printout belongs to the caller, so
  // it must not keep the pointer.
  printout.SetDC(nullptr);
  if (!pdf.Finish(error)) return false;
  if (!printed && error) *error = "the printout ended before its last page";
  return printed;
}

int PrintToPdf(doc::CSentenceStore& store, const PdfPrintJob& job, const std::string& path,
               std::string* error) {
  PdfSurface pdf(path, job.pageWidth, job.pageHeight, error);
  if (!pdf.Ok()) return -1;
  wxDC& dc = pdf.Dc();
  const int pixels = static_cast<int>(job.fontPoints * kUnitsPerPoint);
  // A 10 point font gives 100 units of height, and the third font eight tenths of that, 80. The
  // empty middle entry is the Korean font, filled in below.
  PrintFonts fonts{wxFont(wxFontInfo(wxSize(0, pixels)).FaceName("Noto Sans CJK JP")), {},
                   wxFont(wxFontInfo(wxSize(0, pixels * 8 / 10)).FaceName("Noto Sans CJK JP"))};
  // The Korean text at the Japanese text's size.
  fonts.korean = fonts.japanese;
  fonts.korean.SetFaceName("Noto Sans CJK KR");
  DcMeasurer measurer(dc, fonts);
  print::DocumentPrintSource source(store);
  print::PageLayout layout(measurer, source);
  print::PrintSettings settings = job.settings;
  // Margins arrive in points and the layout wants units, so 40 becomes 400. Only the local copy of
  // the settings is changed.
  const auto units = [](int points) { return static_cast<int>(points * kUnitsPerPoint); };
  settings.margins = {units(settings.margins.left), units(settings.margins.top),
                      units(settings.margins.right), units(settings.margins.bottom)};
  const print::Rect drawing{0, 0, static_cast<int>(job.pageWidth * kUnitsPerPoint),
                            static_cast<int>(job.pageHeight * kUnitsPerPoint)};
  // The layout's own number is passed on and *error stays untouched, so callers tell this case
  // from -1 by the return value.
  if (const int failed = layout.Prepare(drawing, settings, job.title); failed != 0) return failed;
  for (int page = 1; page <= layout.PageCount(); ++page) {
    DrawPrintPage(dc, layout, page, job.dateTime, fonts, static_cast<int>(kUnitsPerPoint / 2));
    pdf.EndPage();
  }
  return pdf.Finish(error) ? 0 : -1;
}

}  // namespace tav::app::wxui
