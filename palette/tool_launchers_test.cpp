#include "palette/tool_launchers.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "palette/palette_test_support.h"
#include "platform/process_launch.h"
#include "palette/settings_store.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/registry.h"

namespace gremmit {
namespace {

using testing::PaletteTest;

std::string Backslashed(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

class LauncherTest : public PaletteTest {
 protected:
  // A dictionary-tool window of this process that records what it is sent.
  plat::HWND OpenDictToolWindow() {
    return plat::CreateWindow(
        [this](plat::HWND hwnd, std::uint32_t message, plat::WPARAM wParam, plat::LPARAM lParam) {
          if (message == WM_DICTTOOLACTIVATE || message == WM_COMMAND) {
            received_.push_back({message, wParam});
            return plat::LRESULT{0};
          }
          return plat::DefWindowProc(hwnd, message, wParam, lParam);
        },
        toolClass_);
  }
  std::string toolClass_ = "ZelkTestWindow" + product_;
  std::vector<std::pair<std::uint32_t, plat::WPARAM>> received_;
};

TEST_F(LauncherTest, ProgramFoldersCountFromTheProgramsOwnFolder) {
  SetModulePathForTest("C:\\A\\B\\C\\D\\x.exe");
  EXPECT_EQ(GetProgramFolder(), "C:\\A\\B\\C\\D");
  EXPECT_EQ(GetFolderTwoUp(), "C:\\A\\B");
  EXPECT_EQ(GetFolderThreeUp(), "C:\\A");
  EXPECT_EQ(JoinPath(GetFolderThreeUp(), "Y", "p.exe"), "C:\\A\\Y\\p.exe");
}

// The defaults file the build ships finds the editor and the tools beside the palette, in a
// copy of the program folder of any name, for a user the editor never ran for.
TEST_F(LauncherTest, TheShippedDefaultsFindTheProgramsBesideThePaletteWhereverItIsCopied) {
  const std::string copy = root_ + "/my tools";
  std::filesystem::create_directories(copy);
  std::filesystem::copy_file(std::string(TAV_BIN_DIR) + "/DefaultSettings.ini", copy + "/DefaultSettings.ini");
  const std::string editor = MakeProgram("my tools/tavlin2");
  const std::string mail = MakeProgram("my tools/brastel");
  plat::RegistryRoot(plat::RegRoot::kCurrentUser)->DeleteValue("Software\\Pliv\\Tavlin V2", "FilePath");
  SetModulePathForTest(copy + "/gremmit");
  ResetDefaultSettingsForTest(copy + "/DefaultSettings.ini");
  ResetLaunchersForTest();
  EXPECT_EQ(plat::FindPath(ToNativePath(EditorKJLauncher().GetPath())), editor);
  EXPECT_EQ(plat::FindPath(ToNativePath(EditorJKLauncher().GetPath())), editor);
  EXPECT_EQ(plat::FindPath(ToNativePath(BrastelLauncher().GetPath())), mail);
  EXPECT_EQ(WendroltLauncher().GetPath(), "");  // not there: no button
}

// Routes in order: the palette's own registry value, a folder below the installation, a
// registry value naming a folder or a file beside the program.
TEST_F(LauncherTest, PathRoutes) {
  const std::string byValue = MakeProgram("elsewhere/wendrolt");
  const std::string byDirectory = MakeProgram("tools/wendrolt");
  MakeProgram("t/u.bin");
  MakeProgram("t/t.bin");
  plat::RegistryRoot(plat::RegRoot::kCurrentUser)
      ->SetValue(RegistryKey() + "\\FILE", "WendroltPath", plat::RegValue::String(byValue));
  plat::RegistryRoot(plat::RegRoot::kCurrentUser)
      ->SetValue(RegistryKey() + "\\Apps", "Ocr", plat::RegValue::String(Under("t/t.bin")));
  WriteDefaults(
      "[WENDROLT]\nProgName=wendrolt\nAppFileKey=WendroltPath\nDirectory=tools\n"
      "[BRASTEL]\nProgName=wendrolt\nAppFileKey=Missing\nDirectory=tools\n"
      "[OCR]\nProgName=u.bin\nAppPathHybeKey=HKCU\nAppPathRegKey=" + RegistryKey() +
      "\\Apps\nAppPathRegEntry=Ocr\n"
      "[ZELKDICT]\nProgName=nothing\nDirectory=tools\nAppPathHybeKey=HKXX\nAppPathRegKey=A\n");
  // The program's folder is <root>/inst/pal/bin, three levels up is <root>.
  EXPECT_EQ(WendroltLauncher().GetPath(), byValue);  // as read, not normalised
  EXPECT_EQ(BrastelLauncher().GetPath(), Backslashed(byDirectory));
  EXPECT_EQ(OcrLauncher().GetPath(), Backslashed(Under("t/u.bin")));
  EXPECT_EQ(DictLookupLauncher().GetPath(), "");
  EXPECT_TRUE(WendroltLauncher().Exists());
  EXPECT_FALSE(DictLookupLauncher().Exists());
  EXPECT_FALSE(DictLookupLauncher().Run());
}

TEST_F(LauncherTest, RecordFromTheToolsSection) {
  WriteDefaults("[ZELKTRAN]\nProgName=p\nWindowClass=W\nButtonName=ZKTRA\nBitmapName=TCH\n"
                "Description=ワンタッチ\nToggle=1\n[OCR]\nEnable=0\n");
  CToolLauncher& oneTouch = OneTouchLauncher();
  EXPECT_EQ(oneTouch.GetProgName(), "p");
  EXPECT_EQ(oneTouch.GetWindowClass(), "W");
  EXPECT_EQ(oneTouch.GetButtonName(), "ZKTRA");
  EXPECT_EQ(oneTouch.GetBitmapName(), "TCH");
  EXPECT_EQ(oneTouch.GetDescription(), "ワンタッチ");
  EXPECT_TRUE(oneTouch.IsToggle());
  EXPECT_TRUE(oneTouch.IsEnabled());
  EXPECT_FALSE(OcrLauncher().IsEnabled());
  EXPECT_FALSE(OcrLauncher().IsToggle());
  // The shared defaults are left on the last launcher's section.
  EXPECT_EQ(GetDefaultSettings().SetSection(""), "OCR");
}

// Whatever a captured text holds, it reaches the program as one argument.
TEST_F(LauncherTest, ArgumentVectors) {
  const std::string editor = MakeProgram("inst/pal/bin/tavlin2");
  const std::string dict = MakeProgram("inst/pal/bin/zelkdict");
  const std::string tran = MakeProgram("inst/pal/bin/zelktran");
  const std::string voice = MakeProgram("inst/pal/bin/zelkvoice");
  MakeProgram("inst/pal/bin/zelkword");
  WriteDefaults("[TAVLIN/KJ]\nProgName=tavlin2\nDirectory=inst\\pal\\bin\n"
                "[TAVLIN/JK]\nProgName=tavlin2\nDirectory=inst\\pal\\bin\n"
                "[ZELKWORD]\nProgName=zelkword\nDirectory=inst\\pal\\bin\nWindowClass=" +
                toolClass_ +
                "\n[ZELKDICT]\nProgName=zelkdict\nDirectory=inst\\pal\\bin\n"
                "[ZELKTRAN]\nProgName=zelktran\nDirectory=inst\\pal\\bin\n"
                "[ZELKVOICE]\nProgName=zelkvoice\nDirectory=inst\\pal\\bin\n");
  const plat::HWND tool = OpenDictToolWindow();
  ASSERT_NE(tool, 0u);
  const std::string handOver = "/X";
  const std::string hostile = "a; rm -rf ~ $(id) `id` \"q\" 'x' | y > z";
  const std::string empty;

  ASSERT_TRUE(EditorKJLauncher().Execute(0, &handOver));
  ASSERT_TRUE(EditorJKLauncher().Execute(0, nullptr));
  ASSERT_TRUE(DictLookupLauncher().Execute(0, &hostile));
  ASSERT_TRUE(DictLookupLauncher().Execute(0, &empty));
  ASSERT_TRUE(OneTouchLauncher().Execute(2, nullptr));
  ASSERT_TRUE(OneTouchLauncher().Execute(0, nullptr));
  ASSERT_TRUE(ReadAloudLauncher().Execute(0, &hostile));
  const std::vector<std::vector<std::string>> expected = {
      {editor, "/X", "/KJ"},
      {editor, "/JK"},
      {dict, hostile},
      {dict},
      {tran, "enable", "pointer"},
      {tran, "disable", "pointer"},
      {voice, "speech", hostile},
  };
  EXPECT_EQ(spawned_, expected);
  // The tool window was open: nothing started it, and the one-touch switch was told.
  EXPECT_EQ(received_, (std::vector<std::pair<std::uint32_t, plat::WPARAM>>{{WM_COMMAND, 1},
                                                                             {WM_COMMAND, 0}}));
  EXPECT_TRUE(DictToolLauncher().Run());
  EXPECT_EQ(received_.back(), (std::pair<std::uint32_t, plat::WPARAM>{WM_DICTTOOLACTIVATE, 0}));
  plat::DestroyWindow(tool);
}

// A dictionary tool stopped in its tracks (here a peer process owning the tool's window,
// stopped with SIGSTOP) is given up on: the palette goes on.
TEST_F(LauncherTest, AStoppedDictionaryToolDoesNotHangThePalette) {
  const std::string tran = MakeProgram("inst/pal/bin/zelktran");
  WriteDefaults("[ZELKWORD]\nProgName=zelkword\nWindowClass=" + toolClass_ +
                "\n[ZELKTRAN]\nProgName=zelktran\nDirectory=inst\\pal\\bin\n");
  auto tool = plat::LaunchProcess({TAV_PEER_TOOL, "own", toolClass_, "--quiet"});
  ASSERT_TRUE(tool);
  for (int i = 0; i < 2000 && plat::FindWindow(toolClass_) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_NE(plat::FindWindow(toolClass_), 0u);
  ASSERT_EQ(::kill(tool->pid(), SIGSTOP), 0);
  auto done = std::async(std::launch::async, [] {
    return DictToolLauncher().Run() && OneTouchLauncher().Execute(2, nullptr);
  });
  const bool returned = done.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  tool->Kill();  // ends it stopped or not: a send still waiting returns
  ASSERT_TRUE(tool->Wait(10000));
  ASSERT_TRUE(returned);
  EXPECT_TRUE(done.get());
  EXPECT_EQ(spawned_, (std::vector<std::vector<std::string>>{{tran, "enable", "pointer"}}));
}

TEST_F(LauncherTest, DictionaryToolStartedAndAwaitedOrGivenUp) {
  const std::string word = MakeProgram("inst/pal/bin/zelkword");
  const std::string dict = MakeProgram("inst/pal/bin/zelkdict");
  WriteDefaults("[ZELKWORD]\nProgName=zelkword\nDirectory=inst\\pal\\bin\nWindowClass=" +
                toolClass_ + "\n[ZELKDICT]\nProgName=zelkdict\nDirectory=inst\\pal\\bin\n");
  // The tool's window appears once it was started.
  plat::HWND tool = 0;
  SetSpawner([&](const std::vector<std::string>& argv) {
    spawned_.push_back(argv);
    if (argv[0] == word) tool = OpenDictToolWindow();
    return true;
  });
  EXPECT_NE(FindOrStartDictTool(), 0u);
  EXPECT_EQ(spawned_, (std::vector<std::vector<std::string>>{{word}}));
  plat::DestroyWindow(tool);

  // A tool that cannot be started: the look-up gives up at once and starts nothing.
  spawned_.clear();
  SetSpawner([&](const std::vector<std::string>& argv) {
    spawned_.push_back(argv);
    return false;
  });
  const std::string text = "word";
  EXPECT_FALSE(DictLookupLauncher().Execute(0, &text));
  EXPECT_EQ(spawned_, (std::vector<std::vector<std::string>>{{word}}));
}

TEST(NormalizePathTest, AbsoluteWithDotsResolved) {
  EXPECT_EQ(NormalizePath("\\a\\b\\..\\c\\.\\d"), "\\a\\c\\d");
  EXPECT_EQ(NormalizePath("/a/../../b"), "\\b");
  EXPECT_EQ(NormalizePath(""), "");
  const std::string tooLong = "\\" + std::string(300, 'x');
  EXPECT_EQ(NormalizePath(tooLong), tooLong);
  EXPECT_EQ(NormalizePath("rel").front(), '\\');
}

}  // namespace
}  // namespace gremmit
