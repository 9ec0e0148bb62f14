// The record list on the desktop.
#include "userdict/wx/record_list_view.h"

#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "platform/codepage.h"
#include "userdict/services.h"
#include "userdict/soraby_strings.h"
#include "userdict/user_text.h"
#include "userdict/wx/attribute_sheet.h"

namespace soraby::wxui {

namespace {
constexpr int kMarkSize = 16;
// The strip is 16 + 2 + 16 = 34 pixels wide: the check box lies in the first 16, the glyph starts
// at 18.
constexpr int kImageWidth = 2 * kMarkSize + 2;

// Image index of a row's marks: check box, then the part-of-speech glyph.
int MarkImage(const UserRecordRow& row) {
  // Three bits make the index: 4 for checked, 2 for idiom, 1 for saved. A checked, unsaved idiom
  // gives 4 + 2 + 0 = 6. The constructor adds the images in this same order, so the two must
  // change together.
  return (row.bChecked ? 4 : 0) + (row.IsIdiom() ? 2 : 0) + (row.bSaved ? 1 : 0);
}

wxBitmap DrawMarks(bool checked, bool idiom, bool saved) {
  wxBitmap bitmap(kImageWidth, kMarkSize, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(wxPen(wxColour(64, 64, 64)));
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(2, 2, 12, 12);
  if (checked) {
    dc.SetPen(wxPen(wxColour(0, 0, 0), 2));
    dc.DrawLine(4, 8, 7, 11);
    dc.DrawLine(7, 11, 12, 4);
  }
  dc.SetFont(wxFont(wxFontInfo(9).FaceName("Noto Sans CJK JP")));
  dc.SetTextForeground(saved ? wxColour(0, 0, 0) : wxColour(210, 0, 0));
  dc.DrawText(wxString::FromUTF8(idiom ? "慣" : "名"), kMarkSize + 2, 0);
  // The bitmap is released from the drawing context before it is handed out, because a bitmap
  // still selected there must not be used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}
}  // namespace

// Goes by way of UTF-8, the form the toolkit string is built from.
wxString FromCodePage(const std::string& bytes, unsigned codePage) {
  return wxString::FromUTF8(plat::Convert(bytes, codePage, plat::kCpUtf8));
}

std::string ToCodePage(const wxString& text, unsigned codePage) {
  return plat::Convert(text.utf8_string(), plat::kCpUtf8, codePage);
}

// The list is virtual: it stores no rows but asks OnGetItemText and OnGetItemImage for what it
// draws. `list` is kept by reference and must outlive the view.
RecordListView::RecordListView(wxWindow* parent, wxWindowID id, CUserRecordList& list,
                               std::function<void()> onSelection)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES),
      list_(list),
      onSelection_(std::move(onSelection)),
      images_(kImageWidth, kMarkSize, false) {
  // Undoes the sum in MarkImage: i = 5 is 4 + 1, so checked, noun, saved.
  for (int i = 0; i < 8; ++i) images_.Add(DrawMarks(i & 4, i & 2, i & 1));
  // SetImageList leaves ownership with the caller, which is why the images are a member that lives
  // as long as the view.
  SetImageList(&images_, wxIMAGE_LIST_SMALL);
  SetFont(wxFont(wxFontInfo(10).FaceName("Noto Sans CJK JP")));
  AppendColumn(wxString::FromUTF8("原文"), wxLIST_FORMAT_LEFT, 170);
  AppendColumn(wxString::FromUTF8("訳文"), wxLIST_FORMAT_LEFT, 150);
  AppendColumn(wxString::FromUTF8("品詞"), wxLIST_FORMAT_LEFT, 70);
  AppendColumn(wxString::FromUTF8("意味属性"), wxLIST_FORMAT_LEFT, 200);
  if (wxWindow* area = ItemArea()) {
    area->Bind(wxEVT_LEFT_DOWN, &RecordListView::OnCellClick, this);
  }
  // Opening the editor selects its own row too, so only a move to a different row drops the edit.
  Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    if (IsEditing() && e.GetIndex() != editingRow_) CancelEdit();
    if (onSelection_) onSelection_();
    e.Skip();
  });
  // A double click or Enter acts on the current column; the word column has no action.
  Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
    if (g_bReadOnly) return;
    const int row = static_cast<int>(e.GetIndex());
    if (column_ == kColTranslation) OpenTranslationEditor(row);
    if (column_ == kColPartOfSpeech) ChoosePartOfSpeech(row);
    if (column_ == kColAttributes) EditAttributes(row);
  });
  Bind(wxEVT_LIST_KEY_DOWN, &RecordListView::OnKey, this);
  // This runs `onSelection` before the constructor returns, so the callback must cope with a view
  // its owner has not stored yet.
  Refill();
}

wxWindow* RecordListView::ItemArea() {
  // The generic list control scrolls the window that holds the items (its other child is the
  // column header, which must take no clicks meant for rows and hold no cell control).
  return GetTargetWindow();
}

void RecordListView::Refill() {
  // The control knows the number of rows only from here, so a change in the model's row count must
  // be followed by Refill.
  SetItemCount(list_.Count());
  Refresh();
  if (onSelection_) onSelection_();
}

wxString RecordListView::OnGetItemText(long item, long column) const {
  // Until Refill runs, the control may still ask for a row the model has already dropped.
  if (item < 0 || item >= list_.Count()) return {};
  const UserRecordRow& row = list_.Row(static_cast<int>(item));
  wxString text;
  switch (column) {
    // Word and translation are stored as bytes, each in a code page of its own; the other two
    // columns are UTF-8 already.
    case kColWord: text = FromCodePage(row.strWord, list_.traits().wordCodePage); break;
    case kColTranslation: text = FromCodePage(row.strTranslation, list_.traits().translationCodePage); break;
    case kColPartOfSpeech: text = wxString::FromUTF8(row.strPartOfSpeech); break;
    default: text = wxString::FromUTF8(row.strAttributes); break;
  }
  // The cell that Enter, a click or F2 acts on is marked in the selected row.
  if (column == column_ && item == Selected()) text = CurrentCellMark() + text;
  return text;
}

wxString RecordListView::CurrentCellMark() { return wxString::FromUTF8("▶ "); }

void RecordListView::SetCurrentColumn(int column) {
  if (column == column_) return;
  column_ = column;
  // Only the selected row shows the mark, so no other row needs redrawing.
  if (const int row = Selected(); row >= 0) RefreshItem(row);
}

int RecordListView::OnGetItemImage(long item) const {
  if (item < 0 || item >= list_.Count()) return -1;
  return MarkImage(list_.Row(static_cast<int>(item)));
}

int RecordListView::Selected() const {
  // Gives -1 when no row is selected; callers rely on that.
  return static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void RecordListView::SelectRow(int row, int column) {
  if (row < 0 || row >= list_.Count()) return;
  SetCurrentColumn(column);
  SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  EnsureVisible(row);
  // Called here as well, so that the status follows even if the row was selected before.
  if (onSelection_) onSelection_();
}

// Adds up the widths until x falls inside. With the starting widths 170, 150, 70 and 200, x = 330
// passes 170 and 320 and stops at 390, column 2; x = 600 lies past 590 and gives -1.
int RecordListView::ColumnAt(int x) const {
  int left = 0;
  for (int c = 0; c < GetColumnCount(); ++c) {
    left += GetColumnWidth(c);
    if (x < left) return c;
  }
  return -1;
}

void RecordListView::OnCellClick(wxMouseEvent& event) {
  // Lets the list go on to do its own selecting with the same click.
  event.Skip();
  int flags = 0;
  const long item = HitTest(event.GetPosition(), flags);
  if (item < 0 || item >= list_.Count()) return;
  // Column widths count from the left edge of the content, so the horizontal scroll has to be
  // added back.
  const int x = CalcUnscrolledPosition(event.GetPosition()).x;
  const int column = ColumnAt(x);
  if (column < 0) return;
  // Done before the read-only test, so the mark can be moved in a read-only dictionary too.
  SetCurrentColumn(column);
  if (IsEditing()) CancelEdit();
  if (g_bReadOnly) return;
  const int row = static_cast<int>(item);
  // Only the first 18 pixels, the check box and its gap, toggle the check; the glyph does not.
  if (column == kColWord && x < kMarkSize + 2) {
    list_.ToggleCheck(row);
    RefreshItem(row);
  } else if (column == kColPartOfSpeech) {
    // The menu and the sheet run event loops of their own, so they wait until this click is
    // finished. The row is checked again when they open.
    CallAfter([this, row] { ChoosePartOfSpeech(row); });
  } else if (column == kColAttributes) {
    CallAfter([this, row] { EditAttributes(row); });
  }
}

void RecordListView::OnKey(wxListEvent& event) {
  const int key = event.GetKeyCode();
  // Left and Right stop at the outer columns; there, as with other unhandled keys, the event is
  // passed on.
  if (key == WXK_LEFT && column_ > kColWord) {
    SetCurrentColumn(column_ - 1);
  } else if (key == WXK_RIGHT && column_ < kColAttributes) {
    SetCurrentColumn(column_ + 1);
  } else if (key == WXK_F2 && column_ == kColTranslation && !g_bReadOnly && Selected() >= 0) {
    OpenTranslationEditor(Selected());
  } else {
    event.Skip();
    return;
  }
  if (onSelection_) onSelection_();
}

void RecordListView::ChoosePartOfSpeech(int row) {
  if (g_bReadOnly || row < 0 || row >= list_.Count()) return;
  wxMenu menu;
  menu.AppendRadioItem(1, wxString::FromUTF8(LoadString(kStrNoun)));
  menu.AppendRadioItem(2, wxString::FromUTF8(LoadString(kStrIdiom)));
  menu.Check(list_.Row(row).IsIdiom() ? 2 : 1, true);
  wxRect cell;
  GetSubItemRect(row, kColPartOfSpeech, cell);
  const int chosen = GetPopupMenuSelectionFromUser(menu, cell.GetBottomLeft());
  // A menu dismissed without a choice returns neither id, and the row stays as it was.
  if (chosen != 1 && chosen != 2) return;
  if (list_.SetPartOfSpeech(row, chosen == 2)) RefreshItem(row);
}

void RecordListView::EditAttributes(int row) {
  if (g_bReadOnly || row < 0 || row >= list_.Count()) return;
  AttributeSheet sheet(this, list_.Row(row).strAttributes, list_.Direction());
  // The model is touched only after OK.
  if (sheet.ShowModal() != wxID_OK) return;
  list_.SetAttributes(row, sheet.GetAttributes());
  RefreshItem(row);
}

// The box is made once and then hidden between edits, so its existence alone does not mean an edit
// is open.
bool RecordListView::IsEditing() const { return editor_ && editor_->IsShown(); }

void RecordListView::OpenTranslationEditor(int row) {
  if (g_bReadOnly || row < 0 || row >= list_.Count()) return;
  wxWindow* area = ItemArea();
  if (!area) return;
  if (!editor_) {
    editor_ = new wxTextCtrl(area, 100, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_PROCESS_ENTER | wxBORDER_SIMPLE);
    editor_->SetFont(GetFont());
    // Not the colours the item area passes on to its children.
    editor_->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    editor_->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    editor_->Hide();
    editor_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { CommitEdit(); });
    editor_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      // The box holds no more than the translation field does, cut on a character boundary.
      const unsigned cp = list_.traits().translationCodePage;
      const std::string bytes = ToCodePage(editor_->GetValue(), cp);
      if (bytes.size() <= list_.traits().translationBytes) return;
      // ChangeValue sends no text event, so this handler does not call itself.
      editor_->ChangeValue(FromCodePage(CutToBytes(bytes, list_.traits().translationBytes, cp), cp));
      editor_->SetInsertionPointEnd();
    });
    editor_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      if (e.GetKeyCode() != WXK_ESCAPE) {
        e.Skip();
        return;
      }
      if (!editor_->GetValue().empty()) CancelEdit();
    });
    editor_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      e.Skip();
      // While the focus is leaving, its new place is not settled, so the test is put off. By then
      // the edit may be closed or the focus back. The message box of CommitEdit also takes the
      // focus, and validating_ keeps the edit open through it.
      if (!validating_) CallAfter([this] {
        if (IsEditing() && !editor_->HasFocus() && !validating_) CancelEdit();
      });
    });
  }
  SelectRow(row, kColTranslation);
  // Set after SelectRow, whose selection event may cancel an edit on another row and reset this to
  // -1.
  editingRow_ = row;
  wxRect cell;
  GetSubItemRect(row, kColTranslation, cell);
  // The cell is measured from the list control, but the box is a child of the item area, so the
  // position is converted by way of the screen.
  const wxPoint at = area->ScreenToClient(ClientToScreen(cell.GetTopLeft()));
  const int height = std::max(cell.height + 4, editor_->GetBestSize().y);
  // The extra height is split above and below the cell: a cell of 20 and a box of 30 move the top
  // up by 5.
  editor_->SetSize(at.x, at.y - (height - cell.height) / 2, cell.width, height);
  editor_->ChangeValue(FromCodePage(list_.Row(row).strTranslation, list_.traits().translationCodePage));
  editor_->Show();
  editor_->Raise();
  editor_->SetFocus();
  editor_->SelectAll();
}

void RecordListView::CommitEdit() {
  // An empty translation is not stored, and the box stays open.
  if (!IsEditing() || editor_->GetValue().empty()) return;
  const unsigned cp = list_.traits().translationCodePage;
  const std::string bytes = ToCodePage(editor_->GetValue(), cp);
  TextFault fault;
  if (!IsValidUserText(cp, true, bytes, &fault)) {
    validating_ = true;
    ShowMessage(kStrBadTranslation, 0);
    validating_ = false;
    // The offending character selected, counted in characters of the box.
    const long from = static_cast<long>(FromCodePage(bytes.substr(0, fault.start), cp).length());
    const long to = static_cast<long>(FromCodePage(bytes.substr(0, fault.end), cp).length());
    editor_->SetFocus();
    editor_->SetSelection(from, to);
    return;
  }
  if (list_.SetTranslation(editingRow_, bytes)) RefreshItem(editingRow_);
  // Closes the box after a successful edit too; it must come last, since it resets editingRow_.
  CancelEdit();
  if (onSelection_) onSelection_();
}

// Callers test IsEditing first, because this moves the focus to the list even if the box is
// already hidden.
void RecordListView::CancelEdit() {
  if (!editor_) return;
  editor_->Hide();
  editor_->ChangeValue(wxEmptyString);
  editingRow_ = -1;
  SetFocus();
}

}  // namespace soraby::wxui
