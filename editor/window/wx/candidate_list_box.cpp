// Drawing the candidate list's items.
#include "editor/window/wx/candidate_list_box.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "editor/document/sentence_table.h"
#include "platform/codepage.h"

namespace tav::win::wxui {

// Draws and measures candidate items made of parts in different languages, each part in the font
// its code page selects. PartEdges lays the parts side by side, and the offsets and the item width
// are both derived from it, while OnDrawItem advances by the same text extents. The row height and
// item count are taken over only in Reload, so a change to the items has to be followed by it.
CandidateListBox::CandidateListBox(wxWindow* parent, const DisplayFonts& fonts)
    : wxVListBox(parent, wxID_ANY), fonts_(fonts) {}

void CandidateListBox::Reload() {
  lineHeight_ = WxTextMeasurer(fonts_).LineHeight();
  SetItemCount(items_.GetTextCount());
  RefreshAll();
}

const wxFont& CandidateListBox::FontOf(unsigned codePage) const {
  return fonts_.ForKind(codePage == plat::kCpKorean ? doc::kKindKorean : doc::kKindJapanese);
}

namespace {
int KindOf(unsigned codePage) {
  return codePage == plat::kCpKorean ? doc::kKindKorean : doc::kKindJapanese;
}
}  // namespace

// Each edge is the sum of the widths before it: parts 20 and 30 pixels wide give 0, 20, 50. An
// item without parts still gives the single edge 0, so back() and pop_back() in the callers have
// an element to work on.
std::vector<int> CandidateListBox::PartEdges(int index) const {
  std::vector<int> edges;
  wxClientDC dc(const_cast<CandidateListBox*>(this));
  int x = 0;
  for (const CandidatePart& part : items_.ItemParts(index).parts) {
    edges.push_back(x);
    dc.SetFont(FontOf(part.codePage));
    x += dc.GetTextExtent(BytesToWx(part.text, KindOf(part.codePage))).x;
  }
  edges.push_back(x);
  return edges;
}

std::vector<int> CandidateListBox::PartOffsets(int index) const {
  std::vector<int> offsets = PartEdges(index);
  offsets.pop_back();
  return offsets;
}

int CandidateListBox::ItemWidth(int index) const { return kTextIndent + PartEdges(index).back(); }

void CandidateListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  const bool selected = IsSelected(n);
  dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                            : wxSYS_COLOUR_WINDOWTEXT));
  int x = rect.x + kTextIndent;
  for (const CandidatePart& part : items_.ItemParts(static_cast<int>(n)).parts) {
    // The font has to be set before both the drawing and the measuring below, since the extent
    // depends on it.
    dc.SetFont(FontOf(part.codePage));
    const wxString text = BytesToWx(part.text, KindOf(part.codePage));
    dc.DrawText(text, x, rect.y);
    x += dc.GetTextExtent(text).x;
  }
}

wxCoord CandidateListBox::OnMeasureItem(size_t) const {
  // A line of the taller of the two fonts, and one pixel between lines.
  return lineHeight_ + 1;
}

}  // namespace tav::win::wxui
