// One user dictionary on the desktop: a grid of word, translation, part of speech and
// attributes with a check mark and a part-of-speech glyph (red until saved) before each row.
// The translation is edited in a text box laid over its cell (double click, Enter or F2), the
// part of speech from a pop-up list (click on its cell), the attributes in the attribute sheet
// (click on their cell). The rows are the list model's; the view only shows and edits them.
#pragma once

#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <functional>

#include "userdict/record_list.h"

namespace soraby::wxui {

class RecordListView : public wxListCtrl {
 public:
  enum Column { kColWord = 0, kColTranslation = 1, kColPartOfSpeech = 2, kColAttributes = 3 };

  // `onSelection` runs whenever the selected row or the rows change (the dialog's status line).
  RecordListView(wxWindow* parent, wxWindowID id, CUserRecordList& list,
                 std::function<void()> onSelection);

  CUserRecordList& Model() { return list_; }
  // The rows changed: show them again.
  void Refill();
  int Selected() const;
  void SelectRow(int row, int column);
  int CurrentColumn() const { return column_; }
  // The column that Enter, F2 and a click act on; its cell is marked in the selected row.
  void SetCurrentColumn(int column);
  // What the marked cell's text starts with.
  static wxString CurrentCellMark();

  // Opens the text box over the translation of the row.
  void OpenTranslationEditor(int row);
  bool IsEditing() const;
  // Enter in the text box: a valid translation is stored and the box closes; an invalid one
  // shows message 123 and the box stays with the offending character selected.
  void CommitEdit();
  void CancelEdit();

 protected:
  wxString OnGetItemText(long item, long column) const override;
  int OnGetItemImage(long item) const override;

 private:
  void OnCellClick(wxMouseEvent& event);
  void OnKey(wxListEvent& event);
  void ChoosePartOfSpeech(int row);
  void EditAttributes(int row);
  // The window that holds the rows (the cell controls are its children).
  wxWindow* ItemArea();
  // The column under an unscrolled x position of the rows.
  int ColumnAt(int x) const;

  CUserRecordList& list_;
  std::function<void()> onSelection_;
  wxImageList images_;
  wxTextCtrl* editor_ = nullptr;
  int editingRow_ = -1;
  bool validating_ = false;  // message 123 is up: the box keeps its text
  int column_ = kColTranslation;
};

// Stored bytes of a code page as a toolkit string, and back.
wxString FromCodePage(const std::string& bytes, unsigned codePage);
std::string ToCodePage(const wxString& text, unsigned codePage);

}  // namespace soraby::wxui
