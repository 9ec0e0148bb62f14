// Starting the companion programs: their argument vectors, the running marks that clear when
// a program ends (by its notice or by its exit), and a program that is not installed. The
// keyboard language that follows the caret's side.
#include "editor/app/companion_programs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "editor/app/keyboard_language.h"
#include "editor/document/recording_host_test_support.h"
#include "platform/keyboard_layout.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace tav::app {
namespace {

namespace fs = std::filesystem;

constexpr contract::Direction kKj = contract::Direction::kKoreanToJapanese;
constexpr contract::Direction kJk = contract::Direction::kJapaneseToKorean;

TEST(CompanionProgramsTest, ArgumentsCarryTheDirectionAndTheEncodedWord) {
  EXPECT_EQ(EncodeWordArgument(plat::Utf8ToKs("안")), "190200");
  EXPECT_EQ(UserDictionaryCommand("/p/", kKj, plat::Utf8ToKs("안")),
            (std::vector<std::string>{"/p/soraby", "/KJ", "/ME", "/190200"}));
  EXPECT_EQ(UserDictionaryCommand("/p/", kJk, ""),
            (std::vector<std::string>{"/p/soraby", "/JK", "/ME"}));
  EXPECT_EQ(FileTranslatorCommand("/p/", kJk),
            (std::vector<std::string>{"/p/wendrolt", "/JK", "/ME"}));
}

// A stand-in program in `folder` that writes its arguments, one a line, to `folder`/`args` and
// waits for the file `folder`/stop to end.
void WriteStandIn(const fs::path& folder, const std::string& program, const std::string& args) {
  ASSERT_TRUE(plat::WriteFileAtomic((folder / program).string(),
                                    "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + (folder / args).string() +
                                        "\nwhile [ ! -e " + (folder / "stop").string() +
                                        " ]; do sleep 0.02; done\n"));
  fs::permissions(folder / program, fs::perms::owner_all);
}

TEST(CompanionProgramsTest, TheRunningMarkClearsWhenTheProgramEndsAndAMissingOneIsReported) {
  const fs::path folder = fs::temp_directory_path() / ("tavcomp" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string args = (folder / "args").string();
  WriteStandIn(folder, "soraby", "args");
  constexpr std::uint32_t kExit = plat::WM_USER + 300;
  doc::RecordingHost host;
  CompanionPrograms* programs = nullptr;
  const plat::HWND window = plat::CreateWindow([&](plat::HWND, std::uint32_t m, plat::WPARAM w,
                                                   plat::LPARAM) {
    if (m == kExit) programs->ProcessEnded(static_cast<pid_t>(w));
    return plat::LRESULT{0};
  });
  CompanionPrograms companions(folder.string() + "/", window, kExit, host);
  programs = &companions;

  ASSERT_TRUE(companions.StartUserDictionary(kKj, "a b;$(x)"));
  EXPECT_TRUE(companions.UserDictionaryRunning());
  EXPECT_FALSE(companions.StartUserDictionary(kKj, ""));  // one at a time
  ASSERT_TRUE(plat::WriteFileAtomic((folder / "stop").string(), ""));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (companions.UserDictionaryRunning() && std::chrono::steady_clock::now() < deadline) {
    plat::WaitMessage(50);
    plat::PumpMessages();
  }
  EXPECT_FALSE(companions.UserDictionaryRunning());
  std::string written;
  ASSERT_TRUE(plat::ReadWholeFile(args, &written));
  // The word is one argument whatever it holds: no shell reads it.
  EXPECT_EQ(written, "/KJ\n/ME\n/" + EncodeWordArgument("a b;$(x)") + "\n");

  EXPECT_FALSE(companions.FileTranslatorInstalled());
  EXPECT_FALSE(companions.StartFileTranslator(kJk));
  EXPECT_FALSE(companions.FileTranslatorRunning());
  EXPECT_TRUE(host.SawBox("wendrolt を起動できませんでした。"));
  plat::DestroyWindow(window);
  fs::remove_all(folder);
}

// The programs' windows are found by their titles, in this process or another: an open
// file-translation window keeps a second program from starting, and when the editor ends the
// window of each program it started is closed, and only those.
TEST(CompanionProgramsTest, WindowsAreFoundByTitleBeforeAStartAndClosedAtTheEnd) {
  const fs::path folder = fs::temp_directory_path() / ("tavcompw" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The stand-ins end and their folder goes however the test ends.
  struct StopStandIns {
    fs::path folder;
    ~StopStandIns() {
      plat::WriteFileAtomic((folder / "stop").string(), "");
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      fs::remove_all(folder);
    }
  } stop{folder};
  WriteStandIn(folder, "soraby", "soraby.args");
  WriteStandIn(folder, "wendrolt", "wendrolt.args");
  std::vector<std::string> closed;
  const auto titled = [&](const char* title) {
    return plat::CreateWindow(
        [&closed, title](plat::HWND, std::uint32_t m, plat::WPARAM, plat::LPARAM) {
          if (m == plat::WM_CLOSE) closed.push_back(title);
          return plat::LRESULT{0};
        },
        {}, title);
  };
  doc::RecordingHost host;
  CompanionPrograms companions(folder.string() + "/", 0, plat::WM_USER + 300, host);

  plat::HWND fileWindow = titled("翻訳するファイルを選択してください");
  const plat::HWND dictionaryWindow = titled("Tavlinユーザー辞書登録");
  EXPECT_FALSE(companions.StartFileTranslator(kKj));
  EXPECT_FALSE(companions.FileTranslatorRunning());
  // Nothing was started, so nothing is closed, though both windows are open.
  companions.CloseStartedPrograms();
  EXPECT_TRUE(closed.empty());

  plat::DestroyWindow(fileWindow);
  ASSERT_TRUE(companions.StartFileTranslator(kKj));
  ASSERT_TRUE(companions.StartUserDictionary(kJk, ""));
  fileWindow = titled("翻訳するファイルを選択してください");
  companions.CloseStartedPrograms();
  EXPECT_EQ(closed, (std::vector<std::string>{"翻訳するファイルを選択してください", "Tavlinユーザー辞書登録"}));
  EXPECT_TRUE(companions.FileTranslatorRunning());
  EXPECT_TRUE(companions.UserDictionaryRunning());

  plat::DestroyWindow(fileWindow);
  plat::DestroyWindow(dictionaryWindow);
}

// The view's request reaches the window layer through the view's own procedure, as any
// message it does not handle: the keyboard types Japanese on either Japanese side and Korean in
// the Korean text, switched every time the caret's side is looked at.
TEST(KeyboardLanguageTest, TheKeyboardFollowsTheCaretsSideEveryTime) {
  std::vector<std::uint16_t> switched;
  const plat::KeyboardLayoutHook previous =
      plat::SetKeyboardLayoutHook([&](std::uint16_t lang) { switched.push_back(lang); });
  const plat::HWND view = plat::CreateWindow(
      [](plat::HWND h, std::uint32_t m, plat::WPARAM w, plat::LPARAM l) {
        return plat::DefWindowProc(h, m, w, l);
      });
  plat::SetImeConversionMode(plat::IME_CMODE_ALPHANUMERIC);
  KeyboardLanguage keyboard;
  EXPECT_EQ(keyboard.LastSide(), -1);
  keyboard.Sync(0, view);
  EXPECT_EQ(plat::GetImeConversionMode(), plat::IME_CMODE_ALPHANUMERIC);
  for (int side : {1, 1, 12, 0, 1}) keyboard.Sync(side, view);
  EXPECT_EQ(switched, (std::vector<std::uint16_t>{0x411, 0x412, 0x412, 0x411, 0x411, 0x412}));
  EXPECT_EQ(plat::GetKeyboardLayout(), plat::kLangKorean);
  EXPECT_EQ(plat::GetImeConversionMode(), plat::IME_CMODE_NATIVE);
  EXPECT_EQ(keyboard.LastSide(), 1);
  plat::DestroyWindow(view);
  plat::SetKeyboardLayoutHook(previous);
}

}  // namespace
}  // namespace tav::app
