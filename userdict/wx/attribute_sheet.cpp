// The attribute sheet on the desktop.
#include "userdict/wx/attribute_sheet.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "userdict/soraby_strings.h"

namespace soraby::wxui {

namespace {
// Puts the attribute model on screen as a notebook of check boxes. The constructor builds all
// pages at once but fills in ticks only when a page is first selected, because the model passes on
// the received codes of pages never shown. Clicks go straight to the model, which may refuse them,
// so the model and not the controls holds the result read after OK. Page and box indexes are the
// model's page and row numbers.
constexpr int kBoxesPerColumn = 10;
constexpr int kFirstBoxId = 1041;
}  // namespace

AttributeSheet::AttributeSheet(wxWindow* parent, const std::string& attributes, int direction)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(LoadString(kStrAttributeSheet))),
      model_(attributes, direction) {
  SetFont(wxFont(wxFontInfo(9).FaceName("Noto Sans CJK JP")));
  pages_ = new wxNotebook(this, wxID_ANY);
  const auto& pages = AttributePages();
  for (int p = 0; p < kAttributePageCount; ++p) {
    auto* panel = new wxPanel(pages_);
    const int count = static_cast<int>(pages[p].codes.size());
    // Rounds up: 23 boxes give (23 + 9) / 10 = 3 columns.
    const int columns = (count + kBoxesPerColumn - 1) / kBoxesPerColumn;
    auto* grid = new wxFlexGridSizer(kBoxesPerColumn, columns, 2, 12);
    grid->SetFlexibleDirection(wxBOTH);
    boxes_[p].assign(static_cast<std::size_t>(count), nullptr);
    // Boxes run down each column of ten, then on to the next column.
    for (int row = 0; row < kBoxesPerColumn; ++row) {
      for (int col = 0; col < columns; ++col) {
        // The sizer fills row by row, so the index jumps by ten along a row: row 2 holds 2, 12,
        // 22. With 23 boxes, row 3 ends in a spacer that keeps the later rows aligned.
        const int i = col * kBoxesPerColumn + row;
        if (i >= count) {
          grid->AddSpacer(0);
          continue;
        }
        auto* box = new wxCheckBox(panel, kFirstBoxId + i, wxString::FromUTF8(pages[p].codes[i].label));
        box->Bind(wxEVT_CHECKBOX, [this, p, i, box](wxCommandEvent&) {
          if (model_.SetTicked(p, i, box->GetValue()) == CWordPropertyModel::Tick::kDone) return;
          wxMessageBox(wxString::FromUTF8(LoadString(model_.RefusalMessage())),
                       wxString::FromUTF8(LoadString(kStrTitle)), wxOK | wxICON_INFORMATION, this);
          // The control has already ticked itself when the event comes; SetValue() raises no
          // event, so this does not call the handler again.
          box->SetValue(false);
        });
        boxes_[p][static_cast<std::size_t>(i)] = box;
        grid->Add(box);
      }
    }
    auto* border = new wxBoxSizer(wxVERTICAL);
    border->Add(grid, 1, wxALL, 10);
    panel->SetSizer(border);
    pages_->AddPage(panel, wxString::FromUTF8(pages[p].caption));
  }
  const int first = model_.InitialPage();
  pages_->SetSelection(static_cast<std::size_t>(first));
  // Called by hand because the page-change handler is bound only afterwards.
  ShowTicks(first);
  pages_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    ShowTicks(e.GetSelection());
    e.Skip();
  });

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(pages_, 1, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("キャンセル")));
  top->Add(buttons, 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(top);
  CentreOnParent();
}

void AttributeSheet::ShowTicks(int page) {
  // A notebook's selection can be wxNOT_FOUND, which is -1.
  if (page < 0 || page >= kAttributePageCount) return;
  model_.ShowPage(page);
  auto& boxes = boxes_[static_cast<std::size_t>(page)];
  for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->SetValue(model_.Ticked(page, static_cast<int>(i)));
}

}  // namespace soraby::wxui
