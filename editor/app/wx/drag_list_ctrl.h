// A report list whose rows can be dragged, for the tool-bar customisation dialog: each list
// carries its own drop target that takes only the private row format, and answers drags and
// drops through the lists' rules, which make the owning dialog add, remove or move a button.
#pragma once

#include <wx/dnd.h>
#include <wx/listctrl.h>

#include "editor/app/drag_list.h"

namespace tav::app::wxui {

class DragListCtrl : public wxListCtrl {
 public:
  DragListCtrl(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize,
               long style = wxLC_REPORT | wxLC_SINGLE_SEL);
  void SetOwner(DragListOwner* owner) { rules_.SetOwner(owner); }
  void SetReorderable(bool on) { rules_.SetReorderable(on); }
  DragListRules& Rules() { return rules_; }

  // What the list's drop target asks (client coordinates).
  wxDragResult DragEnter(bool offersFormat, const wxPoint& at);
  wxDragResult DragOver(bool offersFormat, const wxPoint& at);
  bool DropOn(bool offersFormat);

 private:
  int RowAt(const wxPoint& at);
  void OnBeginDrag(wxListEvent& event);

  DragListRules rules_;
};

}  // namespace tav::app::wxui
