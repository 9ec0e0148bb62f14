// Drawing the print layout's pages on a toolkit drawing context.
#include "editor/app/wx/print_drawing.h"

#include <wx/pen.h>

#include "editor/document/sentence_table.h"
#include "platform/codepage.h"

namespace tav::app::wxui {

wxString PrintedText(std::string_view bytes, int kind) {
  const std::string utf8 = kind == doc::kKindKorean ? plat::KsToUtf8(bytes) : plat::SjisToUtf8(bytes);
  return wxString::FromUTF8(utf8);
}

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
