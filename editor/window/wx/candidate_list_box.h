// The alternative-translation popup's list on the desktop: an owner-drawn list over the
// candidate list, drawing each part of an item in the font of its own language, one part after
// the other, selected lines in the highlight colours.
#pragma once

#include <wx/vlbox.h>

#include "editor/window/candidate_list.h"
#include "editor/window/wx/display_fonts.h"

namespace tav::win::wxui {

class CandidateListBox : public wxVListBox {
 public:
  CandidateListBox(wxWindow* parent, const DisplayFonts& fonts);
  CNListBox& Items() { return items_; }
  // The items changed: counts them again and repaints.
  void Reload();
  // Left edges of an item's parts as they are drawn (for the window's users and tests).
  std::vector<int> PartOffsets(int index) const;
  // The text of a row begins this far right of the row's left edge.
  static constexpr int kTextIndent = 3;
  // The width of an item's row up to the end of its text, and the height of a row.
  int ItemWidth(int index) const;
  int RowHeight() const { return lineHeight_ + 1; }

 private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;
  const wxFont& FontOf(unsigned codePage) const;
  // The left edges of the parts and, last, the end of the last one.
  std::vector<int> PartEdges(int index) const;

  const DisplayFonts& fonts_;
  CNListBox items_;
  int lineHeight_ = 1;
};

}  // namespace tav::win::wxui
