// The settings sheet's tabs and buttons on the toolkit.
#include "editor/app/wx/settings_sheet_dialog.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "editor/app/wx/icon_bitmaps.h"
#include "editor/window/wx/image_button.h"
#include "platform/wx/utf8_text.h"

namespace tav::app::wxui {
namespace {

using plat::gui::U;

// A small filled arrow for the page's buttons: 0 up, 1 down, 2 right, 3 left.
wxBitmap Arrow(int direction) {
  // The fill grey is used only as a key colour: it covers the whole 12 by 12 square first, and the
  // mask made at the end turns each pixel still in it transparent. The arrow must therefore keep a
  // colour other than this grey.
  constexpr int kSize = 12;
  wxBitmap bitmap(kSize, kSize);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(192, 192, 192)));
  dc.Clear();
  dc.SetPen(wxPen(wxColour(32, 64, 128)));
  dc.SetBrush(wxBrush(wxColour(32, 64, 128)));
  // One triangle per direction, indexed by the parameter, so a value outside 0 to 3 reads past the
  // table. Direction 2, for example, takes (3,1), (3,10) and (10,5): a vertical edge on the left
  // and the tip on the right.
  const wxPoint shapes[4][3] = {
      {{1, 9}, {10, 9}, {5, 2}}, {{1, 3}, {10, 3}, {5, 10}},
      {{3, 1}, {3, 10}, {10, 5}}, {{9, 1}, {9, 10}, {2, 5}}};
  dc.DrawPolygon(3, shapes[direction]);
  // The bitmap has to leave the drawing context before the mask is built from it, because a bitmap
  // still selected into a context may not be read elsewhere.
  dc.SelectObject(wxNullBitmap);
  bitmap.SetMask(new wxMask(bitmap, wxColour(192, 192, 192)));
  return bitmap;
}

wxListCtrl* MakeList(wxWindow* parent, int id) {
  // The one column is 165 wide in a list 170 wide, which leaves room for the sunken border at the
  // initial size. Single selection matches the model, which holds one highlighted row per list.
  auto* list = new wxListCtrl(parent, id, wxDefaultPosition, wxSize(170, 200),
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
  list->AppendColumn(U("辞書名"), wxLIST_FORMAT_LEFT, 165);
  return list;
}

// Rebuilds the list from the names and then restores the highlight, since deleting the items drops
// it. `highlighted` is a row index, and a negative value means no row: with three names and 1, the
// second row is selected and scrolled into view. Both steps can raise selection events, so the
// caller has to guard its handlers against them.
void Fill(wxListCtrl& list, const std::vector<std::string>& names, int highlighted) {
  list.DeleteAllItems();
  for (std::size_t i = 0; i < names.size(); ++i)
    list.InsertItem(static_cast<long>(i), U(names[i]));
  if (highlighted >= 0) {
    list.SetItemState(highlighted, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list.EnsureVisible(highlighted);
  }
}

}  // namespace

// The panel keeps a reference to the page, so the page must outlive it. The constructor builds the
// controls and binds them but leaves the lists empty; they get their rows from the first
// ShowModel().
DicPagePanel::DicPagePanel(wxWindow* parent, DicPage& page) : wxPanel(parent), page_(page) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, U("使用可能な辞書")), 0, wxBOTTOM, 4);
  available_ = MakeList(this, kIdDicAvailable);
  left->Add(available_, 1, wxEXPAND);
  row->Add(left, 1, wxEXPAND | wxALL, 8);
  auto* middle = new wxBoxSizer(wxVERTICAL);
  middle->AddStretchSpacer();
  middle->Add(new win::wxui::ImageButton(this, kIdDicAdd, U("追加"), Arrow(2)), 0, wxEXPAND | wxBOTTOM, 6);
  middle->Add(new win::wxui::ImageButton(this, kIdDicRemove, U("削除"), Arrow(3)), 0, wxEXPAND);
  middle->AddStretchSpacer();
  row->Add(middle, 0, wxEXPAND | wxTOP | wxBOTTOM, 8);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(this, wxID_ANY, U("選択中の辞書")), 0, wxBOTTOM, 4);
  selected_ = MakeList(this, kIdDicSelected);
  right->Add(selected_, 1, wxEXPAND);
  row->Add(right, 1, wxEXPAND | wxALL, 8);
  auto* order = new wxBoxSizer(wxVERTICAL);
  order->AddStretchSpacer();
  order->Add(new win::wxui::ImageButton(this, kIdDicUp, U("上へ"), Arrow(0)), 0, wxEXPAND | wxBOTTOM, 6);
  order->Add(new win::wxui::ImageButton(this, kIdDicDown, U("下へ"), Arrow(1)), 0, wxEXPAND);
  order->AddStretchSpacer();
  row->Add(order, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 8);
  SetSizer(row);

  // Makes the handler for one list and one kind of event. Selecting passes the event's row to the
  // model, deselecting passes -1 for no row. Both lists are then shown again from the model, so a
  // highlight the model changes in the other list is seen as well.
  auto highlight = [this](wxListCtrl* list, bool on) {
    return [this, list, on](wxListEvent& e) {
      // Without this test, filling the lists would call back into the model, and each ShowModel()
      // would start another one.
      if (filling_) return;
      const int row = on ? static_cast<int>(e.GetIndex()) : -1;
      if (list == available_) page_.SelectAvailable(row);
      else page_.SelectSelected(row);
      ShowModel();
    };
  };
  available_->Bind(wxEVT_LIST_ITEM_SELECTED, highlight(available_, true));
  available_->Bind(wxEVT_LIST_ITEM_DESELECTED, highlight(available_, false));
  selected_->Bind(wxEVT_LIST_ITEM_SELECTED, highlight(selected_, true));
  selected_->Bind(wxEVT_LIST_ITEM_DESELECTED, highlight(selected_, false));
  // Makes the handler for a button from a member function of the page: it changes the model first,
  // then redraws both lists and the button states from it.
  auto act = [this](void (DicPage::*what)()) {
    return [this, what](wxCommandEvent&) {
      (page_.*what)();
      ShowModel();
    };
  };
  // The handlers sit on the panel, not on the buttons: a button's command event travels up to its
  // parent, and the id picks the handler.
  Bind(wxEVT_BUTTON, act(&DicPage::Add), kIdDicAdd);
  Bind(wxEVT_BUTTON, act(&DicPage::Remove), kIdDicRemove);
  Bind(wxEVT_BUTTON, act(&DicPage::Up), kIdDicUp);
  Bind(wxEVT_BUTTON, act(&DicPage::Down), kIdDicDown);
}

// The model is the single source here: both lists, both highlights and the state of the up and
// down buttons are read from it anew, so this can be called after a change of any kind.
void DicPagePanel::ShowModel() {
  // Filling the lists raises their own selection events: the model already holds the rows.
  filling_ = true;
  Fill(*available_, page_.Available(), page_.AvailableRow());
  Fill(*selected_, page_.Selected(), page_.SelectedRow());
  filling_ = false;
  // The buttons are not kept as members; they are found by the ids the constructor gave them, so
  // an id changed there must change here too.
  FindWindow(kIdDicUp)->Enable(page_.UpEnabled());
  FindWindow(kIdDicDown)->Enable(page_.DownEnabled());
}

// The sheet is held by reference and must live as long as the dialog. The tabs work on its pages
// directly, apart from the font tab, whose choices go back to the sheet in PressOk().
SettingsSheetDialog::SettingsSheetDialog(wxWindow* parent, SettingsSheet& sheet)
    : wxDialog(parent, wxID_ANY, U("設定"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      sheet_(sheet) {
  // Set before the controls are created, because children take over their parent's font at
  // creation.
  SetFont(wxFont(wxFontInfo(10).FaceName("Noto Sans CJK JP")));
  tabs_ = new wxNotebook(this, wxID_ANY);
  // Tab pictures: the direction of each dictionary page, and the settings' own for the font.
  auto* images = new wxImageList(16, 16);
  // The order fixes the picture numbers used by AddPage below: 0 and 1 for the two directions, 2
  // for the font tab.
  for (Icon icon : {Icon::kModeJkj, Icon::kModeKj, Icon::kSettings}) images->Add(IconBitmap(icon, 16));
  // Assigning, unlike setting, hands the list over to the notebook, which deletes it.
  tabs_->AssignImageList(images);
  // Tab number, direction and index in dicPanels_ are the same value for these two pages.
  // PageShown() and PressReset() rely on that when they index the panels with the tab number, so
  // the tabs must be added in this order.
  for (int direction : {0, 1}) {
    dicPanels_[direction] = new DicPagePanel(tabs_, sheet_.Dictionaries(direction));
    tabs_->AddPage(dicPanels_[direction], U(direction == 1 ? "韓日辞書" : "日韓辞書"), false, direction);
  }
  fontPanel_ = new win::wxui::FontColourPanel(tabs_, sheet_.FontPage().Font(),
                                              sheet_.FontPage().RightColour());
  // Added last, so it is tab 2. This has to agree with SettingsSheet::kFontPage, since a tab
  // number other than that one is used as an index into the two dictionary panels.
  tabs_->AddPage(fontPanel_, U("ﾌｫﾝﾄと配色"), false, 2);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, U("設定(&S)")), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, U("ｷｬﾝｾﾙ")), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, kIdSheetReset, U("ﾘｾｯﾄ(&R)")));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(tabs_, 1, wxEXPAND | wxALL, 8);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  CentreOnParent();

  tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    // Page events travel up from child windows, so one from a notebook inside a tab would arrive
    // here too; only the sheet's own tabs count.
    if (e.GetEventObject() == tabs_) PageShown(e.GetSelection());
    e.Skip();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOk(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressReset(); }, kIdSheetReset);
  const int first = sheet_.FirstPage();
  // ChangeSelection raises no page-changed event, so the first page has to be announced by hand in
  // the next line.
  tabs_->ChangeSelection(static_cast<std::size_t>(first));
  PageShown(first);
}

// Tells the sheet which page is active, which ResetActivePage() depends on later, and fills a
// dictionary page at the moment it comes into view. The font panel has no list to fill.
void SettingsSheetDialog::PageShown(int page) {
  sheet_.ShowPage(page);
  if (page != SettingsSheet::kFontPage) dicPanels_[page]->ShowModel();
}

// The font panel holds its own state and resets itself, whereas a dictionary page is reset in the
// sheet and then shown again. Nothing is confirmed by this: Ok() is called from PressOk() alone.
void SettingsSheetDialog::PressReset() {
  const int page = tabs_->GetSelection();
  if (page == SettingsSheet::kFontPage) {
    fontPanel_->Reset();
    return;
  }
  sheet_.ResetActivePage();
  dicPanels_[page]->ShowModel();
}

void SettingsSheetDialog::PressOk() {
  // The font panel's state must be copied into the sheet before Ok(), which otherwise would work
  // with the font page as it was when the dialog opened.
  sheet_.FontPage() = fontPanel_->Model();
  sheet_.Ok();
  // EndModal may be called only while a modal loop runs. Shown without one, the dialog just
  // records the result and stays open.
  if (IsModal()) EndModal(wxID_OK);
  else SetReturnCode(wxID_OK);
}

int RunSettingsSheet(wxWindow* parent, SettingsSheet& sheet) {
  SettingsSheetDialog dialog(parent, sheet);
  return dialog.ShowModal();
}

}  // namespace tav::app::wxui
