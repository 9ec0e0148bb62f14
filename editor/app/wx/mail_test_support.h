// What the mail tests of the main window share: the recipient items of the mail popup.
#pragma once

#include <wx/menu.h>

#include <string>
#include <vector>

#include "editor/app/menu_table.h"
#include "editor/app/wx/main_frame.h"

namespace tav::app::wxui {

// The recipient items of the tools menu's mail popup, in menu order.
inline std::vector<std::string> RecipientItems(MainFrame& frame) {
  std::vector<std::string> out;
  for (int i = 0; i <= kMenuRecipientLast - kMenuRecipientFirst; ++i) {
    wxMenuItem* item = frame.GetMenuBar()->FindItem(MainFrame::MenuIdOf(kMenuRecipientFirst + i));
    if (!item) break;
    out.push_back(item->GetItemLabelText().utf8_string());
  }
  return out;
}

}  // namespace tav::app::wxui
