// The keyboard-shortcut settings dialog: the commands by menu, the keys assigned to them, and
// a field that shows the key chord pressed in it. OK writes "User.acl" beside the program and
// the running editor takes the keys at once.
#pragma once

#include <wx/dialog.h>

#include <cstdint>

#include "editor/app/accel_assignments.h"

class wxChoice;
class wxListBox;
class wxListCtrl;
class wxTextCtrl;

namespace tav::app::wxui {

class MainFrame;

// Controls of the dialog.
enum AccelKeyControl : int {
  kAkKeyField = 120,
  kAkKeyList = 121,
  kAkCommandList = 122,
  kAkGroupBox = 123,
  kAkAssign = 124,
  kAkRemove = 125,
};

// The virtual-key code of a toolkit key code; 0 for a key the key-name table does not hold.
std::uint16_t VirtualKeyOfWxKey(int wxKeyCode);

class AccelKeyDialog : public wxDialog {
 public:
  AccelKeyDialog(wxWindow* parent, AccelAssignments& assignments);

  // A key pressed in the key field (a repeat does nothing).
  void ChordPressed(int wxKeyCode, bool ctrl, bool shift);
  void SelectGroup(int group);
  void SelectCommand(int command);
  void SelectKeyRow(long row);
  void Assign();
  void RemoveSelected();
  wxString KeyFieldText() const;
  wxListCtrl* KeyList() const { return keyList_; }

 private:
  void FillKeyList(std::uint16_t selected = kNoKey);
  void FillCommandList();
  void ShowChord(std::optional<std::uint16_t> value);

  AccelAssignments& assignments_;
  wxTextCtrl* keyField_ = nullptr;
  wxListCtrl* keyList_ = nullptr;
  wxListBox* commandList_ = nullptr;
  wxChoice* groupBox_ = nullptr;
  std::optional<std::uint16_t> chord_;
};

// Runs the dialog on the editor's keys; on OK writes "User.acl" and hands the keys to the
// frame. False when cancelled or the file could not be written.
bool RunAcceleratorSettings(MainFrame& frame);

}  // namespace tav::app::wxui
