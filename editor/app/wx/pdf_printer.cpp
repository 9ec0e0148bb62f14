#include "editor/app/wx/pdf_printer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <memory>

#include "editor/document/sentence_table.h"
#include "editor/print_mail/document_print_source.h"
#include "platform/codepage.h"

namespace tav::app::wxui {
namespace {

// The layout works in tenths of a point.
constexpr double kUnitsPerPoint = 10.0;

wxString Shown(std::string_view bytes, int kind) {
  const std::string utf8 = kind == doc::kKindKorean ? plat::KsToUtf8(bytes) : plat::SjisToUtf8(bytes);
  return wxString::FromUTF8(utf8);
}

// The print fonts measured on the surface they are drawn on.
class DcMeasurer : public print::PrintMeasurer {
 public:
  DcMeasurer(wxDC& dc, const wxFont& japanese, const wxFont& korean, const wxFont& header)
      : dc_(dc), japanese_(japanese), korean_(korean), header_(header) {
    dc_.SetFont(japanese_);
    wxCoord w = 0, h = 0, descent = 0, leading = 0;
    dc_.GetTextExtent(wxString::FromUTF8("あ"), &w, &h, &descent, &leading);
    height_ = h;
    leading_ = leading;
    wxCoord aw = 0;
    dc_.GetTextExtent("x", &aw, &h);
    average_ = aw;
    dc_.SetFont(header_);
    dc_.GetTextExtent("0", &w, &h);
    headerHeight_ = h;
  }
  int TextWidth(std::string_view bytes, int kind) override {
    dc_.SetFont(kind == doc::kKindKorean ? korean_ : japanese_);
    return Width(Shown(bytes, kind));
  }
  int HeaderTextWidth(std::string_view text) override {
    dc_.SetFont(header_);
    return Width(wxString::FromUTF8(std::string(text)));
  }
  int CharHeight() override { return height_; }
  int ExternalLeading() override { return leading_; }
  int AverageWidth() override { return average_; }
  int HeaderHeight() override { return headerHeight_; }

 private:
  int Width(const wxString& text) {
    wxCoord w = 0, h = 0;
    dc_.GetTextExtent(text, &w, &h);
    return w;
  }
  wxDC& dc_;
  wxFont japanese_, korean_, header_;
  int height_ = 0, leading_ = 0, average_ = 0, headerHeight_ = 0;
};

struct CairoDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

}  // namespace

int PrintToPdf(doc::CSentenceStore& store, const PdfPrintJob& job, const std::string& path,
               std::string* error) {
  std::unique_ptr<cairo_surface_t, CairoDeleter> surface(
      cairo_pdf_surface_create(path.c_str(), job.pageWidth, job.pageHeight));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    if (error) *error = cairo_status_to_string(cairo_surface_status(surface.get()));
    return -1;
  }
  std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
  cairo_scale(cr.get(), 1.0 / kUnitsPerPoint, 1.0 / kUnitsPerPoint);
  wxGraphicsContext* context =
      wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr.get());
  if (!context) {
    if (error) *error = "no drawing context for the PDF surface";
    return -1;
  }
  wxGCDC dc(context);  // owns the context from here
  const int pixels = static_cast<int>(job.fontPoints * kUnitsPerPoint);
  const wxFont japanese(wxFontInfo(wxSize(0, pixels)).FaceName("Noto Sans CJK JP"));
  const wxFont korean(wxFontInfo(wxSize(0, pixels)).FaceName("Noto Sans CJK KR"));
  const wxFont header(wxFontInfo(wxSize(0, pixels * 8 / 10)).FaceName("Noto Sans CJK JP"));
  DcMeasurer measurer(dc, japanese, korean, header);
  print::DocumentPrintSource source(store);
  print::PageLayout layout(measurer, source);
  print::PrintSettings settings = job.settings;
  const auto units = [](int points) { return static_cast<int>(points * kUnitsPerPoint); };
  settings.margins = {units(settings.margins.left), units(settings.margins.top),
                      units(settings.margins.right), units(settings.margins.bottom)};
  const print::Rect drawing{0, 0, static_cast<int>(job.pageWidth * kUnitsPerPoint),
                            static_cast<int>(job.pageHeight * kUnitsPerPoint)};
  if (const int failed = layout.Prepare(drawing, settings, job.title); failed != 0) return failed;
  dc.SetTextForeground(*wxBLACK);
  dc.SetPen(wxPen(*wxBLACK, static_cast<int>(kUnitsPerPoint / 2)));
  for (int page = 1; page <= layout.PageCount(); ++page) {
    for (const print::DrawItem& item : layout.RenderPage(page, job.dateTime)) {
      if (item.type == print::DrawItem::kRule) {
        dc.DrawLine(item.x, item.y, item.x2, item.y2);
        continue;
      }
      switch (item.font) {
        case print::DrawItem::kHeaderFont:
          dc.SetFont(header);
          dc.DrawText(wxString::FromUTF8(item.text), item.x, item.y);
          break;
        case print::DrawItem::kKoreanFont:
          dc.SetFont(korean);
          dc.DrawText(Shown(item.text, doc::kKindKorean), item.x, item.y);
          break;
        case print::DrawItem::kJapaneseFont:
          dc.SetFont(japanese);
          dc.DrawText(Shown(item.text, doc::kKindJapanese), item.x, item.y);
          break;
      }
    }
    context->Flush();
    cairo_show_page(cr.get());
  }
  dc.SetGraphicsContext(nullptr);  // the context ends before the surface is finished
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    if (error) *error = cairo_status_to_string(cairo_surface_status(surface.get()));
    return -1;
  }
  return 0;
}

}  // namespace tav::app::wxui
