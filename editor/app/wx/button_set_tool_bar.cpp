// The toolkit's tool bar over a button set, rebuilt on request.
#include "editor/app/wx/button_set_tool_bar.h"

#include <wx/app.h>

namespace tav::app::wxui {

ButtonSetToolBar::ButtonSetToolBar(wxWindow* parent, std::function<int(unsigned)> idOf)
    : wxToolBar(parent, wxID_ANY), idOf_(std::move(idOf)) {}

bool ButtonSetToolBar::LoadToolBar(const std::vector<ButtonRecord>& buttons, std::vector<wxBitmap> images) {
  if (buttons.empty()) return false;
  if (images_.empty()) images_ = std::move(images);
  const bool loaded = set_.Load(buttons);
  RebuildButtons();
  return loaded;
}

void ButtonSetToolBar::RebuildButtons() {
  ClearTools();
  for (const ButtonRecord& b : set_.VisibleButtons()) {
    if (b.command == 0 || b.image < 0) {
      AddSeparator();
      continue;
    }
    const wxBitmap& image =
        static_cast<std::size_t>(b.image) < images_.size() ? images_[static_cast<std::size_t>(b.image)] : wxNullBitmap;
    AddTool(idOf_(b.command), wxEmptyString, image.IsOk() ? image : wxBitmap(16, 16));
  }
  Realize();
  Refresh();
  // The buttons' enabled states follow their commands at once.
  if (wxTheApp) wxTheApp->ProcessIdle();
}

}  // namespace tav::app::wxui
