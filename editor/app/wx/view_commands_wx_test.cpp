// The view's commands on the real main window: the settings sheet opened from its command,
// confirmed and cancelled, its choices kept across a restart; text dropped on the editor; the
// mode change's save question; F1's help; the jump, lock and find commands; the purpose lists
// of the open and save dialogs; the drag lists of the tool-bar customisation.
#include <gtest/gtest.h>
#include <unistd.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "editor/app/display_settings.h"
#include "editor/app/file_dialog_place.h"
#include "editor/app/help_file.h"
#include "editor/app/menu_table.h"
#include "editor/app/view_commands.h"
#include "editor/app/wx/drag_list_ctrl.h"
#include "editor/app/wx/frame_bars.h"
#include "editor/app/wx/frame_test_support.h"
#include "editor/app/wx/main_frame.h"
#include "editor/app/wx/purpose_file_dialog.h"
#include "editor/app/wx/settings_sheet_dialog.h"
#include "editor/app/wx/view_command_handlers.h"
#include "editor/window/wx/canvas_test_support.h"
#include "editor/window/wx/mode_preview_dialog.h"
#include "editor/window/wx/search_dialog.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/registry.h"

namespace tav::app::wxui {
namespace {

namespace fs = std::filesystem;

using win::wxui::WaitFor;

template <class T>
T* OpenTopLevel() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* t = dynamic_cast<T*>(w); t && t->IsShown()) return t;
  return nullptr;
}

// A main window whose settings read dictionaries from a data folder of the test's own and
// record the priority handed to the engines.
class CommandFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = fs::temp_directory_path() / ("tavcmd" + std::to_string(::getpid()));
    fs::create_directories(data_);
    for (const char* name : {"computer.jk", "computer.inf", "law.jk", "law.inf"})
      std::ofstream(data_ / name) << "x";
    plat::RegistryHive* hive = plat::RegistryRoot(plat::RegRoot::kCurrentUser);
    for (const char* section : {"JK_DicList", "KJ_DicList", "FONT", "COLOR"})
      hive->DeleteKey(std::string(kProductKey) + "\\" + section);
  }
  void TearDown() override {
    if (frame_) Close();
    fs::remove_all(data_);
  }
  MainFrame& Open(int mode) {
    settings_ = std::make_unique<AppSettings>();
    settings_->SetProgramFolder(std::string(TAV_BIN_DIR) + "/");
    settings_->UseDictionaryLists(std::make_unique<DictionaryLists>(
        data_.string(), [this](int direction, const std::string& codes) {
          sent_.push_back(std::to_string(direction) + ":" + codes);
        }));
    settings_->LoadDictionaryLists();
    frame_ = new MainFrame(*settings_, mode);
    frame_->Show();
    WaitFor([] { return false; }, 300);
    return *frame_;
  }
  void Close() {
    frame_->Editor().Store().ClearModified();
    CloseAndWait(frame_);
    frame_ = nullptr;
  }
  // Runs `work` on the settings sheet the settings command opens, inside its modal loop.
  void WithSheet(const std::function<void(SettingsSheetDialog&)>& work) {
    bool ran = false;
    frame_->CallAfter([&] {
      ASSERT_TRUE(WaitFor([] { return OpenTopLevel<SettingsSheetDialog>() != nullptr; }));
      SettingsSheetDialog* sheet = OpenTopLevel<SettingsSheetDialog>();
      work(*sheet);
      if (sheet->IsModal()) sheet->EndModal(wxID_CANCEL);
      ran = true;
    });
    frame_->OnCommand(kMenuSettings);
    EXPECT_TRUE(ran);
  }
  static void Click(wxWindow& parent, int id) {
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(parent.FindWindow(id));
    parent.FindWindow(id)->GetEventHandler()->ProcessEvent(e);
  }

  fs::path data_;
  std::unique_ptr<AppSettings> settings_;
  MainFrame* frame_ = nullptr;
  std::vector<std::string> sent_;
};

TEST_F(CommandFrameTest, TheSettingsSheetsChoicesReachTheEngineAndOutliveARestart) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  EXPECT_EQ(sent_, (std::vector<std::string>{"0:GN", "1:GN"}));
  sent_.clear();
  WithSheet([&](SettingsSheetDialog& sheet) {
    // Opened in the Korean-to-Japanese mode on the Korean-to-Japanese tab.
    EXPECT_EQ(sheet.Tabs().GetSelection(), 1);
    sheet.Tabs().SetSelection(0);
    DicPagePanel& page = sheet.DictionaryPanel(0);
    ASSERT_EQ(page.AvailableList().GetItemCount(), 2);
    page.AvailableList().SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);  // law
    Click(page, kIdDicAdd);
    EXPECT_EQ(page.SelectedList().GetItemText(0).utf8_string(), "法律");
    sheet.Tabs().SetSelection(2);
    sheet.FontPanel().FontChosen(wxFont(wxFontInfo(wxSize(0, 20)).FaceName(win::wxui::kKoreanFace)));
    sheet.PressOk();
  });
  EXPECT_EQ(sent_, (std::vector<std::string>{"0:LW"})) << "the other direction's page was not shown";
  EXPECT_EQ(frame.Canvas().Fonts().PixelHeight(), 20) << "the font is applied at once";
  Close();
  sent_.clear();

  // The next start reads the same choices.
  MainFrame& again = Open(doc::kModeJapaneseKoreanJapanese);
  EXPECT_EQ(sent_, (std::vector<std::string>{"0:LW", "1:GN"}));
  EXPECT_EQ(again.Canvas().Fonts().PixelHeight(), 20);
  sent_.clear();
  WithSheet([&](SettingsSheetDialog& sheet) {
    EXPECT_EQ(sheet.Tabs().GetSelection(), 0);
    EXPECT_EQ(sheet.DictionaryPanel(0).SelectedList().GetItemCount(), 1);
    // Reset, then cancel: nothing changes.
    sheet.PressReset();
    EXPECT_EQ(sheet.DictionaryPanel(0).SelectedList().GetItemCount(), 0);
  });
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(settings_->Dictionaries().PriorityCodes(0), "LW");
}

TEST_F(CommandFrameTest, DroppedTextGoesInAtTheCaretAndMarksTheTitle) {
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
  frame.Editor().Store().ClearModified();
  frame.Editor().SetCaretPos(win::TextPos{1, 0, 0, 0}, doc::kBySentence, false);
  ASSERT_TRUE(DropTextOnEditor(frame, "ﾃｽﾄ"));
  frame.Editor().Store().CommitEdit(1);
  EXPECT_EQ(frame.Editor().Store().GetText(1, 0, doc::kBySentence), plat::Utf8ToSjis("テスト"));
  EXPECT_TRUE(frame.GetTitle().StartsWith("*")) << frame.GetTitle();
  EXPECT_FALSE(DropTextOnEditor(frame, "한글")) << "no Hangul in the Japanese text";
  EXPECT_NE(frame.Canvas().GetDropTarget(), nullptr) << "the editor takes drops";
}

// A mode command empties the document after its own save question; a cancelled question keeps
// the mode and the text.
TEST_F(CommandFrameTest, AModeChangeAsksItsOwnSaveQuestion) {
  struct Case {
    const char* what;
    bool modified;
    int answer;
    bool changes;
    bool asked;
  };
  const Case cases[] = {
      {"unmodified: no question", false, plat::IDCANCEL, true, false},
      {"no: the text goes", true, plat::IDNO, true, true},
      {"cancel: all stays", true, plat::IDCANCEL, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
    frame.Editor().SetCaretPos(win::TextPos{1, 0, 0, 0}, doc::kBySentence, false);
    ASSERT_TRUE(DropTextOnEditor(frame, "ﾃｽﾄ"));
    frame.Editor().Store().CommitEdit(1);
    if (!c.modified) frame.Editor().Store().ClearModified();
    std::vector<plat::MessageBoxRequest> boxes;
    plat::MessageBoxHook previous = plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
      boxes.push_back(r);
      return c.answer;
    });
    frame.OnCommand(doc::kCmdModeKj);
    plat::SetMessageBoxHook(previous);
    ASSERT_EQ(boxes.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(boxes[0].text, "現在の文書を保存しますか?");
      EXPECT_EQ(boxes[0].caption, "保存");
      EXPECT_EQ(boxes[0].type, unsigned(plat::MB_YESNOCANCEL | plat::MB_ICONINFORMATION));
    }
    EXPECT_EQ(frame.TranslationMode(),
              c.changes ? doc::kModeKoreanToJapanese : doc::kModeJapaneseKoreanJapanese);
    const char* text = frame.Editor().Store().GetText(1, doc::kKindJapanese, doc::kBySentence);
    EXPECT_EQ(std::string(text ? text : ""), c.changes ? "" : plat::Utf8ToSjis("テスト"));
    // The mode that is already current asks nothing.
    boxes.clear();
    previous = plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
      boxes.push_back(r);
      return plat::IDCANCEL;
    });
    frame.OnCommand(CommandOfMode(frame.TranslationMode()));
    plat::SetMessageBoxHook(previous);
    EXPECT_TRUE(boxes.empty());
    Close();
  }
}

// A file whose language asks for the other mode empties a modified document without a second
// save question (the open has asked its own before the file was chosen); cancelled in the mode
// preview, the open keeps the open document.
TEST_F(CommandFrameTest, AnOpenThatSwitchesTheModeAsksNoSecondQuestion) {
  const fs::path korean = data_ / "korean.txt";
  std::ofstream(korean, std::ios::binary)
      << plat::Utf8ToKs("오늘은 날씨가 좋습니다. 저는 학교에 갑니다.\r\n그는 책을 읽습니다.\r\n");
  for (const int button : {int(win::wxui::kIdNewMode), int(wxID_CANCEL)}) {
    SCOPED_TRACE(button);
    MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
    frame.Editor().SetCaretPos(win::TextPos{1, 0, 0, 0}, doc::kBySentence, false);
    ASSERT_TRUE(DropTextOnEditor(frame, "ﾃｽﾄ"));
    frame.Editor().Store().CommitEdit(1);
    ASSERT_TRUE(frame.Modified());
    std::vector<plat::MessageBoxRequest> boxes;
    plat::MessageBoxHook previous = plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
      boxes.push_back(r);
      return plat::IDCANCEL;
    });
    bool answered = false;
    frame.CallAfter([&] {
      ASSERT_TRUE(WaitFor([] { return OpenTopLevel<win::wxui::ModePreviewDialog>() != nullptr; }));
      Click(*OpenTopLevel<win::wxui::ModePreviewDialog>(), button);
      answered = true;
    });
    const bool opened = frame.OpenFile(korean.string());
    plat::SetMessageBoxHook(previous);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    doc::CSentenceStore& store = frame.Editor().Store();
    if (button == win::wxui::kIdNewMode) {
      EXPECT_TRUE(opened);
      EXPECT_EQ(frame.TranslationMode(), doc::kModeKoreanToJapanese);
      EXPECT_EQ(store.GetText(1, doc::kKindKorean, doc::kBySentence), plat::Utf8ToKs("오늘은 날씨가 좋습니다."));
      EXPECT_EQ(frame.DocumentPath(), korean.string());
    } else {
      EXPECT_FALSE(opened);
      EXPECT_EQ(frame.TranslationMode(), doc::kModeJapaneseKoreanJapanese);
      EXPECT_EQ(store.GetText(1, doc::kKindJapanese, doc::kBySentence), plat::Utf8ToSjis("テスト"));
      EXPECT_TRUE(frame.Modified());
    }
    Close();
  }
}

// A file of more sentences than a document holds opens in part: the title says so, and a save
// over that file warns that the rest would be lost (No keeps the file); other files save
// without a question.
TEST_F(CommandFrameTest, AFileReadInPartIsNotReplacedWithoutAWarning) {
  const fs::path big = data_ / "big.txt";
  std::string text;
  for (int i = 0; i < 10005; ++i) text += plat::Utf8ToSjis("行です。\n");
  std::ofstream(big, std::ios::binary) << text;
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
  std::vector<plat::MessageBoxRequest> boxes;
  int answer = plat::IDNO;
  plat::MessageBoxHook previous = plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
    boxes.push_back(r);
    return answer;
  });
  EXPECT_FALSE(frame.OpenFile(big.string()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("10005 文のうち、先頭の 9999 文"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(frame.Editor().Store().GetSentenceCount(), 9999);
  EXPECT_EQ(frame.GetTitle().utf8_string(), "big.txt（一部） - Tavlin");
  boxes.clear();
  EXPECT_FALSE(frame.SaveFile(big.string(), 6));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("big.txt は一部しか読み込まれていません"), std::string::npos)
      << boxes[0].text;
  std::ifstream in(big, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "the file is as it was";
  boxes.clear();
  EXPECT_TRUE(frame.SaveFile((data_ / "part.txt").string(), 6));
  EXPECT_TRUE(boxes.empty());
  answer = plat::IDYES;
  EXPECT_TRUE(frame.SaveFile(big.string(), 6));
  EXPECT_EQ(boxes.size(), 1u);
  plat::SetMessageBoxHook(previous);
}

// F1 in the editor asks for help on the frame: without a help file, the question answered no
// is followed by the message naming the file looked for; with one, the file is opened.
TEST_F(CommandFrameTest, F1OpensTheHelpFileOrNamesTheMissingOne) {
  const fs::path help = data_ / "tavlin help.chm";
  AppSettings::WriteUserString("SYSTEM", "HelpFilePath", help.string());
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
  std::vector<std::string> boxes;
  plat::MessageBoxHook previous = plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
    boxes.push_back(r.text);
    return plat::IDNO;
  });
  wxUIActionSimulator sim;
  sim.MouseMove(frame.Canvas().ClientToScreen(wxPoint(40, 40)));
  WaitFor([] { return false; }, 100);
  sim.MouseClick();
  WaitFor([&] { return frame.Canvas().HasFocus(); });
  sim.Char(WXK_F1);
  EXPECT_TRUE(WaitFor([&] { return boxes.size() >= 2; }));
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       kHelpMissingQuestion,
                       "Not Exist Html Help File\n\n   File Path [ " + help.string() + " ]"}));

  std::ofstream(help) << "ITSF";
  const fs::path opened = data_ / "opened";
  frame.SetHelpOpener({"/bin/sh", "-c", "printf %s \"$1\" > \"$0\"", opened.string()});
  boxes.clear();
  frame.OnCommand(kMenuContextHelp);
  EXPECT_TRUE(WaitFor([&] { return fs::exists(opened) && fs::file_size(opened) > 0; }));
  std::ifstream in(opened);
  std::string given((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(given, help.string());
  EXPECT_TRUE(boxes.empty());
  plat::SetMessageBoxHook(previous);
  AppSettings::DeleteUserValue("SYSTEM", "HelpFilePath");
}

// The help file is found: help requests are recorded and the file "opened" by a shell command
// of the test's own.
struct HelpRecorder {
  HelpRecorder(MainFrame& frame, const fs::path& folder) : opened(folder / "opened") {
    const fs::path help = folder / "tavlin.chm";
    std::ofstream(help) << "ITSF";
    AppSettings::WriteUserString("SYSTEM", "HelpFilePath", help.string());
    frame.SetHelpOpener({"/bin/sh", "-c", "printf %s \"$1\" > \"$0\"", opened.string()});
    frame.SetHelpRequestObserver([this](unsigned long context, int request) {
      requests.emplace_back(context, request);
    });
  }
  ~HelpRecorder() { AppSettings::DeleteUserValue("SYSTEM", "HelpFilePath"); }
  bool FileOpened() const { return fs::exists(opened) && fs::file_size(opened) > 0; }
  fs::path opened;
  std::vector<std::pair<unsigned long, int>> requests;
};

// The menu that holds the toolkit's grab: the open menu the keys go to.
GtkMenuShell* OpenMenuShell() {
  GtkWidget* grab = gtk_grab_get_current();
  return grab && GTK_IS_MENU(grab) ? GTK_MENU_SHELL(grab) : nullptr;
}

// The item of `menu` (or of its submenus) the toolkit shows highlighted.
wxMenuItem* ItemOfWidget(wxMenu& menu, GtkWidget* widget) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->GetMenuItem() == widget) return item;
    if (wxMenu* sub = item->GetSubMenu())
      if (wxMenuItem* found = ItemOfWidget(*sub, widget)) return found;
  }
  return nullptr;
}

// F1 while a menu of the menu bar is open asks for the help of the item highlighted (its
// command's context), or of the frame when a submenu's title is highlighted; the menu closes
// and the help file opens.
TEST_F(CommandFrameTest, F1InAnOpenMenuAsksForTheHelpOfTheHighlightedItem) {
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
  HelpRecorder help(frame, data_);
  wxUIActionSimulator sim;
  sim.MouseMove(frame.Canvas().ClientToScreen(wxPoint(40, 40)));
  WaitFor([] { return false; }, 100);
  sim.MouseClick();
  ASSERT_TRUE(WaitFor([&] { return frame.Canvas().HasFocus(); }));
  struct Case {
    char mnemonic;  // of the menu bar's menu
    int key;        // pressed `presses` times after the menu opened
    int presses;
    bool submenuTitle;
  } cases[] = {{'f', WXK_DOWN, 0, false},
               {'f', WXK_DOWN, 2, false},
               {'e', WXK_DOWN, 1, false},
               {'r', WXK_UP, 1, true}};  // up from the first item: the mode submenu at the end
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.mnemonic) + " +" + std::to_string(c.presses));
    help.requests.clear();
    fs::remove(help.opened);
    sim.Char(c.mnemonic, wxMOD_ALT);
    ASSERT_TRUE(WaitFor([] { return OpenMenuShell() != nullptr; }));
    // The toolkit highlights the first item it can; each key the next one it can.
    for (int i = 0; i < c.presses; ++i) {
      sim.Char(c.key);
      WaitFor([] { return false; }, 60);
    }
    ASSERT_TRUE(WaitFor([] {
      return OpenMenuShell() && gtk_menu_shell_get_selected_item(OpenMenuShell()) != nullptr;
    }));
    GtkWidget* selected = gtk_menu_shell_get_selected_item(OpenMenuShell());
    wxMenuItem* item = nullptr;
    for (std::size_t m = 0; !item && m < frame.GetMenuBar()->GetMenuCount(); ++m)
      item = ItemOfWidget(*frame.GetMenuBar()->GetMenu(m), selected);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->IsSubMenu(), c.submenuTitle) << item->GetItemLabelText();
    unsigned long expected = kMainFrameHelpContext;
    if (!c.submenuTitle) {
      int command = 0;
      for (int candidate : MenuBarCommands())
        if (MainFrame::MenuIdOf(candidate) == item->GetId()) command = candidate;
      ASSERT_NE(command, 0) << item->GetItemLabelText();
      expected = kCommandHelpContextBase + command;
      EXPECT_EQ(frame.HighlightedMenuCommand(), command);
    }

    sim.Char(WXK_F1);
    ASSERT_TRUE(WaitFor([&] { return !help.requests.empty(); }));
    EXPECT_EQ(help.requests, (std::vector<std::pair<unsigned long, int>>{{expected, kHelpContext}}));
    EXPECT_TRUE(WaitFor([] { return OpenMenuShell() == nullptr; })) << "the menu closes";
    EXPECT_TRUE(WaitFor([&] { return help.FileOpened(); }));
    EXPECT_EQ(frame.HighlightedMenuCommand(), 0);
  }
  // F1 with no menu open still asks for the frame's help.
  help.requests.clear();
  sim.Char(WXK_F1);
  ASSERT_TRUE(WaitFor([&] { return !help.requests.empty(); }));
  EXPECT_EQ(help.requests.front().first, kMainFrameHelpContext);
}

// In the editor's own popup menu, F1 asks for the help of the highlighted item's command.
TEST_F(CommandFrameTest, F1InTheEditorsPopupMenuAsksForTheItemsHelp) {
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
  HelpRecorder help(frame, data_);
  doc::CSentenceStore& store = frame.Editor().Store();
  store.Clear(false, false);
  store.AddSentence(0, plat::Utf8ToSjis("一つ目の文です。").c_str(), "", "", 0, 0, doc::kByRow, nullptr, false);
  frame.Editor().ResetPanes();
  frame.Editor().SelectAll(0);
  wxUIActionSimulator sim;
  sim.MouseMove(frame.Canvas().ClientToScreen(wxPoint(120, 40)));
  WaitFor([] { return false; }, 100);
  // The popup runs a loop of its own: the keys are pressed from within it.
  bool pressed = false;
  frame.Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    event.Skip();
    if (pressed) return;
    pressed = true;
    frame.CallAfter([&] {
      sim.Char(WXK_DOWN);  // the first item: 切り取り, enabled over a selection
      sim.Char(WXK_F1);
    });
  });
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitFor([&] { return !help.requests.empty(); }));
  EXPECT_EQ(help.requests.front(), std::make_pair(kCommandHelpContextBase + win::kCmdCut,
                                                  static_cast<int>(kHelpContext)));
  EXPECT_TRUE(WaitFor([] { return OpenMenuShell() == nullptr; })) << "the popup closes";
}

// The help starting ends a drag in the editor where it stands: the mouse is let go, the caret
// shows again, what was selected stays, and moving on and releasing the button change nothing.
TEST_F(CommandFrameTest, HelpStartingEndsADragInTheEditor) {
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
  HelpRecorder help(frame, data_);
  doc::CSentenceStore& store = frame.Editor().Store();
  store.Clear(false, false);
  for (const char* s : {"一つ目の文です。", "二つ目の文です。", "三つ目の文です。"})
    store.AddSentence(store.GetRowCount(), plat::Utf8ToSjis(s).c_str(), "", "", 0, 0, doc::kByRow, nullptr, false);
  frame.Editor().ResetPanes();
  frame.Editor().RepaintAll(true);
  const auto pointOf = [&](win::TextPos pos) {
    int x = 0, y = 0;
    frame.Editor().Pane().PositionToPoint(pos, &x, &y);
    return frame.Canvas().ClientToScreen(wxPoint(x + 1, y + 2));
  };
  wxUIActionSimulator sim;
  sim.MouseMove(pointOf({1, 0, 0, 0}));
  WaitFor([] { return false; }, 100);
  sim.MouseDown();
  ASSERT_TRUE(WaitFor([&] { return frame.Canvas().HasCapture(); }));
  EXPECT_FALSE(frame.Canvas().CaretShown()) << "no caret while the button is down";
  sim.MouseMove(pointOf({1, 6, 0, 0}));
  ASSERT_TRUE(WaitFor([&] {
    win::TextPos a, b;
    frame.Editor().GetSelection(&a, &b);
    return b == win::TextPos{1, 6, 0, 0};
  }));
  sim.Char(WXK_F1);
  ASSERT_TRUE(WaitFor([&] { return !help.requests.empty(); }));
  EXPECT_FALSE(frame.Canvas().HasCapture());
  EXPECT_TRUE(frame.Canvas().CaretShown());
  sim.MouseMove(pointOf({2, 4, 0, 0}));
  WaitFor([] { return false; }, 200);
  sim.MouseUp();
  WaitFor([] { return false; }, 200);
  win::TextPos a, b;
  frame.Editor().GetSelection(&a, &b);
  EXPECT_EQ(a, (win::TextPos{1, 0, 0, 0}));
  EXPECT_EQ(b, (win::TextPos{1, 6, 0, 0}));
}

// While a modal dialog is open the main window is disabled: a close another program asks for
// does nothing (no save question, the window and the dialog stay); afterwards it closes.
TEST_F(CommandFrameTest, ACloseWhileAModalDialogIsOpenDoesNothing) {
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
  bool destroyed = false;
  frame.Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == &frame) destroyed = true;
    e.Skip();
  });
  std::vector<std::string> boxes;
  plat::MessageBoxHook previous = plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
    boxes.push_back(r.text);
    return plat::IDNO;
  });
  wxDialog dialog(&frame, wxID_ANY, "modal");
  bool stayed = false;
  frame.CallAfter([&] {
    plat::PostMessage(frame.MainWindow(), plat::WM_CLOSE, 0, 0);
    WaitFor([] { return false; }, 300);
    stayed = !destroyed && dialog.IsModal();
    dialog.EndModal(wxID_CANCEL);
  });
  dialog.ShowModal();
  EXPECT_TRUE(stayed);
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(boxes.empty());
  plat::SetMessageBoxHook(previous);
}

TEST_F(CommandFrameTest, JumpLockAndFindCommands) {
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
  doc::CSentenceStore& store = frame.Editor().Store();
  store.Clear(false, false);
  for (const char* s : {"一。", "二。", "三。"})
    store.AddSentence(store.GetRowCount(), plat::Utf8ToSjis(s).c_str(), "", "", 0, 0, doc::kByRow, nullptr, false);
  frame.Editor().ResetPanes();

  // The jump dialog takes only whole numbers; a number past the end reaches the last sentence.
  {
    JumpDialog dialog(&frame, 1);
    dialog.NumberEdit().SetValue("1x");
    EXPECT_FALSE(dialog.Accept());
    dialog.NumberEdit().SetValue("99");
    EXPECT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.Number(), 99);
  }
  frame.CallAfter([] {
    ASSERT_TRUE(WaitFor([] { return OpenTopLevel<JumpDialog>() != nullptr; }));
    JumpDialog* dialog = OpenTopLevel<JumpDialog>();
    dialog->NumberEdit().SetValue("99");
    Click(*dialog, wxID_OK);
  });
  frame.OnCommand(kMenuEditJump);
  EXPECT_EQ(frame.Editor().GetCaretPos().sentence, 3);

  frame.OnCommand(kMenuLock);
  EXPECT_EQ(store.GetFlags(3, doc::kBySentence) & doc::kFlagLock, doc::kFlagLock);
  EXPECT_EQ(frame.GetStatusBar()->GetStatusText(0).utf8_string(), "翻訳ロック をセットしました。");

  // Find next waits for a find text entered in the find dialog.
  EXPECT_FALSE(frame.CommandStateOf(kMenuEditFindNext).enabled);
  frame.Editor().SetCaretPos(win::TextPos{1, 0, 0, 0}, doc::kBySentence, false);
  frame.OnCommand(kMenuEditFind);
  auto* find = OpenTopLevel<win::wxui::FindDialog>();
  ASSERT_NE(find, nullptr);
  find->FindEdit().SetValue(wxString::FromUTF8("三"));
  Click(*find, win::wxui::kIdFindNext);
  EXPECT_TRUE(frame.CommandStateOf(kMenuEditFindNext).enabled);
  win::TextPos a, b;
  frame.Editor().GetSelection(&a, &b);
  EXPECT_EQ(a.sentence, 3);
  Click(*find, wxID_CANCEL);
}

// The purpose lists of the open and save dialogs: a save purpose rewrites the whole file name
// with its own name, and OK gives the purpose's kind and keeps the folder for the next time.
TEST(PurposeFileDialogTest, ThePurposeChosenGivesTheKindAndTheSaveName) {
  const fs::path folder = fs::temp_directory_path() / ("tavpurpose" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "text.out") << "x";
  const auto choose = [](wxChoice& choice, int entry) {
    choice.SetSelection(entry);
    wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
    event.SetInt(entry);
    event.SetEventObject(&choice);
    choice.GetEventHandler()->ProcessEvent(event);
  };
  const auto currentName = [](PurposeFileDialog& dialog) {
    gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(dialog.Dialog().GetHandle()));
    std::string out = name ? name : "";
    g_free(name);
    return out;
  };

  PurposeFileDialog save(nullptr, FilePurposeList::kSave, doc::kModeKoreanToJapanese, "doc",
                         folder.string());
  save.Dialog().CallAfter([&] {
    ASSERT_TRUE(WaitFor([&] { return save.PurposeChoice() != nullptr; }));
    wxChoice& choice = *save.PurposeChoice();
    EXPECT_EQ(choice.GetCount(), 6u);
    EXPECT_EQ(choice.GetString(4).utf8_string(), "対訳ﾌｧｲﾙ(Unicode)");
    EXPECT_EQ(currentName(save), "doc_j.txt");
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(save.Dialog().GetHandle()), "typed");
    choose(choice, 4);
    EXPECT_EQ(currentName(save), "doc_kj.out");
    gtk_dialog_response(GTK_DIALOG(save.Dialog().GetHandle()), GTK_RESPONSE_ACCEPT);
  });
  ASSERT_EQ(save.ShowModal(), wxID_OK);
  EXPECT_EQ(save.Kind(), 13);
  EXPECT_EQ(save.Path(), (folder / "doc_kj.out").string());
  EXPECT_EQ(LoadFileDialogPlace(kSaveDialogUse).folder, folder.string());

  PurposeFileDialog open(nullptr, FilePurposeList::kOpen, doc::kModeKoreanToJapanese);
  open.Dialog().CallAfter([&] {
    ASSERT_TRUE(WaitFor([&] { return open.PurposeChoice() != nullptr; }));
    // The list's label reads as a label, with no raw "&" in it.
    std::vector<std::string> labels;
    std::function<void(GtkWidget*)> walk = [&](GtkWidget* widget) {
      if (GTK_IS_LABEL(widget)) labels.push_back(gtk_label_get_text(GTK_LABEL(widget)));
      if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c; c = c->next) walk(GTK_WIDGET(c->data));
        g_list_free(children);
      }
    };
    walk(gtk_file_chooser_get_extra_widget(GTK_FILE_CHOOSER(open.Dialog().GetHandle())));
    EXPECT_NE(std::find(labels.begin(), labels.end(), "用途:"), labels.end())
        << (labels.empty() ? "no label" : labels[0]);
    wxChoice& choice = *open.PurposeChoice();
    EXPECT_EQ(choice.GetString(0).utf8_string(), "拡張子で自動判別");
    choose(choice, 1);  // plain text, whatever the extension says
    auto* chooser = GTK_FILE_CHOOSER(open.Dialog().GetHandle());
    gtk_file_chooser_set_filename(chooser, (folder / "text.out").c_str());
    WaitFor([&] {
      gchar* name = gtk_file_chooser_get_filename(chooser);
      const bool chosen = name != nullptr;
      g_free(name);
      return chosen;
    });
    gtk_dialog_response(GTK_DIALOG(open.Dialog().GetHandle()), GTK_RESPONSE_ACCEPT);
  });
  ASSERT_EQ(open.ShowModal(), wxID_OK);
  EXPECT_EQ(open.Kind(), 5);
  EXPECT_EQ(open.Path(), (folder / "text.out").string());
  fs::remove_all(folder);
}

// The customisation dialog's bar list: the row under the pointer is found by the list's own hit
// test, and the arrow is moved to that row on the screen.
TEST(DragListCtrlTest, TheRowUnderThePointerPlacesTheArrowAndTakesTheMove) {
  struct Owner : DragListOwner {
    std::vector<int> moves;
    ScreenRect arrow;
    void OnAdd() override {}
    void OnRemove() override {}
    void MoveCurrent(int row) override { moves.push_back(row); }
    void ShowDropArrow() override {}
    void HideDropArrow() override {}
    void MoveDropArrow(const ScreenRect& r) override { arrow = r; }
  } owner;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "lists", wxDefaultPosition, wxSize(300, 300));
  auto* list = new DragListCtrl(frame, wxID_ANY, wxSize(280, 260));
  list->AppendColumn("button", wxLIST_FORMAT_LEFT, 200);
  for (const char* name : {"open", "save", "print", "find"}) list->InsertItem(list->GetItemCount(), name);
  list->SetOwner(&owner);
  list->SetReorderable(true);
  frame->Show();
  WaitFor([] { return false; }, 300);
  wxRect row2;
  ASSERT_TRUE(list->GetItemRect(2, row2, wxLIST_RECT_BOUNDS));
  list->Rules().BeginDrag();
  // Drops reach the window of the rows (below the header): points in its coordinates.
  wxWindow* rows = list;
  for (wxWindow* child : list->GetChildren())
    if (child->GetDropTarget()) rows = child;
  const wxPoint inRow2 =
      rows->ScreenToClient(list->ClientToScreen(row2.GetTopLeft() + wxPoint(5, row2.height / 2)));
  EXPECT_EQ(list->DragEnter(true, inRow2), wxDragMove);
  EXPECT_EQ(list->DragOver(true, inRow2), wxDragMove);
  EXPECT_EQ(owner.arrow.top, list->ClientToScreen(row2.GetTopLeft()).y);
  EXPECT_TRUE(list->DropOn(true));
  EXPECT_EQ(owner.moves, std::vector<int>{2});
  // Below the last row: nothing moves.
  EXPECT_EQ(list->DragOver(true, wxPoint(5, 230)), wxDragMove);
  list->DropOn(true);
  EXPECT_EQ(owner.moves.size(), 1u);
  list->Rules().EndDrag();
  EXPECT_EQ(list->DragOver(false, inRow2), wxDragNone) << "another format";
  frame->Destroy();
}

// The tool-bar customisation dialog's lists: a row dragged from the available list onto the bar
// list adds its button, and one dragged within the bar list moves there.
TEST(DragListCtrlTest, TheCustomisationDialogAddsAndMovesDraggedButtons) {
  ToolBarCustomDialog dialog(nullptr, BarSettings::Defaults());
  dialog.Show();
  WaitFor([] { return false; }, 300);
  auto& available = dynamic_cast<DragListCtrl&>(*dialog.AvailableList());
  auto& bar = dynamic_cast<DragListCtrl&>(*dialog.CurrentList());
  const std::vector<int> before = dialog.Model().Current();
  const int firstAvailable = dialog.Model().Available().at(0);
  dialog.SelectAvailable(0);
  available.Rules().BeginDrag();
  EXPECT_EQ(bar.DragEnter(true, wxPoint(5, 5)), wxDragMove);
  EXPECT_TRUE(bar.DropOn(true));
  available.Rules().EndDrag();
  ASSERT_EQ(dialog.Model().Current().size(), before.size() + 1);
  EXPECT_NE(std::find(dialog.Model().Current().begin(), dialog.Model().Current().end(), firstAvailable),
            dialog.Model().Current().end());

  // The bar's first button dragged onto its third row.
  const int first = dialog.Model().Current().at(0);
  dialog.SelectCurrent(0);
  wxRect row2;
  ASSERT_TRUE(bar.GetItemRect(2, row2, wxLIST_RECT_BOUNDS));
  wxWindow* rows = &bar;
  for (wxWindow* child : bar.GetChildren())
    if (child->GetDropTarget()) rows = child;
  const wxPoint inRow2 =
      rows->ScreenToClient(bar.ClientToScreen(row2.GetTopLeft() + wxPoint(5, row2.height / 2)));
  bar.Rules().BeginDrag();
  bar.DragEnter(true, inRow2);
  bar.DragOver(true, inRow2);
  EXPECT_TRUE(bar.DropOn(true));
  bar.Rules().EndDrag();
  EXPECT_EQ(dialog.Model().Current().at(2), first);
  dialog.Destroy();
}

}  // namespace
}  // namespace tav::app::wxui
