// The progress display, the tool bar's buttons and its customisation dialog on the toolkit.
#include "editor/app/wx/frame_bars.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "editor/app/wx/drag_list_ctrl.h"
#include "editor/app/wx/icon_bitmaps.h"
#include "platform/message_box.h"

namespace tav::app::wxui {

// Paints the progress display, fills the tool bar from its settings and runs the dialog that edits
// those settings. In the dialog, the buttons, activated rows and drags all end in the same few
// methods, which change the model and then refill both lists from it. The model therefore holds
// the truth, and the lists only show it and supply the selected row. The chosen settings change
// only when the model's commit on OK succeeds.
TextProgressCtrl::TextProgressCtrl(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      tile_(ToBitmap(DrawProgressTile(10, 16))) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // nothing is erased: the margin keeps what lies under
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  Bind(wxEVT_PAINT, &TextProgressCtrl::OnPaint, this);
}

void TextProgressCtrl::SetRange(int lower, int upper) {
  range_.SetRange(lower, upper);
  Refresh(false);
}

void TextProgressCtrl::SetPos(int position) {
  // The range reports whether the new position needs a repaint, so frequent calls need not each
  // cause one.
  if (range_.SetPos(position)) Refresh(false);
}

void TextProgressCtrl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  PaintOn(dc);
}

void TextProgressCtrl::PaintOn(wxDC& dc) {
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0) return;
  const ProgressPaint plan = PlanProgressPaint(size.x, size.y, tile_.GetWidth(), tile_.GetHeight(), range_);
  if (!plan.done.Empty()) {
    // The tiles are laid on an off-screen bitmap of the control's size and only the finished width
    // is copied, which cuts the last tile cleanly at the edge of the done part.
    wxBitmap tiled(size.x, size.y);
    {
      // The inner block ends this context before the next one selects the same bitmap, as a bitmap
      // may be selected into only one memory context at a time.
      wxMemoryDC mem(tiled);
      // Tiles are drawn with their transparency, so the background colour must be there first to
      // show through.
      mem.SetBackground(wxBrush(GetBackgroundColour()));
      mem.Clear();
      for (int row = 0; row < plan.rows; ++row)
        for (int column = 0; column < plan.columns; ++column)
          mem.DrawBitmap(tile_, column * tile_.GetWidth(), row * tile_.GetHeight(), true);
    }
    wxMemoryDC mem(tiled);
    dc.Blit(1, 1, plan.done.Width(), plan.done.Height(), &mem, 0, 0);
  }
  if (!plan.rest.Empty()) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(plan.rest.left, plan.rest.top, plan.rest.Width(), plan.rest.Height());
  }
}

long ToolBarStyle(const BarSettings& settings) {
  return wxTB_FLAT | wxTB_HORIZONTAL | (settings.Labels() ? wxTB_TEXT : 0);
}

void FillToolBar(wxToolBar& bar, const BarSettings& settings,
                 const std::function<int(int)>& idOfCommand) {
  bar.ClearTools();
  const BarMetrics metrics = MetricsOfStyle(settings.style);
  // The size must be known before the tools are added and the bar is realized; it matches the size
  // the icons are drawn at below.
  bar.SetToolBitmapSize(wxSize(metrics.imageSize, metrics.imageSize));
  for (const BarEntry& e : BarEntries(settings)) {
    if (e.separator) {
      bar.AddSeparator();
      continue;
    }
    const ToolButton& button = ToolBarButtons()[e.number];
    // An unlabelled entry gets an empty label, but its list text still serves as the tool's short
    // help.
    bar.AddTool(idOfCommand(e.command), e.labelled ? wxString::FromUTF8(button.barLabel) : wxString(),
                IconBitmap(e.icon, metrics.imageSize), wxString::FromUTF8(button.listText));
  }
  // The toolkit needs this after tools are added, or the bar does not show them properly.
  bar.Realize();
}

namespace {

enum { kAddButton = 1092, kRemoveButton = 1093, kResetButton = 1168 };

DragListCtrl* MakeList(wxWindow* parent, wxImageList* images) {
  auto* list = new DragListCtrl(parent, wxID_ANY, wxSize(170, 260),
                                wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
  // Assigning hands the image list over to the control, which deletes it. Each list therefore
  // needs its own, and the constructor calls RowImages twice.
  list->AssignImageList(images, wxIMAGE_LIST_SMALL);
  list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 150);
  return list;
}

wxImageList* RowImages() {
  auto* images = new wxImageList(16, 16, true, kBarButtonCount + 1);
  // The images go in table order, and FillList uses a button's number as its image index, so the
  // numbers must follow the table positions.
  for (const ToolButton& b : ToolBarButtons()) images->Add(IconBitmap(b.icon, 16));
  return images;
}

void FillList(wxListCtrl* list, const std::vector<int>& rows) {
  list->DeleteAllItems();
  // List row i shows rows[i], so a selected row index can go straight to the model.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ToolButton& b = ToolBarButtons()[rows[i]];
    list->InsertItem(static_cast<long>(i), wxString::FromUTF8(b.listText), b.number);
  }
}

// A row dropped on the other list adds or removes its button; one dropped within the bar list
// moves there. The drop arrow is the highlight of the row under the pointer.
class CustomDialogDrag : public DragListOwner {
 public:
  CustomDialogDrag(ToolBarCustomDialog& dialog, wxListCtrl& bar) : dialog_(dialog), bar_(bar) {}
  void OnAdd() override { dialog_.AddSelected(); }
  void OnRemove() override { dialog_.RemoveSelected(); }
  void MoveCurrent(int row) override { dialog_.MoveSelected(row); }
  void ShowDropArrow() override {}
  void HideDropArrow() override { Mark(-1); }
  void MoveDropArrow(const ScreenRect& row) override {
    int flags = 0;
    // The probe point lies two pixels inside the row's top left corner, turned back from screen to
    // client coordinates. A miss gives -1, which clears the mark.
    Mark(static_cast<int>(bar_.HitTest(bar_.ScreenToClient(wxPoint(row.left + 2, row.top + 2)), flags)));
  }

 private:
  void Mark(int row) {
    // A drop can refill the bar list with fewer rows while a mark is set, so the old index is
    // checked against the present count.
    if (marked_ >= 0 && marked_ < bar_.GetItemCount()) bar_.SetItemState(marked_, 0, wxLIST_STATE_DROPHILITED);
    marked_ = row;
    if (row >= 0) bar_.SetItemState(row, wxLIST_STATE_DROPHILITED, wxLIST_STATE_DROPHILITED);
  }
  ToolBarCustomDialog& dialog_;
  wxListCtrl& bar_;
  int marked_ = -1;
};

}  // namespace

ToolBarCustomDialog::ToolBarCustomDialog(wxWindow* parent, const BarSettings& settings)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("ツールバーカスタマイズ")),
      model_(settings),
      chosen_(settings) {
  DragListCtrl* available = MakeList(this, RowImages());
  DragListCtrl* current = MakeList(this, RowImages());
  available_ = available;
  current_ = current;
  drag_ = std::make_unique<CustomDialogDrag>(*this, *current);
  available->SetOwner(drag_.get());
  current->SetOwner(drag_.get());
  // Only the bar's own list takes moves within itself.
  current->SetReorderable(true);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("利用できるボタン(&V):")), 0, wxBOTTOM, 4);
  left->Add(available_, 1, wxEXPAND);
  auto* middle = new wxBoxSizer(wxVERTICAL);
  middle->AddStretchSpacer();
  middle->Add(new wxButton(this, kAddButton, wxString::FromUTF8("追加(&A) ->")), 0, wxEXPAND | wxBOTTOM, 6);
  middle->Add(new wxButton(this, kRemoveButton, wxString::FromUTF8("<- 削除(&D)")), 0, wxEXPAND);
  middle->AddStretchSpacer();
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("現在のボタン(&T):")), 0, wxBOTTOM, 4);
  right->Add(current_, 1, wxEXPAND);
  lists->Add(left, 1, wxEXPAND | wxALL, 8);
  lists->Add(middle, 0, wxEXPAND | wxTOP | wxBOTTOM, 8);
  lists->Add(right, 1, wxEXPAND | wxALL, 8);

  text_ = new wxCheckBox(this, 1090, wxString::FromUTF8("文字を表示する(&S)"));
  size_ = new wxChoice(this, 1091);
  size_->Append(wxString::FromUTF8("小さいアイコンを表示"));
  size_->Append(wxString::FromUTF8("大きいアイコンを表示"));
  auto* options = new wxBoxSizer(wxHORIZONTAL);
  options->Add(text_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
  options->Add(size_, 0, wxALIGN_CENTER_VERTICAL);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kResetButton, wxString::FromUTF8("リセット(&R)")), 0, wxRIGHT, 16);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("キャンセル")));

  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(lists, 1, wxEXPAND);
  all->Add(options, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  all->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(all);
  CentreOnParent();

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddSelected(); }, kAddButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(); }, kRemoveButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ResetToDefaults(); }, kResetButton);
  // The event is not skipped, so the toolkit's own OK handling does not close the dialog when
  // Accept refuses.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { if (Accept()) EndModal(wxID_OK); }, wxID_OK);
  available_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { AddSelected(); });
  current_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { RemoveSelected(); });
  ShowModel();
}

int ToolBarCustomDialog::SelectedRow(wxListCtrl* list) const {
  // The search starts before row 0 and gives -1 when nothing is selected, which the callers test
  // for.
  return static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void ToolBarCustomDialog::SelectAvailable(int row) {
  if (row >= 0) available_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  else if (const int at = SelectedRow(available_); at >= 0) available_->SetItemState(at, 0, wxLIST_STATE_SELECTED);
}

void ToolBarCustomDialog::SelectCurrent(int row) {
  if (row >= 0) current_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  else if (const int at = SelectedRow(current_); at >= 0) current_->SetItemState(at, 0, wxLIST_STATE_SELECTED);
}

// Refilling the lists drops their selection, so a caller that wants a row highlighted must select
// it afterwards.
void ToolBarCustomDialog::ShowModel() {
  FillList(available_, model_.Available());
  FillList(current_, model_.Current());
  text_->SetValue(model_.Settings().Labels());
  size_->SetSelection(model_.Settings().LargeIcons() ? 1 : 0);
}

// Must run before a change that ends in ShowModel, which would otherwise put the model's older
// values back over what the user set in the check box and the choice.
void ToolBarCustomDialog::ReadControls() {
  model_.SetLabels(text_->GetValue());
  model_.SetLargeIcons(size_->GetSelection() == 1);
}

void ToolBarCustomDialog::AddSelected() {
  const int row = SelectedRow(available_);
  if (row < 0) return;
  ReadControls();
  // The bar list's selected row, or -1, goes along with the row to add. The result is the new
  // button's row, and a negative one leaves nothing selected.
  const int added = model_.Add(row, SelectedRow(current_));
  ShowModel();
  if (added >= 0) SelectCurrent(added);
}

void ToolBarCustomDialog::RemoveSelected() {
  const int row = SelectedRow(current_);
  if (row < 0) return;
  ReadControls();
  model_.Remove(row);
  ShowModel();
}

void ToolBarCustomDialog::MoveSelected(int position) {
  const int row = SelectedRow(current_);
  if (row < 0 || position < 0) return;
  ReadControls();
  model_.Move(row, position);
  ShowModel();
  // A position past the end is brought back to the last row: with 5 rows, position 5 selects row
  // 4.
  SelectCurrent(std::min(position, current_->GetItemCount() - 1));
}

void ToolBarCustomDialog::ResetToDefaults() {
  // The controls are not read here, since ShowModel overwrites them with the reset values.
  model_.Reset();
  ShowModel();
}

bool ToolBarCustomDialog::Accept() {
  // The check box and the choice have no handlers of their own, so their last state reaches the
  // model here, before the commit.
  ReadControls();
  std::string message;
  if (!model_.Commit(&chosen_, &message)) {
    plat::MessageBox(0, message, "Tavlin", plat::MB_OK | plat::MB_ICONWARNING);
    return false;
  }
  return true;
}

}  // namespace tav::app::wxui
