// The editor's main window on a display of its own with the real engines: a Korean text of 500
// sentences opened and translated whole, a second start with "/X /JK", a translation request of
// the platform's peer tool, the notices to the window named by "FH", and a close during a run.
#include "editor/app/wx/main_frame.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/evtloop.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/init.h>

#include <gtk/gtk.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "editor/app/engine_binding.h"
#include <wx/listctrl.h>

#include "editor/app/wx/frame_bars.h"
#include "editor/app/wx/frame_test_support.h"
#include "editor/app/wx/keyboard_group_test_support.h"
#include "editor/app/wx/korean_corpus.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/named_mutex.h"
#include "platform/platform_test_env.h"
#include "platform/process_launch.h"
#include "platform/wx/clipboard.h"
#include "platform/wx/gui_loop.h"
#include "platform/wx/toolkit_test_environment.h"

namespace tav::app::wxui {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> g_boxes;
bool g_runningAtBox = false;
TranslationLoop* g_loop = nullptr;

class Toolkit : public plat::gui::testing::ToolkitEnvironment {
 public:
  Toolkit() : ToolkitEnvironment("editor_app_wx_tests") {}

 protected:
  void BeforeStart() override { ::setenv("TAVLIN_HOME", TAV_BIN_DIR, 1); }
  void Started() override {
    wxImage::AddHandler(new wxPNGHandler);
    pump_ = std::make_unique<plat::gui::GuiMessagePump>([](int) {});
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest& r) {
      g_boxes.push_back(r.text);
      g_runningAtBox = g_loop && g_loop->Running();
      return (r.type & 0xF) == plat::MB_YESNOCANCEL ? plat::IDNO : plat::DefaultButton(r.type);
    });
    ASSERT_TRUE(BindEngines(std::string(TAV_BIN_DIR) + "/"));
  }
  void Ending() override {
    UnbindEngines();
    pump_.reset();
  }

 private:
  std::unique_ptr<plat::gui::GuiMessagePump> pump_;
};
[[maybe_unused]] ::testing::Environment* const kFolders =
    ::testing::AddGlobalTestEnvironment(new plat::testing::PrivateFolders);
[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new Toolkit);

using win::wxui::Settle;
using win::wxui::WaitFor;
// What a wait for another program or a whole run allows, in milliseconds.
constexpr int kProgramWait = 10000;

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_boxes.clear();
    settings_.SetProgramFolder(std::string(TAV_BIN_DIR) + "/");
    folder_ = fs::temp_directory_path() / ("tavframe" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (frame_) Close();
    fs::remove_all(folder_);
  }
  MainFrame& Open(int mode) {
    frame_ = new MainFrame(settings_, mode);
    g_loop = &frame_->Loop();
    frame_->Show();
    Settle();
    return *frame_;
  }
  void Close() {
    CloseAndWait(frame_);
    frame_ = nullptr;
    g_loop = nullptr;
    Settle(50);
  }
  std::string KoreanFile(std::size_t count) {
    std::string text;
    for (const std::string& s : KoreanSentences(TAV_SOURCE_DIR, count)) text += s + "\r\n";
    const std::string path = (folder_ / "korean.txt").string();
    EXPECT_TRUE(plat::WriteFileAtomic(path, text));
    return path;
  }
  // Runs the message loop until the run has reached a sentence (one step a pass).
  static void RunUntil(MainFrame& frame, int sentence) {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (frame.IsTranslating() && frame.Loop().Current() < sentence &&
           std::chrono::steady_clock::now() < end)
      loop.Dispatch();
  }
  static void SaveScreen(const char* name) {
    wxScreenDC screen;
    const wxSize size = screen.GetSize();
    wxBitmap shot(size);
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    memory.SelectObject(wxNullBitmap);
    shot.SaveFile(name, wxBITMAP_TYPE_PNG);
  }
  std::string Text(int s, int kind) {
    const char* t = frame_->Editor().Store().GetText(s, kind, doc::kBySentence);
    return t ? t : "";
  }

  AppSettings settings_;
  MainFrame* frame_ = nullptr;
  fs::path folder_;
};

TEST_F(FrameTest, AKoreanTextOfFiveHundredSentencesIsTranslatedWhole) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  ASSERT_TRUE(frame.OpenFile(KoreanFile(500)));
  ASSERT_EQ(frame.Editor().Store().GetSentenceCount(), 500);
  frame.OnCommand(kCmdTranslateToEnd);
  EXPECT_TRUE(frame.IsTranslating());
  ASSERT_TRUE(WaitFor([&] { return !frame.IsTranslating(); }, 300000));
  // Every column holds what the engine gives for its sentence, with the loop's full-width
  // marks, and every sentence has its position map: the run's steps, taken many to a pass of
  // the message loop with the window laid out once a pass, lose and mix up none.
  int same = 0;
  auto& maps = frame.Editor().Store().GetPositionMap(1);
  for (int s = 1; s <= 500; ++s) {
    std::string expected =
        K2JEngine().Translate(0, TranslationLoop::ReplaceJamoI(Text(s, doc::kKindKorean)), 1).value_or("");
    TranslationLoop::FullWidthMarks(&expected, nullptr);
    EXPECT_EQ(Text(s, doc::kKindBack), expected) << "sentence " << s;
    same += Text(s, doc::kKindBack) == expected && !expected.empty();
    EXPECT_TRUE(maps.count(s)) << "sentence " << s;
  }
  EXPECT_EQ(same, 500);
  // The rows the window shows are those of the document as it is now: laying them out again
  // from the same top changes none.
  const std::vector<win::RowEntry> shown = frame.Editor().Pane().Rows();
  frame.Editor().RepaintAll(true);
  const auto& fresh = frame.Editor().Pane().Rows();
  ASSERT_EQ(shown.size(), fresh.size());
  for (std::size_t slot = 0; slot < shown.size(); ++slot) {
    EXPECT_EQ(shown[slot].sentence, fresh[slot].sentence) << "slot " << slot;
    EXPECT_EQ(shown[slot].line, fresh[slot].line) << "slot " << slot;
    EXPECT_EQ(shown[slot].end, fresh[slot].end) << "slot " << slot;
  }
  EXPECT_EQ(frame.GetStatusBar()->GetStatusText(0).utf8_string(),
            "1 文目から 500 文目まで翻訳しました。");
  // A picture of the translated columns, for a look.
  frame.Editor().JumpTo(1);
  Settle(500);
  SaveScreen("tavlin2_translated.png");
}

TEST_F(FrameTest, ASecondStartWithXAndJkMakesTheFirstTranslateTheClipboard) {
  auto probe = plat::NamedMutex::Create("START_TVL2_MTX", false);
  settings_.Switches().switchX = true;
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  {
    plat::gui::Clipboard clipboard;
    ASSERT_TRUE(clipboard.Open());
    clipboard.Empty();
    clipboard.SetText(plat::Utf8ToSjis("今日は天気が良いです。\r\n明日は雨が降ります。\r\n"), 932);
    clipboard.Close();
  }
  auto child = plat::LaunchProcess({TAV_TAVLIN2, "/X", "/JK"});
  ASSERT_TRUE(child);
  ASSERT_TRUE(WaitFor([&] { return child->HasEnded(); }, kProgramWait));
  EXPECT_EQ(child->ExitCode(), 0);
  ASSERT_TRUE(WaitFor([&] {
    return frame.TranslationMode() == doc::kModeJapaneseKoreanJapanese &&
           frame.Editor().Store().GetSentenceCount() >= 2 && !frame.IsTranslating() &&
           !Text(2, doc::kKindBack).empty();
  }, 60000));
  EXPECT_EQ(Text(1, doc::kKindJapanese), plat::Utf8ToSjis("今日は天気が良いです。"));
  EXPECT_FALSE(Text(1, doc::kKindKorean).empty());
  EXPECT_FALSE(frame.Modified());
}

// A second start with a file name ("open with" of a file manager, run in another folder) hands
// the file to the first, which opens it.
TEST_F(FrameTest, ASecondStartWithAFileNameMakesTheFirstOpenIt) {
  auto probe = plat::NamedMutex::Create("START_TVL2_MTX", false);
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  const std::string file = KoreanFile(3);
  auto child = plat::LaunchProcess({"/bin/sh", "-c", "cd \"$0\" && exec \"$1\" korean.txt",
                                    folder_.string(), TAV_TAVLIN2});
  ASSERT_TRUE(child);
  ASSERT_TRUE(WaitFor([&] { return child->HasEnded(); }, kProgramWait));
  EXPECT_EQ(child->ExitCode(), 0);
  ASSERT_TRUE(WaitFor([&] { return frame.DocumentPath() == file; }, kProgramWait)) << frame.DocumentPath();
  EXPECT_EQ(frame.Editor().Store().GetSentenceCount(), 3);
  EXPECT_EQ(frame.Recent().Paths()[0], file);
}

// Text the palette hands over with a character neither code page holds (an emoji) stays one
// sentence: the character is marked, not turned into a "?" that would end the sentence.
TEST_F(FrameTest, AnEmojiInHandedOverTextLeavesTheSentenceWhole) {
  settings_.Switches().switchX = true;
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  {
    plat::gui::Clipboard clipboard;
    ASSERT_TRUE(clipboard.Open());
    clipboard.Empty();
    clipboard.SetText("사과\xF0\x9F\x98\x80를 먹었다.", plat::kCpUtf8);
    clipboard.Close();
  }
  frame.OnTransRequest(false, 1);
  ASSERT_TRUE(WaitFor([&] {
    return !frame.IsTranslating() && !Text(1, doc::kKindBack).empty();
  }, 60000));
  EXPECT_EQ(frame.Editor().Store().GetSentenceCount(), 1);
  EXPECT_EQ(Text(1, doc::kKindKorean), plat::Utf8ToKs("사과□를 먹었다."));
  // One sentence of Japanese: no question mark, no sentence end before the last word.
  const std::string japanese = plat::SjisToUtf8(Text(1, doc::kKindBack));
  EXPECT_NE(japanese.find("を食べた"), std::string::npos) << japanese;
  EXPECT_EQ(japanese.find("？"), std::string::npos) << japanese;
  EXPECT_EQ(japanese.find_first_of("\r\n"), std::string::npos) << japanese;
}

TEST_F(FrameTest, ATranslationRequestOfThePeerToolIsAnsweredToItsWindow) {
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
  const std::string log = (folder_ / "peer.log").string();
  auto peer = plat::LaunchProcess({TAV_PEER, "own", "TavPeerRequester", "--log", log});
  ASSERT_TRUE(peer);
  plat::HWND peerWindow = 0;
  ASSERT_TRUE(WaitFor([&] { return (peerWindow = plat::FindWindow("TavPeerRequester")) != 0; }, kProgramWait));
  const std::string korean = plat::Utf8ToKs("안녕하세요.");
  auto hex = [](const std::string& s) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) out += {kHex[c >> 4], kHex[c & 15]};
    return out;
  };
  // A malformed request first (window 0), then a good one.
  for (const std::string& request : {"0^" + korean, std::to_string(peerWindow) + "^" + korean}) {
    const std::string command = std::string(TAV_PEER) + " copydata " +
                                std::to_string(frame.MainWindow()) + " 889 " + hex(request) +
                                " --hex >/dev/null";
    bool done = false;
    std::thread sender([&] {
      EXPECT_EQ(std::system(command.c_str()), 0);
      done = true;
    });
    EXPECT_TRUE(WaitFor([&] { return done; }, 60000));
    sender.join();
  }
  std::string logged;
  ASSERT_TRUE(WaitFor([&] {
    plat::ReadWholeFile(log, &logged);
    return logged.find("code=889") != std::string::npos;
  }, kProgramWait));
  EXPECT_EQ(logged.find("code=889"), logged.rfind("code=889")) << "one reply only";
  const std::string expected = K2JEngine().Translate(0, korean, 0).value_or("");
  ASSERT_FALSE(expected.empty());
  EXPECT_NE(logged.find("wparam=" + std::to_string(frame.MainWindow()) + " code=889"),
            std::string::npos);
  EXPECT_NE(logged.find("hex=" + hex(expected + std::string(1, '\0'))), std::string::npos) << logged;
  plat::PostMessage(peerWindow, plat::WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return peer->HasEnded(); }, kProgramWait));
}

TEST_F(FrameTest, TheWindowNamedByFhHearsOfTheViewAndItsEnd) {
  std::vector<std::tuple<std::uint32_t, plat::WPARAM, plat::LPARAM>> notices;
  const plat::HWND launcher = plat::CreateWindow([&](plat::HWND, std::uint32_t m, plat::WPARAM w,
                                                     plat::LPARAM l) {
    if (m == plat::WM_USER + 20 || m == plat::WM_USER + 21) notices.emplace_back(m, w, l);
    return plat::LRESULT{0};
  });
  settings_.Switches().switchFH = launcher;
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
  const plat::HWND view = frame.ViewWindow();
  ASSERT_TRUE(WaitFor([&] { return notices.size() == 1; }, kProgramWait));
  EXPECT_EQ(notices[0], std::make_tuple(plat::WM_USER + 20, plat::WPARAM{1},
                                        static_cast<plat::LPARAM>(view)));
  Close();
  ASSERT_TRUE(WaitFor([&] { return notices.size() == 2; }, kProgramWait));
  EXPECT_EQ(notices[1], std::make_tuple(plat::WM_USER + 21, plat::WPARAM{1}, plat::LPARAM{0}));
  plat::DestroyWindow(launcher);
}

// A close during a run stops the run after the sentence under way and keeps the window; a
// close after the run has ended closes it, asking to save first.
TEST_F(FrameTest, ClosingDuringARunStopsTheRunAndKeepsTheWindow) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  ASSERT_TRUE(frame.OpenFile(KoreanFile(300)));
  frame.SetPassBudget(std::chrono::milliseconds(0));
  frame.OnCommand(kCmdTranslateToEnd);
  RunUntil(frame, 5);
  ASSERT_TRUE(frame.IsTranslating());
  g_boxes.clear();
  bool destroyed = false;
  frame.Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == &frame) destroyed = true;
    e.Skip();
  });
  frame.Close();
  ASSERT_TRUE(WaitFor([&] { return !frame.IsTranslating(); }, kProgramWait));
  Settle(100);
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
  EXPECT_LT(frame.Loop().Current(), 300) << "the run stopped before its end";
  Close();
  ASSERT_EQ(g_boxes.size(), 1u);  // the save question (answered no)
  EXPECT_NE(g_boxes[0].find("変更を保存しますか"), std::string::npos);
}

// The tool bar, the status bar's progress display during a run, and the menu's pictures.
TEST_F(FrameTest, TheBarsShowARunsProgressAndTheMenuCarriesItsPictures) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  frame.SetSize(1000, 700);
  Settle(200);
  ASSERT_TRUE(frame.OpenFile(KoreanFile(300)));
  wxToolBar* bar = frame.GetToolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetToolsCount(), BarEntries(frame.ToolBarSettings()).size());
  const int translate = MainFrame::MenuIdOf(kCmdTranslateToEnd);
  const int stop = MainFrame::MenuIdOf(kCmdTranslateStop);
  EXPECT_TRUE(bar->GetToolEnabled(translate));
  EXPECT_FALSE(bar->GetToolEnabled(stop));
  int pictured = 0;
  for (int command : MenuBarCommands()) {
    const MenuNode* node = FindMenuItem(command);
    wxMenuItem* item = frame.GetMenuBar()->FindItem(MainFrame::MenuIdOf(command));
    if (!item) {  // the correspondence item is that of the mode
      EXPECT_EQ(command, kMenuCorrespondenceJkj);
      continue;
    }
    if (node->icon == Icon::kNone || node->kind == MenuNode::kRadio) continue;
    EXPECT_TRUE(item->GetBitmap().IsOk()) << command;
    ++pictured;
  }
  EXPECT_GE(pictured, 16);

  frame.SetPassBudget(std::chrono::milliseconds(0));
  frame.OnCommand(kCmdTranslateToEnd);
  RunUntil(frame, 150);
  ASSERT_TRUE(frame.IsTranslating());
  TextProgressCtrl* progress = frame.Progress();
  ASSERT_TRUE(progress->IsShown());
  EXPECT_EQ(progress->Range().Lower(), 1);
  EXPECT_EQ(progress->Range().Upper(), 300);
  EXPECT_GE(progress->Range().Pos(), 140);
  frame.UpdateMenus();
  EXPECT_FALSE(bar->GetToolEnabled(translate));
  EXPECT_TRUE(bar->GetToolEnabled(stop));
  // Let the window draw while the run goes on a sentence at a time.
  frame.Refresh();
  RunUntil(frame, 170);
  ASSERT_TRUE(frame.IsTranslating());
  // The part done shows the tile's blue, the rest the background.
  const wxSize size = progress->GetClientSize();
  wxBitmap drawn(size.x, size.y, 24);
  {
    wxMemoryDC memory(drawn);
    memory.SetBackground(*wxBLACK_BRUSH);
    memory.Clear();
    progress->PaintOn(memory);
  }
  const wxImage shot = drawn.ConvertToImage();
  const int doneX = size.x * (progress->Range().Pos() - 1) / 299 / 2, y = size.y / 2;
  EXPECT_GT(shot.GetBlue(doneX, y), shot.GetRed(doneX, y) + 60) << "tiles at " << doneX;
  EXPECT_GT(shot.GetRed(size.x - 4, y), 200) << "background at the right end";
  EXPECT_EQ(shot.GetBlue(0, y) + shot.GetBlue(size.x - 1, y), 0) << "the margin is left alone";
  SaveScreen("tavlin2_during_run.png");
  frame.SetPassBudget(std::chrono::milliseconds(100));
  ASSERT_TRUE(WaitFor([&] { return !frame.IsTranslating(); }, 120000));
  EXPECT_FALSE(progress->IsShown());
  EXPECT_EQ(progress->Range().Upper(), 1);
}

// Every command of the menu either has its handler or is greyed; a handler hooked later
// makes its item available and runs from the menu.
// The status bar's panes have no borders of their own: each is framed by a line of the shadow
// colour, drawn over the pane's edge.
TEST_F(FrameTest, EachStatusPaneIsFramedInTheShadowColour) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  wxStatusBar* bar = frame.GetStatusBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetFieldsCount(), 5);
  bar->Refresh();
  Settle();
  const wxImage shot = win::wxui::ScreenshotOf(bar);
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  const auto at = [&](int x, int y) {
    return wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bar->GetStatusStyle(i), wxSB_FLAT);
    wxRect r;
    ASSERT_TRUE(bar->GetFieldRect(i, r));
    const int midX = r.x + r.width / 2, midY = r.y + r.height / 2;
    EXPECT_EQ(at(r.x, midY), shadow);
    EXPECT_EQ(at(r.GetRight(), midY), shadow);
    EXPECT_EQ(at(midX, r.y), shadow);
    EXPECT_EQ(at(midX, r.GetBottom()), shadow);
    EXPECT_NE(at(r.GetRight() - 2, r.GetBottom() - 2), shadow) << "only the edge is drawn";
  }
}

TEST_F(FrameTest, EveryMenuCommandWorksOrIsGreyed) {
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
  frame.UpdateMenus();
  int greyed = 0;
  for (int command : MenuBarCommands()) {
    wxMenuItem* item = frame.GetMenuBar()->FindItem(MainFrame::MenuIdOf(command));
    if (!item) continue;
    if (item->IsEnabled()) {
      EXPECT_TRUE(frame.HasCommandHandler(command)) << command << " would do nothing";
    } else {
      ++greyed;
    }
  }
  EXPECT_GT(greyed, 0);
  // The correspondence item follows the mode.
  EXPECT_NE(frame.GetMenuBar()->FindItem(MainFrame::MenuIdOf(CorrespondenceCommandOfMode(0))),
            nullptr);
  int jumps = 0;
  frame.SetCommandHandler(kMenuEditJump, [&] { ++jumps; });
  EXPECT_TRUE(frame.GetMenuBar()->FindItem(MainFrame::MenuIdOf(kMenuEditJump))->IsEnabled());
  wxCommandEvent click(wxEVT_MENU, MainFrame::MenuIdOf(kMenuEditJump));
  frame.ProcessWindowEvent(click);
  EXPECT_EQ(jumps, 1);
}

// The customisation dialog's choice is applied to the bar, kept across a restart, and more
// buttons than the bar holds are refused with the limit.
TEST_F(FrameTest, TheToolBarCustomisationIsKeptAcrossARestart) {
  ASSERT_TRUE(BarSettings::Defaults().Save());
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  {
    ToolBarCustomDialog dialog(&frame, frame.ToolBarSettings());
    // 保存 (the second available row) before 開く (the second current row), then a separator.
    dialog.SelectCurrent(1);
    dialog.SelectAvailable(1);
    dialog.AddSelected();
    dialog.SelectCurrent(-1);
    dialog.SelectAvailable(0);
    dialog.AddSelected();
    EXPECT_EQ(dialog.CurrentList()->GetItemCount(), 11);
    g_boxes.clear();
    ASSERT_TRUE(dialog.Accept());
    EXPECT_TRUE(g_boxes.empty());
    frame.ApplyToolBarSettings(dialog.Chosen(), true);
    EXPECT_EQ(frame.GetToolBar()->GetToolsCount(), 11u);
    // Twenty-one rows: refused with the limit of the order list, the dialog stays.
    while (dialog.CurrentList()->GetItemCount() < 21) {
      dialog.SelectAvailable(0);
      dialog.AddSelected();
    }
    EXPECT_FALSE(dialog.Accept());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "ボタン数が多すぎます。20個以下にしてください");
  }
  Close();
  MainFrame& again = Open(doc::kModeKoreanToJapanese);
  wxToolBar* bar = again.GetToolBar();
  ASSERT_EQ(bar->GetToolsCount(), 11u);
  EXPECT_EQ(bar->GetToolByPos(0)->GetId(), MainFrame::MenuIdOf(kMenuFileNew));
  EXPECT_EQ(bar->GetToolByPos(1)->GetId(), MainFrame::MenuIdOf(kMenuFileSave));
  EXPECT_EQ(bar->GetToolByPos(2)->GetId(), MainFrame::MenuIdOf(kMenuFileOpen));
  EXPECT_TRUE(bar->GetToolByPos(10)->IsSeparator());
  Close();
  ASSERT_TRUE(BarSettings::Defaults().Save());
}

// Started with "C", a finished run puts the Korean text on the clipboard and the program
// closes without asking to save.
TEST_F(FrameTest, WithCARunHandsTheKoreanTextBackAndCloses) {
  settings_.Switches().switchC = true;
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  const std::vector<std::string> korean = KoreanSentences(TAV_SOURCE_DIR, 3);
  ASSERT_TRUE(frame.OpenFile(KoreanFile(3)));
  bool destroyed = false;
  frame.Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == &frame) destroyed = true;
    e.Skip();
  });
  g_boxes.clear();
  frame.OnCommand(kCmdTranslateToEnd);
  ASSERT_TRUE(WaitFor([&] { return destroyed; }, 60000));
  frame_ = nullptr;
  g_loop = nullptr;
  EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
  // Every sentence, in order, readable as Hangul by another program.
  plat::gui::Clipboard reader;
  ASSERT_TRUE(reader.Open());
  const std::string got = reader.GetText(plat::kCpUtf8).value_or("");
  reader.Close();
  std::size_t at = 0;
  for (const std::string& s : korean) {
    const std::size_t found = got.find(plat::KsToUtf8(s), at);
    ASSERT_NE(found, std::string::npos) << plat::KsToUtf8(s) << " in " << got;
    at = found + 1;
  }
}

// Opened files are listed first in the file menu; an entry opens its file again, and one whose
// file is gone leaves the list. With "BROWSER" the next document opened hides the window.
TEST_F(FrameTest, RecentFilesReopenAndBrowserHidesOnTheNextDocument) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  const std::string first = KoreanFile(2);
  const std::string second = (folder_ / "second.txt").string();
  fs::copy_file(first, second);
  ASSERT_TRUE(frame.OpenFile(first));
  ASSERT_TRUE(frame.OpenFile(second));
  ASSERT_GE(frame.Recent().Paths().size(), 2u);
  EXPECT_EQ(frame.Recent().Paths()[0], second);
  EXPECT_EQ(frame.Recent().Paths()[1], first);
  wxMenuItem* item = frame.GetMenuBar()->FindItem(frame.GetMenuBar()->FindMenuItem(
      wxString::FromUTF8("ファイル(&F)"), wxString::FromUTF8("2 " + RecentFiles::Abbreviate(first, 30))));
  ASSERT_NE(item, nullptr) << "listed in the file menu";
  frame.UpdateMenus();
  EXPECT_TRUE(item->IsEnabled()) << "an entry can be chosen";
  EXPECT_TRUE(frame.CommandStateOf(RecentFiles::kFirstCommand + 1).enabled);

  // Chosen in the menu, the entry opens its file.
  wxCommandEvent chosen(wxEVT_MENU, item->GetId());
  frame.ProcessWindowEvent(chosen);
  EXPECT_EQ(frame.DocumentPath(), first);
  EXPECT_EQ(frame.Recent().Paths()[0], first);

  fs::remove(second);
  g_boxes.clear();
  frame.OnCommand(RecentFiles::kFirstCommand + 1);
  EXPECT_EQ(std::count(frame.Recent().Paths().begin(), frame.Recent().Paths().end(), second), 0);
  EXPECT_FALSE(g_boxes.empty()) << "the open says the file is missing";

  EXPECT_TRUE(frame.IsShown());
  frame.HideOnNextDocument();
  ASSERT_TRUE(frame.OpenFile(first));
  EXPECT_FALSE(frame.IsShown());
  frame.Show();
  ASSERT_TRUE(frame.OpenFile(first));
  EXPECT_TRUE(frame.IsShown()) << "once only";
}

// A file read only in part replaces the document and keeps the old file's name no longer (a save
// would overwrite it with another text); it takes its own, marked as a part in the title, and a
// save over it warns first (see the view commands' tests).
TEST_F(FrameTest, AFileReadInPartIsTheDocumentOfAPartOfThatFile) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  const std::string first = KoreanFile(2);
  ASSERT_TRUE(frame.OpenFile(first));
  ASSERT_EQ(frame.DocumentPath(), first);
  const std::string refused = (folder_ / "nul.txt").string();
  ASSERT_TRUE(plat::WriteFileAtomic(refused, std::string("a\0b", 3)));
  EXPECT_FALSE(frame.OpenFile(refused));
  EXPECT_EQ(frame.DocumentPath(), first) << "a refused file leaves the document as it was";
  const std::string part = (folder_ / "short.out").string();
  ASSERT_TRUE(plat::WriteFileAtomic(part, "++/M\na\nb\n++/M\nc\n"));
  EXPECT_FALSE(frame.OpenFile(part));
  EXPECT_EQ(frame.DocumentPath(), part);
  EXPECT_EQ(frame.GetTitle().utf8_string(), "short.out（一部） - Tavlin");
}

// Whether the frame's function hints, as a window manager reads them, offer minimizing.
bool MinimizeOffered(wxTopLevelWindow& frame) {
  GdkWindow* window = gtk_widget_get_window(frame.GetHandle());
  if (window == nullptr) return false;
  const GdkAtom hints = gdk_atom_intern_static_string("_MOTIF_WM_HINTS");
  GdkAtom type;
  gint format = 0, length = 0;
  guchar* data = nullptr;
  if (!gdk_property_get(window, hints, hints, 0, 5, FALSE, &type, &format, &length, &data))
    return true;  // no hints: everything is offered
  // flags, functions, decorations, input mode, status; bit 0 of the flags: functions given.
  const auto* fields = reinterpret_cast<const unsigned long*>(data);
  constexpr unsigned long kFunctionsGiven = 1, kAll = 1, kMinimize = 1 << 3;
  bool offered = true;
  if (length >= static_cast<gint>(2 * sizeof(long)) && (fields[0] & kFunctionsGiven))
    offered = (fields[1] & kAll) ? !(fields[1] & kMinimize) : (fields[1] & kMinimize) != 0;
  g_free(data);
  return offered;
}

// During a run the window cannot be minimized; afterwards it can again.
TEST_F(FrameTest, TheWindowCannotBeMinimizedDuringARun) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  ASSERT_TRUE(frame.OpenFile(KoreanFile(300)));
  EXPECT_TRUE(MinimizeOffered(frame));
  frame.SetPassBudget(std::chrono::milliseconds(0));
  frame.OnCommand(kCmdTranslateToEnd);
  RunUntil(frame, 3);
  ASSERT_TRUE(frame.IsTranslating());
  EXPECT_FALSE(MinimizeOffered(frame));
  frame.OnCommand(kMenuTranslateStop);
  ASSERT_TRUE(WaitFor([&] { return !frame.IsTranslating(); }, kProgramWait));
  EXPECT_TRUE(MinimizeOffered(frame));
  frame.Editor().Store().ClearModified();
}

// The user-dictionary program started from the editor closes with the editor.
TEST_F(FrameTest, TheUserDictionaryProgramClosesWithTheEditor) {
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese);
  const auto sorabyWindow = [] { return plat::FindWindow({}, "Tavlinユーザー辞書登録"); };
  ASSERT_EQ(sorabyWindow(), 0) << "another Soraby is open";
  frame.OnCommand(kCmdUserDictionary);
  ASSERT_TRUE(WaitFor([&] { return sorabyWindow() != 0; }, kProgramWait));
  const pid_t soraby = plat::GetWindowProcessId(sorabyWindow());
  Close();
  EXPECT_TRUE(WaitFor([&] { return sorabyWindow() == 0; }, 5000));
  if (sorabyWindow() != 0) ::kill(soraby, SIGTERM);
}

// The editor's panes take the desktop's colours and follow a change of its theme: under a dark
// theme the text area is dark and its text light.
TEST_F(FrameTest, ThePanesFollowTheDesktopsColoursToADarkTheme) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  frame.SetSize(800, 500);
  const auto system = [](wxSystemColour index) {
    const wxColour c = wxSystemSettings::GetColour(index);
    return win::Colour(c.Red()) | win::Colour(c.Green()) << 8 | win::Colour(c.Blue()) << 16;
  };
  const auto window = [&] { return system(wxSYS_COLOUR_WINDOW); };
  const auto dark = [](win::Colour c) { return (c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF) < 3 * 128; };
  // A pixel of the text column below the last row, which shows the window colour, read from
  // the window itself.
  const auto painted = [&] {
    frame.Canvas().Refresh();
    Settle(200);
    const wxSize size = frame.Canvas().GetClientSize();
    GdkPixbuf* pixel = gdk_pixbuf_get_from_window(frame.Canvas().GTKGetDrawingWindow(),
                                                  size.x * 2 / 3, size.y - 20, 1, 1);
    if (pixel == nullptr) return win::Colour(0x1000000);
    const guchar* rgb = gdk_pixbuf_get_pixels(pixel);
    const win::Colour c = win::Colour(rgb[0]) | win::Colour(rgb[1]) << 8 | win::Colour(rgb[2]) << 16;
    g_object_unref(pixel);
    return c;
  };
  ASSERT_FALSE(dark(window()));
  EXPECT_EQ(frame.Editor().Colours().Background(0), window());
  EXPECT_EQ(painted(), window());
  GtkSettings* gtk = gtk_settings_get_default();
  gchar* theme = nullptr;
  g_object_get(gtk, "gtk-theme-name", &theme, nullptr);
  const std::string original = theme ? theme : "Adwaita";
  g_free(theme);
  // The theme's dark variant; the toolkit tells its windows when the theme's name changes.
  g_object_set(gtk, "gtk-application-prefer-dark-theme", TRUE, nullptr);
  g_object_set(gtk, "gtk-theme-name", "HighContrast", nullptr);
  g_object_set(gtk, "gtk-theme-name", original.c_str(), nullptr);
  Settle(100);
  EXPECT_TRUE(dark(window()));
  EXPECT_EQ(frame.Editor().Colours().Background(0), window());
  EXPECT_EQ(frame.Editor().Colours().Text(1), system(wxSYS_COLOUR_WINDOWTEXT));
  EXPECT_FALSE(dark(frame.Editor().Colours().Text(1)));
  EXPECT_EQ(painted(), window());
  g_object_set(gtk, "gtk-application-prefer-dark-theme", FALSE, nullptr);
  g_object_set(gtk, "gtk-theme-name", "HighContrast", nullptr);
  g_object_set(gtk, "gtk-theme-name", original.c_str(), nullptr);
  Settle(100);
  EXPECT_FALSE(dark(frame.Editor().Colours().Background(0)));
}

// The "ｶﾅ" pane shows while the keyboard's Kana lock is on: on a Japanese keymap with the
// Kana lock key, while the kana group is locked.
TEST_F(FrameTest, TheKanaPaneShowsWhileTheKanaLockIsOn) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese);
  const auto kanaPane = [&] { return frame.GetStatusBar()->GetStatusText(1).utf8_string(); };
  // The display's keymap goes back to the usual one however the test ends.
  struct UsualKeymap {
    ~UsualKeymap() {
      LockKeyboardGroup(0);
      EXPECT_EQ(std::system("setxkbmap -layout us -option"), 0);
    }
  } usual;
  ASSERT_EQ(std::system("setxkbmap -layout jp,jp -variant ,kana -option japan:kana_lock"), 0);
  LockKeyboardGroup(0);
  Settle(400);
  EXPECT_EQ(kanaPane(), "");
  LockKeyboardGroup(1);
  EXPECT_TRUE(WaitFor([&] { return kanaPane() == "ｶﾅ"; }, 2000)) << kanaPane();
  LockKeyboardGroup(0);
  EXPECT_TRUE(WaitFor([&] { return kanaPane().empty(); }, 2000)) << kanaPane();
}

// Without a display the program says so in one line and fails.
TEST(ProgramTest, WithoutADisplayTheEditorSaysSoInOneLineAndFails) {
  const std::string err = (fs::temp_directory_path() / ("tavnodisplay" + std::to_string(::getpid()))).string();
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + TAV_TAVLIN2 +
                              " 2>" + err;
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::string message;
  ASSERT_TRUE(plat::ReadWholeFile(err, &message));
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_NE(message.find("display"), std::string::npos);
  fs::remove(err);
}

}  // namespace
}  // namespace tav::app::wxui

wxIMPLEMENT_APP_NO_MAIN(wxApp);
