// The print layout on a toolkit drawing context: the print fonts measured on the context the
// pages are drawn on, and a page's drawing items drawn there.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>

#include <string>
#include <string_view>

#include "editor/print_mail/page_layout.h"

namespace tav::app::wxui {

struct PrintFonts {
  wxFont japanese, korean, header;
};

// The print fonts of a character height in the drawing context's units: the Japanese font of
// the chosen face and weight, the Korean font of the editor's Korean display face at the same
// size (a Japanese face would draw Hangul in whatever face the system falls back to), and the
// header font in the Japanese display face.
PrintFonts MakePrintFonts(int height, const std::string& japaneseFace, int weight, int headerHeight);

// The text of code-page bytes of a text kind.
wxString PrintedText(std::string_view bytes, int kind);

class DcMeasurer : public print::PrintMeasurer {
 public:
  DcMeasurer(wxDC& dc, const PrintFonts& fonts);
  int TextWidth(std::string_view bytes, int kind) override;
  int HeaderTextWidth(std::string_view text) override;
  int CharHeight() override { return height_; }
  int ExternalLeading() override { return leading_; }
  int AverageWidth() override { return average_; }
  int HeaderHeight() override { return headerHeight_; }

 private:
  int Width(const wxString& text);
  wxDC& dc_;
  PrintFonts fonts_;
  int height_ = 0, leading_ = 0, average_ = 0, headerHeight_ = 0;
};

// Draws one page (1-based) of a prepared layout.
void DrawPrintPage(wxDC& dc, print::PageLayout& layout, int page, std::string_view dateTime,
                   const PrintFonts& fonts, int penWidth);

}  // namespace tav::app::wxui
