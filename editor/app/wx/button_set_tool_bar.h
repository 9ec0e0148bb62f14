// A tool bar over a button set: it remembers the buttons it was loaded with and shows the
// visible ones, rebuilt on request.
#pragma once

#include <wx/bitmap.h>
#include <wx/toolbar.h>

#include <functional>
#include <vector>

#include "editor/app/button_set.h"

namespace tav::app::wxui {

class ButtonSetToolBar : public wxToolBar {
 public:
  // `idOf` gives the toolkit id of a command.
  ButtonSetToolBar(wxWindow* parent, std::function<int(unsigned)> idOf);

  // The buttons and their pictures (by image index); the first load makes the table.
  bool LoadToolBar(const std::vector<ButtonRecord>& buttons, std::vector<wxBitmap> images);
  bool SetButtonVisible(int image, bool visible) { return set_.SetButtonVisible(image, visible); }
  bool IsButtonVisible(int image) const { return set_.IsButtonVisible(image); }
  // The bar made again from the visible buttons, its commands' states brought up to date.
  void RebuildButtons();

 private:
  ButtonSet set_;
  std::vector<wxBitmap> images_;
  std::function<int(unsigned)> idOf_;
};

}  // namespace tav::app::wxui
