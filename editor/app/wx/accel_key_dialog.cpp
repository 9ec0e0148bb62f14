// The keyboard-shortcut settings dialog on the toolkit.
#include "editor/app/wx/accel_key_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdio>

#include "editor/app/wx/main_frame.h"
#include "platform/message_box.h"
#include "platform/wx/utf8_text.h"

namespace tav::app::wxui {
namespace {

using plat::gui::U;

// Lets the user give commands new keys, editing one key table in place. A command is reached
// through its menu group or through its key in the key list. A chord pressed in the key field
// waits in chord_ until Assign puts it on the selected command, asking first when that replaces a
// key or takes one from another command. Assigning and removing change the table at once and then
// rebuild the key list from it. The table belongs to RunAcceleratorSettings, which passes its
// records to the frame only after OK, so Cancel drops the changes.
bool AskYesNo(const std::string& text) {
  return plat::MessageBox(0, text, "Tavlin", plat::MB_YESNO | plat::MB_ICONQUESTION, 65001) == plat::IDYES;
}

}  // namespace

// Letters of either case give the capital's code, so 'k' and 'K' both give 0x4B. F5 gives 0x70 + 4
// = 0x74. Keys with no entry, digits and Home among them, give 0, which ChordPressed treats as no
// chord.
std::uint16_t VirtualKeyOfWxKey(int code) {
  if (code >= WXK_F1 && code <= WXK_F12) return static_cast<std::uint16_t>(0x70 + (code - WXK_F1));
  if (code >= 'A' && code <= 'Z') return static_cast<std::uint16_t>(code);
  if (code >= 'a' && code <= 'z') return static_cast<std::uint16_t>(code - 'a' + 'A');
  switch (code) {
    case WXK_ESCAPE: return 0x1B;
    case WXK_BACK: return 0x08;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return 0x0D;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return 0x2E;
    case WXK_UP: return 0x26;
    case WXK_DOWN: return 0x28;
    case WXK_RIGHT: return 0x27;
    case WXK_LEFT: return 0x25;
    default: return 0;
  }
}

AccelKeyDialog::AccelKeyDialog(wxWindow* parent, AccelAssignments& assignments)
    : wxDialog(parent, wxID_ANY, U("キー割り当て")), assignments_(assignments) {
  auto* all = new wxBoxSizer(wxVERTICAL);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  groupBox_ = new wxChoice(this, kAkGroupBox);
  // Entries go in the order of Groups(), so the choice's index serves as the group index
  // elsewhere.
  for (const AccelGroup& g : assignments_.Groups()) groupBox_->Append(U(g.name));
  left->Add(groupBox_, 0, wxEXPAND | wxBOTTOM, 6);
  commandList_ = new wxListBox(this, kAkCommandList, wxDefaultPosition, wxSize(260, 240), 0, nullptr,
                               wxLB_SINGLE | wxLB_HSCROLL);
  left->Add(commandList_, 1, wxEXPAND);
  auto* keyRow = new wxBoxSizer(wxHORIZONTAL);
  keyField_ = new wxTextCtrl(this, kAkKeyField, wxEmptyString, wxDefaultPosition, wxSize(160, -1),
                             wxTE_READONLY | wxWANTS_CHARS);
  keyRow->Add(keyField_, 1, wxRIGHT, 6);
  keyRow->Add(new wxButton(this, kAkAssign, U("割り当て(&A)")), 0, wxRIGHT, 6);
  keyRow->Add(new wxButton(this, kAkRemove, U("削除(&R)")));
  left->Add(keyRow, 0, wxEXPAND | wxTOP, 6);
  columns->Add(left, 1, wxEXPAND | wxALL, 8);
  keyList_ = new wxListCtrl(this, kAkKeyList, wxDefaultPosition, wxSize(330, 300),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
  keyList_->AppendColumn(U("キー値"), wxLIST_FORMAT_LEFT, 110);
  keyList_->AppendColumn(U("アクション"), wxLIST_FORMAT_LEFT, 220);
  columns->Add(keyList_, 1, wxEXPAND | wxALL, 8);
  all->Add(columns, 1, wxEXPAND);
  all->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(all);

  // The key field takes every key, Esc and Enter too, as a chord; nothing is typed.
  keyField_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    ChordPressed(e.GetKeyCode(), e.ControlDown(), e.ShiftDown());
  });
  keyField_->Bind(wxEVT_CHAR, [](wxKeyEvent&) {});
  // The dialog itself would take Esc as cancel and Enter as its default button, so the hook
  // catches them while the key field has the focus. Not skipping the event also keeps a key-down
  // from following and repeating the chord. Other keys go on as usual.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (FindFocus() == keyField_ &&
        (e.GetKeyCode() == WXK_ESCAPE || e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER)) {
      ChordPressed(e.GetKeyCode(), e.ControlDown(), e.ShiftDown());
      return;
    }
    e.Skip();
  });
  groupBox_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { SelectGroup(e.GetSelection()); });
  commandList_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { SelectCommand(e.GetSelection()); });
  keyList_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { SelectKeyRow(e.GetIndex()); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Assign(); }, kAkAssign);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(); }, kAkRemove);

  FillKeyList();
  if (groupBox_->GetCount() > 0) SelectGroup(0);
  FindWindow(kAkRemove)->Disable();
  CentreOnParent();
}

wxString AccelKeyDialog::KeyFieldText() const { return keyField_->GetValue(); }

// Keeps chord_ and the visible text in step; nullopt empties both.
void AccelKeyDialog::ShowChord(std::optional<std::uint16_t> value) {
  chord_ = value;
  keyField_->ChangeValue(value ? U(KeyValueText(*value)) : wxString());
}

void AccelKeyDialog::ChordPressed(int wxKeyCode, bool ctrl, bool shift) {
  // A key without a code clears a chord shown earlier, so Assign has nothing to use. Pressing Ctrl
  // alone does this too, until the next key arrives.
  const std::uint16_t vk = VirtualKeyOfWxKey(wxKeyCode);
  ShowChord(vk ? ChordKeyValue(vk, ctrl, shift) : std::nullopt);
}

void AccelKeyDialog::FillKeyList(std::uint16_t selected) {
  keyList_->DeleteAllItems();
  long row = 0;
  for (const auto& [key, where] : assignments_.Keys()) {
    const AccelCommand& c = assignments_.Groups()[where.first].commands[where.second];
    keyList_->InsertItem(row, U(KeyValueText(key)));
    keyList_->SetItem(row, 1, U(c.name));
    // The row carries its key as data, from which SelectKeyRow and RemoveSelected work without
    // reading the text.
    keyList_->SetItemData(row, key);
    if (key == selected) {
      keyList_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      keyList_->EnsureVisible(row);
    }
    ++row;
  }
}

void AccelKeyDialog::FillCommandList() {
  commandList_->Clear();
  const int g = groupBox_->GetSelection();
  if (g < 0) return;
  for (const AccelCommand& c : assignments_.Groups()[g].commands) commandList_->Append(U(c.name));
}

void AccelKeyDialog::SelectGroup(int group) {
  groupBox_->SetSelection(group);
  FillCommandList();
  // The key list may still mark a key from the group just left; without this loop, Remove would
  // delete that key.
  for (long row = keyList_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
       row = keyList_->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    keyList_->SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

void AccelKeyDialog::SelectCommand(int command) {
  commandList_->SetSelection(command);
  const int g = groupBox_->GetSelection();
  if (g < 0 || command < 0) return;
  const std::uint16_t key = assignments_.KeyOf(g, command);
  if (key == kNoKey) {
    ShowChord(std::nullopt);
    return;
  }
  ShowChord(key);
  FillKeyList(key);
  FindWindow(kAkRemove)->Enable();
}

void AccelKeyDialog::SelectKeyRow(long row) {
  if (row < 0 || row >= keyList_->GetItemCount()) return;
  const auto key = static_cast<std::uint16_t>(keyList_->GetItemData(row));
  const auto where = assignments_.CommandOf(key);
  if (!where) return;
  // The group comes first because FillCommandList reads it, and the command last because the
  // refill clears the list. SelectGroup would not do here: it deselects the key row just chosen.
  groupBox_->SetSelection(where->first);
  FillCommandList();
  commandList_->SetSelection(where->second);
  ShowChord(key);
  FindWindow(kAkRemove)->Enable();
}

void AccelKeyDialog::Assign() {
  const int g = groupBox_->GetSelection(), c = commandList_->GetSelection();
  if (!chord_ || g < 0 || c == wxNOT_FOUND) return;
  const std::uint16_t key = *chord_;
  const std::uint16_t old = assignments_.KeyOf(g, c);
  if (old == key) return;
  char text[600];
  // Both questions come before any change, so a No to either leaves the table alone. Moving Print
  // from CTRL+P to CTRL+O, held by Open, asks first about CTRL+P and then about Open.
  if (old != kNoKey) {
    std::snprintf(text, sizeof text, "すでに %s キー登録済です。変更しますか？", KeyValueText(old).c_str());
    if (!AskYesNo(text)) return;
  }
  if (const auto holder = assignments_.CommandOf(key)) {
    const AccelCommand& other = assignments_.Groups()[holder->first].commands[holder->second];
    std::snprintf(text, sizeof text, "すでに %s 登録済です。変更しますか？", other.name.c_str());
    if (!AskYesNo(text)) return;
  }
  assignments_.Assign(g, c, key);
  FillKeyList(key);
  // Comes after the refill, since selecting the new row can run SelectKeyRow, which shows its key
  // again.
  ShowChord(std::nullopt);
}

void AccelKeyDialog::RemoveSelected() {
  const long row = keyList_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // SelectGroup deselects the rows but leaves the button enabled, so a press can arrive with no
  // row selected.
  if (row < 0) return;
  assignments_.Remove(static_cast<std::uint16_t>(keyList_->GetItemData(row)));
  FillKeyList();
  ShowChord(std::nullopt);
  FindWindow(kAkRemove)->Disable();
}

bool RunAcceleratorSettings(MainFrame& frame) {
  // The dialog keeps a reference to this table, so the table is declared first and outlives the
  // dialog.
  AccelAssignments assignments(MenuCommandGroups(), frame.Accelerators());
  AccelKeyDialog dialog(&frame, assignments);
  if (dialog.ShowModal() != wxID_OK) return false;
  return frame.SaveAccelerators(assignments.Records());
}

}  // namespace tav::app::wxui
