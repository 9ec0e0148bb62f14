// Drawing the print layout's pages on a toolkit drawing context.
#include "editor/app/wx/print_drawing.h"

#include <wx/pen.h>

#include <algorithm>

#include "editor/document/sentence_table.h"
#include "editor/window/wx/display_fonts.h"
#include "platform/codepage.h"

namespace tav::app::wxui {

namespace {

// A width of 0 lets the toolkit pick the glyph width that suits the height. The height is raised
// to at least 1, so a zero or negative size still gives a font. Weight has two steps: 600 and
// above is bold, so 700 prints bold and 500 regular.
wxFont PixelFont(int pixels, const std::string& face, int weight) {
  wxFontInfo info(wxSize(0, std::max(1, pixels)));
  info.FaceName(wxString::FromUTF8(face));
  if (weight >= 600) info.Bold();
  return wxFont(info);
}

}  // namespace

// An empty face name falls back to the Japanese display face. The header keeps weight 400,
// whatever weight is chosen for the text.
PrintFonts MakePrintFonts(int height, const std::string& japaneseFace, int weight, int headerHeight) {
  PrintFonts fonts;
  fonts.japanese = PixelFont(height, japaneseFace.empty() ? win::wxui::kJapaneseFace : japaneseFace, weight);
  // The size the Japanese face was given, not a pixel height of its own: faces of another
  // line height would come out at another size.
  fonts.korean = fonts.japanese;
  // The copy carries the weight over too, so a bold choice also makes the Korean text bold.
  fonts.korean.SetFaceName(wxString::FromUTF8(win::wxui::kKoreanFace));
  fonts.header = PixelFont(headerHeight, win::wxui::kJapaneseFace, 400);
  return fonts;
}

wxString PrintedText(std::string_view bytes, int kind) {
  const std::string utf8 = kind == doc::kKindKorean ? plat::KsToUtf8(bytes) : plat::SjisToUtf8(bytes);
  return wxString::FromUTF8(utf8);
}

// Line height and leading come from the Japanese font, so Korean lines are spaced by them as well.
// The height is saved before the next call reuses h. The header font is left selected on the
// context.
DcMeasurer::DcMeasurer(wxDC& dc, const PrintFonts& fonts) : dc_(dc), fonts_(fonts) {
  dc_.SetFont(fonts_.japanese);
  wxCoord w = 0, h = 0, descent = 0, leading = 0;
  dc_.GetTextExtent(wxString::FromUTF8("あ"), &w, &h, &descent, &leading);
  height_ = h;
  leading_ = leading;
  wxCoord aw = 0;
  dc_.GetTextExtent("x", &aw, &h);
  average_ = aw;
  dc_.SetFont(fonts_.header);
  dc_.GetTextExtent("0", &w, &h);
  headerHeight_ = h;
}

// The context is shared, so the font is selected again before measuring. Font and conversion match
// those in DrawPrintPage, which keeps measured and drawn widths in step.
int DcMeasurer::TextWidth(std::string_view bytes, int kind) {
  dc_.SetFont(kind == doc::kKindKorean ? fonts_.korean : fonts_.japanese);
  return Width(PrintedText(bytes, kind));
}

int DcMeasurer::HeaderTextWidth(std::string_view text) {
  dc_.SetFont(fonts_.header);
  return Width(wxString::FromUTF8(std::string(text)));
}

int DcMeasurer::Width(const wxString& text) {
  wxCoord w = 0, h = 0;
  dc_.GetTextExtent(text, &w, &h);
  return w;
}

void DrawPrintPage(wxDC& dc, print::PageLayout& layout, int page, std::string_view dateTime,
                   const PrintFonts& fonts, int penWidth) {
  dc.SetTextForeground(*wxBLACK);
  dc.SetPen(wxPen(*wxBLACK, penWidth));
  for (const print::DrawItem& item : layout.RenderPage(page, dateTime)) {
    if (item.type == print::DrawItem::kRule) {
      dc.DrawLine(item.x, item.y, item.x2, item.y2);
      continue;
    }
    // Header text is already UTF-8, while the other two kinds hold code-page bytes that
    // PrintedText must convert.
    switch (item.font) {
      case print::DrawItem::kHeaderFont:
        dc.SetFont(fonts.header);
        dc.DrawText(wxString::FromUTF8(item.text), item.x, item.y);
        break;
      case print::DrawItem::kKoreanFont:
        dc.SetFont(fonts.korean);
        dc.DrawText(PrintedText(item.text, doc::kKindKorean), item.x, item.y);
        break;
      case print::DrawItem::kJapaneseFont:
        dc.SetFont(fonts.japanese);
        dc.DrawText(PrintedText(item.text, doc::kKindJapanese), item.x, item.y);
        break;
    }
  }
}

}  // namespace tav::app::wxui
