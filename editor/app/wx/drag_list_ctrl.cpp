// A report list whose rows can be dragged between the tool-bar dialog's lists.
#include "editor/app/wx/drag_list_ctrl.h"

namespace tav::app::wxui {
namespace {

// Joins the toolkit's drag events to the rules object that each list holds. The list where a drag
// starts offers its row in the private format; the list under the pointer answers through its drop
// target, which passes client points on to be turned into row numbers and, while hovering, a
// screen rectangle. The rules decide the effect.
wxDragResult ToWx(DropEffect effect) { return effect == DropEffect::kMove ? wxDragMove : wxDragNone; }

// The list's drop target: only the private row format, and only over its own list.
class ListDropTarget : public wxDropTarget {
 public:
  explicit ListDropTarget(DragListCtrl& list)
      : wxDropTarget(new wxCustomDataObject(wxDataFormat(kDragRowFormat))), list_(list) {}
  wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult) override {
    return list_.DragEnter(Offers(), wxPoint(x, y));
  }
  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult) override {
    return list_.DragOver(Offers(), wxPoint(x, y));
  }
  bool OnDrop(wxCoord, wxCoord) override { return Offers(); }
  wxDragResult OnData(wxCoord, wxCoord, wxDragResult result) override {
    // The row text is read, as the format asks; the drop acts on the lists' highlights.
    if (!GetData()) return wxDragNone;
    return list_.DropOn(true) ? result : wxDragNone;
  }

 private:
  bool Offers() { return GetMatchingPair() != wxDF_INVALID; }
  DragListCtrl& list_;
};

}  // namespace

DragListCtrl::DragListCtrl(wxWindow* parent, wxWindowID id, const wxSize& size, long style)
    : wxListCtrl(parent, id, wxDefaultPosition, size, style) {
  // The window takes ownership of its drop target, so nothing here deletes it.
  SetDropTarget(new ListDropTarget(*this));
  Bind(wxEVT_LIST_BEGIN_DRAG, &DragListCtrl::OnBeginDrag, this);
}

int DragListCtrl::RowAt(const wxPoint& at) {
  int flags = 0;
  const long row = HitTest(at, flags);
  // Empty space below the rows gives -1, which DragOver passes on with a default rectangle.
  return (flags & wxLIST_HITTEST_ONITEM) ? static_cast<int>(row) : -1;
}

wxDragResult DragListCtrl::DragEnter(bool offersFormat, const wxPoint& at) {
  return ToWx(rules_.Enter(offersFormat, RowAt(at)));
}

wxDragResult DragListCtrl::DragOver(bool offersFormat, const wxPoint& at) {
  const int row = RowAt(at);
  ScreenRect screen;
  wxRect rect;
  if (row >= 0 && GetItemRect(row, rect, wxLIST_RECT_BOUNDS)) {
    const wxPoint topLeft = ClientToScreen(rect.GetTopLeft());
    // Right and bottom lie one past the row: left 100 and width 150 give 250.
    screen = ScreenRect{topLeft.x, topLeft.y, topLeft.x + rect.width, topLeft.y + rect.height};
  }
  return ToWx(rules_.Over(offersFormat, row, screen));
}

bool DragListCtrl::DropOn(bool offersFormat) { return rules_.Drop(offersFormat); }

void DragListCtrl::OnBeginDrag(wxListEvent& event) {
  const std::string text = DragRowText(static_cast<int>(event.GetIndex()));
  wxCustomDataObject data{wxDataFormat(kDragRowFormat)};
  data.SetData(text.size(), text.data());
  wxDropSource source(data, this);
  rules_.BeginDrag();
  // This call returns only when the drag has ended, so the target's DropOn runs between BeginDrag
  // and EndDrag, and the local data object lives long enough.
  source.DoDragDrop(wxDrag_DefaultMove);
  rules_.EndDrag();
}

}  // namespace tav::app::wxui
