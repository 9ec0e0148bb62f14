// The main dialog without its window: the word and the tab it belongs to, search, register,
// delete, save with the editor's notices, and closing. The window (wx/) shows what this
// decides; messages go through the message-box service.
#pragma once

#include <array>
#include <string>

#include "userdict/record_list.h"
#include "userdict/user_text.h"

namespace soraby {

class CSorabyDialogModel {
 public:
  CSorabyDialogModel();

  CUserRecordList& List(int tab) { return lists_[static_cast<std::size_t>(tab)]; }
  CUserRecordList& CurrentList() { return List(m_nTab); }

  // The most bytes a word of the tab may have (its record field less the terminator), and
  // the code page it is written in.
  static std::size_t WordLimit(int tab);
  static unsigned WordCodePage(int tab);

  // Opening: the tab from start-up, the command-line word cut to its tab (message 120 when it
  // had to be), the tab's list loaded and the word looked up (a word that is not there shows
  // nothing yet), the word validated. Returns the row found, or -1.
  int Open();
  // Loads the tab's list when it is not loaded yet; unreadable files are told, and damaged
  // ones too, after a copy of the original was kept under a name of its own.
  void EnsureLoaded(int tab);

  // Makes a tab current. Switching keeps the word of the tab being left (cut to what its
  // records hold, message 120 when cut) and brings back the word last kept for the new tab.
  void SetTab(int tab, bool switching);

  // The row whose word is the present word, or -1 (with message 107 when `visible`).
  int OnSearch(bool visible);

  enum class Register { kEmpty, kInvalid, kFound, kAdded };
  // Registers the present word in the current list; `row` receives the row found or added,
  // `fault` where an invalid word goes wrong.
  Register OnRegister(int* row, TextFault* fault = nullptr);

  // True when the word may be a source word of the current tab; otherwise shows message 127
  // and tells where the offending character lies.
  bool ValidateWord(TextFault* fault = nullptr);

  // Deletes the rows the user checked in the current list, else its selected row, after a
  // question that names their words; returns how many.
  int OnDelete(int selectedRow = -1);

  // Saves both lists. Nothing is written while a row lacks its translation (message 122;
  // `blockedTab`/`blockedRow` tell which). A file that was damaged when it was opened is
  // written over only after the user agreed, once. A list that is written is announced to the editor
  // (code 100 or 101) or, without an editor, marked "1" in the registry. True when every
  // changed list was written.
  bool OnSave(int* blockedTab = nullptr, int* blockedRow = nullptr);

  // The close button, Esc and WM_CLOSE: asks about unsaved changes; a "Yes" whose save does
  // not go through keeps the dialog open. Marks "-1" in the registry for each direction not
  // saved in this run. True when the dialog is to end.
  bool OnClose();

  bool IsModified() { return List(0).IsModified() || List(1).IsModified(); }

  int m_nTab = 0;
  std::string m_strWord;  // bytes of the current tab's word code page
  std::array<std::string, 2> m_strTabWord;
  bool m_bSavedJK = false;
  bool m_bSavedKJ = false;

 private:
  std::array<CUserRecordList, 2> lists_;
  std::array<bool, 2> damaged_{};  // the file was damaged and the user has not agreed to rewrite it
};

// The end of the program, on every way out but a second start that only brought the first
// window forward: a start by the editor tells it that the program has ended (code 102).
void ExitInstance();

}  // namespace soraby
