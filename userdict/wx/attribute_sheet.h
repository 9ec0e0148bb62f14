// The attribute sheet: four pages of check boxes, one per group of semantic codes, in columns
// of ten; a tick over the record's limit is refused with a message.
#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/notebook.h>

#include <array>
#include <string>
#include <vector>

#include "userdict/word_attributes.h"

namespace soraby::wxui {

class AttributeSheet : public wxDialog {
 public:
  AttributeSheet(wxWindow* parent, const std::string& attributes, int direction);
  // The codes after OK.
  std::string GetAttributes() const { return model_.GetAttributes(); }
  CWordPropertyModel& Model() { return model_; }

 private:
  void ShowTicks(int page);

  CWordPropertyModel model_;
  wxNotebook* pages_ = nullptr;
  std::array<std::vector<wxCheckBox*>, kAttributePageCount> boxes_;
};

}  // namespace soraby::wxui
