// The keyboard-shortcut dialog on the running editor: a chord pressed in its key field, a key
// moved from one command to another with the user's consent, and the new keys written to
// "User.acl" and shown by the menus at once.
#include "editor/app/wx/accel_key_dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <filesystem>

#include "editor/app/menu_table.h"
#include "editor/app/wx/frame_test_support.h"
#include "editor/app/wx/main_frame.h"
#include "platform/message_box.h"

namespace tav::app::wxui {
namespace {

namespace fs = std::filesystem;

// Works the shortcut dialog by direct calls, without running it modally, on a real main frame. The
// frame's program folder is a temporary one with its own copy of "User.acl", so saving leaves the
// shared file alone. A message-box hook answers in the user's place and records the questions,
// which lets a test check both what was asked and what a yes or no does. Frame, hook and folder
// are made anew for each test and taken down after it.
class AccelDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavacl-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so the folder is read from the string
    // only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::copy_file(fs::path(TAV_BIN_DIR) / "User.acl", folder_ / "User.acl");
    previousHook_ = plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
      questions_.push_back(r.text);
      return answer_;
    });
    settings_.SetProgramFolder(folder_.string() + "/");
    frame_ = new MainFrame(settings_, 1);
    frame_->Show();
  }
  void TearDown() override {
    frame_->Editor().Store().ClearModified();
    CloseAndWait(frame_);
    // The hook captures this fixture, so the earlier one has to be back before the fixture is
    // gone. It stays until the frame has closed.
    plat::SetMessageBoxHook(previousHook_);
    fs::remove_all(folder_);
  }
  // The group and index of a command in the dialog's groups.
  static std::pair<int, int> Where(const AccelAssignments& a, int command) {
    for (std::size_t g = 0; g < a.Groups().size(); ++g)
      for (std::size_t c = 0; c < a.Groups()[g].commands.size(); ++c)
        if (a.Groups()[g].commands[c].id == command) return {static_cast<int>(g), static_cast<int>(c)};
    // An id found in no group fails the test here; the pair returned only lets it run on.
    ADD_FAILURE() << command;
    return {0, 0};
  }
  wxString MenuText(int command) {
    return frame_->GetMenuBar()->FindItem(MainFrame::MenuIdOf(command))->GetItemLabel();
  }

  fs::path folder_;
  AppSettings settings_;
  MainFrame* frame_ = nullptr;
  std::vector<std::string> questions_;
  int answer_ = plat::IDYES;
  plat::MessageBoxHook previousHook_;
};

TEST_F(AccelDialogTest, AChordPressedInTheKeyFieldIsShownAsItsKeyText) {
  AccelAssignments a(MenuCommandGroups(), frame_->Accelerators());
  AccelKeyDialog dialog(frame_, a);
  // Home gives no text even with Ctrl, as VirtualKeyOfWxKey has no code for it, and K gives none
  // without a modifier. The plain K follows Esc, so its empty text also shows that the earlier
  // chord is cleared.
  const struct {
    int key;
    bool ctrl, shift;
    const char* text;
  } cases[] = {{'K', true, false, "CTRL+K"}, {WXK_F5, false, true, "SHIFT+F5"}, {WXK_ESCAPE, false, false, "ESC"},
               {'K', false, false, ""},      {WXK_HOME, true, false, ""},       {WXK_RETURN, true, true, "CTRL+SHIFT+ENTER"}};
  for (const auto& c : cases) {
    dialog.ChordPressed(c.key, c.ctrl, c.shift);
    EXPECT_EQ(dialog.KeyFieldText().utf8_string(), c.text);
  }
}

TEST_F(AccelDialogTest, AKeyMovedBetweenCommandsIsWrittenAndTakenAtOnce) {
  ASSERT_TRUE(MenuText(kMenuFilePrint).EndsWith("\tCTRL+P"));
  AccelAssignments a(MenuCommandGroups(), frame_->Accelerators());
  AccelKeyDialog dialog(frame_, a);
  const auto print = Where(a, kMenuFilePrint), open = Where(a, kMenuFileOpen);
  // Print gets Ctrl+O, which Open has: both questions are asked, and answered yes.
  dialog.SelectGroup(print.first);
  dialog.SelectCommand(print.second);
  EXPECT_EQ(dialog.KeyFieldText(), "CTRL+P");
  dialog.ChordPressed('O', true, false);
  dialog.Assign();
  ASSERT_EQ(questions_.size(), 2u);
  EXPECT_EQ(questions_[0], "すでに CTRL+P キー登録済です。変更しますか？");
  EXPECT_EQ(questions_[1], "すでに 開く(O)... 登録済です。変更しますか？");
  EXPECT_EQ(KeyValueText(a.KeyOf(print.first, print.second)), "CTRL+O");
  EXPECT_EQ(a.KeyOf(open.first, open.second), kNoKey);
  // The key list shows the new row selected.
  const long row = dialog.KeyList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  ASSERT_GE(row, 0);
  EXPECT_EQ(dialog.KeyList()->GetItemText(row, 0), "CTRL+O");
  EXPECT_EQ(dialog.KeyList()->GetItemText(row, 1), wxString::FromUTF8("印刷(P)..."));
  // Answering no leaves everything as it is.
  answer_ = plat::IDNO;
  // Open has lost its key by now, so only the question about Print, the new holder of CTRL+O, is
  // left to refuse.
  dialog.SelectGroup(open.first);
  dialog.SelectCommand(open.second);
  dialog.ChordPressed('O', true, false);
  dialog.Assign();
  EXPECT_EQ(a.KeyOf(open.first, open.second), kNoKey);

  ASSERT_TRUE(frame_->SaveAccelerators(a.Records()));
  const auto written = LoadUserAccelerators(folder_.string() + "/");
  EXPECT_EQ(written, a.Records());
  EXPECT_NE(std::find(written.begin(), written.end(), AccelRecord{FVIRTKEY | FCONTROL, 'O', kMenuFilePrint}),
            written.end());
  // The running editor's menus answer the new keys.
  EXPECT_TRUE(MenuText(kMenuFilePrint).EndsWith("\tCTRL+O"));
  EXPECT_FALSE(MenuText(kMenuFileOpen).Contains("\t"));
  wxMenuItem* item = frame_->GetMenuBar()->FindItem(MainFrame::MenuIdOf(kMenuFilePrint));
  // GetAccel returns a new object that the caller must delete.
  std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
  ASSERT_TRUE(accel);
  EXPECT_EQ(accel->GetKeyCode(), 'O');
  EXPECT_EQ(accel->GetFlags(), wxACCEL_CTRL);
  // Pressing the new key runs the command.
  int prints = 0, opens = 0;
  // Counters take the place of the two commands, so the keystroke is only counted.
  frame_->SetCommandHandler(kMenuFilePrint, [&] { ++prints; });
  frame_->SetCommandHandler(kMenuFileOpen, [&] { ++opens; });
  // The simulator types into whatever window has the focus, so the frame should be active and its
  // canvas focused before the key is sent.
  frame_->Raise();
  frame_->Canvas().SetFocus();
  win::wxui::WaitFor([&] { return frame_->IsActive(); }, 2000);
  wxUIActionSimulator keys;
  keys.Char('o', wxMOD_CONTROL);
  // The key arrives through the event loop, so the check has to wait for it; only after that does
  // a zero count for Open mean anything.
  EXPECT_TRUE(win::wxui::WaitFor([&] { return prints == 1; }, 3000));
  EXPECT_EQ(opens, 0);
  // A new window reads them from the file.
  AppSettings again;
  again.SetProgramFolder(folder_.string() + "/");
  EXPECT_EQ(LoadUserAccelerators(again.ProgramFolder()), written);
}

TEST_F(AccelDialogTest, RemovingAKeyLeavesItsCommandWithout) {
  AccelAssignments a(MenuCommandGroups(), frame_->Accelerators());
  AccelKeyDialog dialog(frame_, a);
  const auto find = Where(a, kMenuEditFind);
  dialog.SelectGroup(find.first);
  // Selecting the command also selects its row in the key list, which is the row RemoveSelected
  // acts on. Removal asks nothing, unlike Assign.
  dialog.SelectCommand(find.second);
  dialog.RemoveSelected();
  EXPECT_EQ(a.KeyOf(find.first, find.second), kNoKey);
  EXPECT_EQ(dialog.KeyList()->FindItem(-1, "CTRL+F"), -1);
  EXPECT_TRUE(questions_.empty());
}

}  // namespace
}  // namespace tav::app::wxui
