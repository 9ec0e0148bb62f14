// Images and cursors drawn with the toolkit's drawing calls into small masked bitmaps.
#include "editor/window/wx/images.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <functional>

namespace tav::win::wxui {

namespace {

// The colour left transparent by the mask.
const wxColour kMaskColour(255, 0, 255);

// Paints on a canvas cleared to the mask colour, then makes the pixels still in that colour
// transparent. A paint function must not use it for anything meant to be seen.
wxBitmap Draw(int width, int height, const std::function<void(wxDC&)>& paint) {
  wxBitmap bitmap(width, height, 24);
  {
    // The inner scope ends the drawing context and so releases the bitmap before the mask is built
    // from its pixels.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(kMaskColour));
    dc.Clear();
    paint(dc);
  }
  bitmap.SetMask(new wxMask(bitmap, kMaskColour));
  return bitmap;
}

wxFont SmallFont(int pixels, bool bold) {
  // A width of 0 lets the character width follow the height, which is given in pixels because the
  // tiles and sheets are measured in pixels too.
  wxFontInfo info(wxSize(0, pixels));
  info.Family(wxFONTFAMILY_SWISS);
  if (bold) info.Bold();
  return wxFont(info);
}

// A mode mark: the languages of the mode's columns as letter tiles joined by arrows, blue for
// Japanese, green for Korean.
wxBitmap ModeMark(const char* columns) {
  return Draw(kModeMarkWidth, kModeMarkHeight, [columns](wxDC& dc) {
    const int n = static_cast<int>(std::char_traits<char>::length(columns));
    // Spreads the tiles over the full width: three letters give (36 - 30) / 2 = 3, with tiles at
    // 0, 13 and 26; two give 16, with tiles at 0 and 26. One letter divides by 1 instead of 0.
    const int tile = 10, gap = (kModeMarkWidth - n * tile) / (n > 1 ? n - 1 : 1);
    dc.SetFont(SmallFont(9, true));
    for (int i = 0; i < n; ++i) {
      const int x = i * (tile + gap);
      const bool korean = columns[i] == 'K';
      dc.SetPen(wxPen(wxColour(40, 40, 40)));
      dc.SetBrush(wxBrush(korean ? wxColour(40, 140, 60) : wxColour(40, 80, 190)));
      dc.DrawRectangle(x, 2, tile, 12);
      dc.SetTextForeground(*wxWHITE);
      wxCoord w = 0, h = 0;
      dc.GetTextExtent(wxString(columns[i]), &w, &h);
      dc.DrawText(wxString(columns[i]), x + (tile - w) / 2, 2 + (12 - h) / 2);
      if (i + 1 < n) {
        dc.SetPen(wxPen(wxColour(60, 60, 60)));
        // The arrow stays between the tiles. With a gap of 16 the first line goes from x 11 to 25
        // and its head starts at 23; with a gap of 3 the line goes from 11 to 12 and the head
        // starts at 10, just past the tile.
        const int ax = x + tile + 1, ay = 8;
        dc.DrawLine(ax, ay, ax + gap - 2, ay);
        dc.DrawLine(ax + gap - 4, ay - 2, ax + gap - 2, ay);
        dc.DrawLine(ax + gap - 4, ay + 2, ax + gap - 2, ay);
      }
    }
  });
}

// A column head: a sheet with the column's language letter; the caret's column in strong colour.
wxBitmap ColumnIcon(char letter, bool korean, bool active) {
  return Draw(kColumnIconSize, kColumnIconSize, [=](wxDC& dc) {
    const wxColour strong = korean ? wxColour(30, 130, 50) : wxColour(30, 70, 180);
    dc.SetPen(wxPen(active ? strong : wxColour(120, 120, 120)));
    dc.SetBrush(wxBrush(active ? strong : wxColour(235, 235, 235)));
    // The literal 14 here and 16 in the centring below fit a kColumnIconSize of 16 and must change
    // with it.
    dc.DrawRoundedRectangle(1, 1, 14, 14, 3);
    dc.SetFont(SmallFont(11, true));
    dc.SetTextForeground(active ? *wxWHITE : wxColour(90, 90, 90));
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(wxString(letter), &w, &h);
    dc.DrawText(wxString(letter), (16 - w) / 2, (16 - h) / 2);
  });
}

wxBitmap MenuIcon(MenuImage id) {
  return Draw(16, 16, [id](wxDC& dc) {
    const wxPen dark(wxColour(50, 50, 50));
    dc.SetPen(dark);
    // An id without a case would keep the cleared canvas and come out fully transparent.
    switch (id) {
      case MenuImage::kCut:  // scissors
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawCircle(4, 12, 3);
        dc.DrawCircle(11, 12, 3);
        dc.DrawLine(5, 9, 11, 1);
        dc.DrawLine(10, 9, 4, 1);
        break;
      case MenuImage::kCopy:  // two sheets
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(1, 1, 9, 11);
        // Drawn second, so its white fill hides the overlapped corner of the first sheet.
        dc.DrawRectangle(6, 4, 9, 11);
        break;
      case MenuImage::kPaste:  // a board with a sheet
        dc.SetBrush(wxBrush(wxColour(190, 150, 90)));
        dc.DrawRectangle(1, 2, 11, 13);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(6, 6, 9, 9);
        break;
      case MenuImage::kDictionary:  // a closed book
        dc.SetBrush(wxBrush(wxColour(170, 40, 40)));
        dc.DrawRectangle(3, 1, 10, 14);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawLine(5, 4, 11, 4);
        break;
      case MenuImage::kMail:
      case MenuImage::kRecipientUsed:
      case MenuImage::kRecipient:  // an envelope; a used recipient gets a tick
        dc.SetBrush(id == MenuImage::kRecipient ? *wxWHITE_BRUSH : wxBrush(wxColour(250, 230, 150)));
        dc.DrawRectangle(1, 3, 14, 10);
        dc.DrawLine(1, 3, 8, 9);
        dc.DrawLine(14, 3, 7, 9);
        if (id == MenuImage::kRecipientUsed) {
          dc.SetPen(wxPen(wxColour(20, 140, 20), 2));
          dc.DrawLine(8, 12, 10, 14);
          dc.DrawLine(10, 14, 15, 8);
        }
        break;
    }
  });
}

// A cursor drawn on a 32 x 32 image: the arrow with a badge, hot spot at the arrow's tip.
wxCursor MakeCursor(const std::function<void(wxDC&)>& badge) {
  wxBitmap bitmap = Draw(32, 32, [&badge](wxDC& dc) {
    const wxPoint arrow[] = {{0, 0}, {0, 15}, {4, 11}, {7, 17}, {9, 16}, {6, 10}, {11, 10}};
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    // The count must match the points above, the first of which is the hot spot set below. The
    // badge is painted afterwards and covers the arrow wherever they overlap.
    dc.DrawPolygon(7, arrow);
    badge(dc);
  });
  wxImage image = bitmap.ConvertToImage();
  // The cursor is built from a wxImage, which carries transparency as a mask colour and the hot
  // spot as options, so these are set before the conversion.
  image.SetMaskColour(kMaskColour.Red(), kMaskColour.Green(), kMaskColour.Blue());
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
  return wxCursor(image);
}

}  // namespace

// Each image goes into the slot numbered by its enumerator, which is how Get, Menu and Cursor find
// it; a slot left unfilled would hand out an invalid bitmap or cursor. The drawing needs the
// toolkit to be running already.
ImageSet::ImageSet() {
  images_[static_cast<int>(ImageId::kModeMarkJkj)] = ModeMark("JKJ");
  images_[static_cast<int>(ImageId::kModeMarkKj)] = ModeMark("KJ");
  images_[static_cast<int>(ImageId::kModeMarkJk)] = ModeMark("JK");
  images_[static_cast<int>(ImageId::kColumnJapanese)] = ColumnIcon('J', false, false);
  images_[static_cast<int>(ImageId::kColumnJapaneseActive)] = ColumnIcon('J', false, true);
  images_[static_cast<int>(ImageId::kColumnKorean)] = ColumnIcon('K', true, false);
  images_[static_cast<int>(ImageId::kColumnKoreanActive)] = ColumnIcon('K', true, true);
  // Relies on MenuImage counting up from 0 without holes.
  for (int i = 0; i < static_cast<int>(menu_.size()); ++i) menu_[i] = MenuIcon(static_cast<MenuImage>(i));
  cursors_[static_cast<int>(CursorShape::kArrow)] = wxCursor(wxCURSOR_ARROW);
  cursors_[static_cast<int>(CursorShape::kIBeam)] = wxCursor(wxCURSOR_IBEAM);
  // The translate cursor: the arrow with a right-pointing double chevron.
  cursors_[static_cast<int>(CursorShape::kTranslate)] = MakeCursor([](wxDC& dc) {
    dc.SetPen(wxPen(wxColour(20, 60, 170), 2));
    dc.DrawLine(14, 18, 19, 23);
    dc.DrawLine(19, 23, 14, 28);
    dc.DrawLine(19, 18, 24, 23);
    dc.DrawLine(24, 23, 19, 28);
  });
  // The lock cursor: the arrow with a padlock.
  cursors_[static_cast<int>(CursorShape::kLock)] = MakeCursor([](wxDC& dc) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The body drawn next starts at y 20 and hides the lower part of this ellipse, leaving the
    // upper arc as the shackle.
    dc.DrawEllipse(16, 14, 8, 10);
    dc.SetBrush(wxBrush(wxColour(200, 160, 40)));
    dc.DrawRectangle(14, 20, 12, 9);
  });
}

}  // namespace tav::win::wxui
