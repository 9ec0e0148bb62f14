// The start before the window: one editor at a time and the hand-over of a second start, the
// start-up mutex, and what a first start asks of itself.
#include "editor/app/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>

#include "editor/app/app_settings.h"
#include "platform/messages.h"

namespace tav::app {
namespace {

// A window of the editor's class that records what reaches it.
class RunningEditor {
 public:
  // A plain aggregate, so that the expected messages can be written as brace lists and compared
  // field by field.
  struct Message {
    std::uint32_t message;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
    std::string text;  // a WM_COPYDATA's code and text
  };
  RunningEditor() {
    // The window procedure captures `this`, so the object must stay where it is until its
    // destructor has destroyed the window.
    hwnd_ = plat::CreateWindow(
        [this](plat::HWND h, std::uint32_t m, plat::WPARAM w, plat::LPARAM l) -> plat::LRESULT {
          std::string text;
          if (m == plat::WM_COPYDATA) {
            const auto* copy = reinterpret_cast<const plat::COPYDATASTRUCT*>(l);
            // The text is built from cbData rather than up to the first null, so the terminating
            // null that was sent stays in it. The expected texts therefore end in an explicit null
            // character.
            text = std::to_string(copy->dwData) + " " +
                   std::string(static_cast<const char*>(copy->lpData), copy->cbData);
          }
          // WM_DESTROY comes from the destructor and is no request. The lParam of WM_COPYDATA is a
          // pointer that differs from run to run, so 0 is recorded in its place.
          if (m != plat::WM_DESTROY) received.push_back({m, w, m == plat::WM_COPYDATA ? 0 : l, text});
          return plat::DefWindowProc(h, m, w, l);
        },
        contract::kEditorWindowClass);
  }
  ~RunningEditor() { plat::DestroyWindow(hwnd_); }
  plat::HWND Window() const { return hwnd_; }
  std::vector<Message> received;

 private:
  plat::HWND hwnd_ = 0;
};

// Two handles in one process are enough for this test, because the probe is about whether the
// mutex exists, not about which thread owns it.
TEST(StartUpTest, OnlyTheFirstStartHoldsTheProbeAndALaterOneFindsIt) {
  std::unique_ptr<plat::NamedMutex> first;
  ASSERT_FALSE(AnotherEditorRuns(&first));
  ASSERT_NE(first, nullptr);
  std::unique_ptr<plat::NamedMutex> second;
  EXPECT_TRUE(AnotherEditorRuns(&second));
  // The start that found another editor must keep no handle; otherwise the mutex would live on
  // after first.reset() and the last check would fail.
  EXPECT_EQ(second, nullptr);
  // The first editor's end lets the next start be the first again.
  first.reset();
  EXPECT_FALSE(AnotherEditorRuns(&second));
  EXPECT_NE(second, nullptr);
}

// What a second start sends decides what the running editor does: its file is opened, and a
// direction or "X" is a translation request, otherwise the window only comes forward.
TEST(StartUpTest, ASecondStartHandsItsRequestToTheRunningEditor) {
  const std::string folder = ::testing::TempDir() + "tavhandover";
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/ko.txt";
  std::ofstream(file) << "x";
  // The request is the file kind, "^" and the path. The kind is 0 for a bare file name and 5 after
  // /FILE_TEXT.
  const std::string opened = std::to_string(contract::OPEN_FILE_REQUEST) + " 0^" + file + std::string(1, '\0');
  const std::string openedAsText = std::to_string(contract::OPEN_FILE_REQUEST) + " 5^" + file + std::string(1, '\0');
  using M = RunningEditor::Message;
  // Bringing the window forward reaches it as this message, so it stands for the case where no
  // translation was asked for.
  const M raise{plat::WM_RAISEREQUEST, 0, 0, ""};
  // The direction is 2 for /JK, 1 for /KJ and -1 when "X" comes without one; the first value is 1
  // only when "MC" was given.
  auto request = [](plat::WPARAM mc, plat::LPARAM direction) {
    return M{contract::WM_TRANSREQUEST, mc, direction, ""};
  };
  const struct {
    std::vector<std::string> args;
    std::vector<M> expected;
  } cases[] = {
      {{}, {raise}},
      {{"/MC"}, {raise}},
      {{file}, {{plat::WM_COPYDATA, 0, 0, opened}, raise}},
      {{"/FILE_TEXT", file, "/JK"}, {{plat::WM_COPYDATA, 0, 0, openedAsText}, request(0, 2)}},
      {{"/X"}, {request(0, -1)}},
      {{"/KJ"}, {request(0, 1)}},
      {{"/x", "/mc", "/jk"}, {request(1, 2)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // A new window for each case starts with an empty record, so messages of one case cannot count
    // for the next.
    RunningEditor editor;
    HandOverToRunningEditor(ParseCommandLine(c.args), editor.Window());
    // The translation request is posted, so it reaches the window procedure only when the queue is
    // pumped.
    plat::PumpMessages();
    // The sizes must match before the loop, which indexes both lists by the expected length.
    ASSERT_EQ(editor.received.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const M& got = editor.received[i];
      const M& want = c.expected[i];
      EXPECT_EQ(std::tie(got.message, got.wParam, got.lParam, got.text),
                std::tie(want.message, want.wParam, want.lParam, want.text))
          << i;
    }
  }
}

TEST(StartUpTest, TheStartUpMutexIsWaitedForWhileAnotherStartHoldsIt) {
  // `held` signals both ways: the thread sets it once it owns the mutex, and the test clears it to
  // let the thread end.
  std::atomic<bool> held{false}, released{false};
  std::thread other([&] {
    auto mutex = plat::NamedMutex::Create(kStartMutex, true);
    held = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Set before Release, so a start that got the mutex properly is sure to see it as true; false
    // would mean that it did not wait.
    released = true;
    mutex->Release();
    // The handle stays open while the start below waits and takes it.
    while (held) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Steps of 10 ms against a hold of about 150 ms make several waits time out first, which
  // exercises the retry.
  auto mine = TakeStartMutex(10);
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(released);
  EXPECT_TRUE(mine->Release());
  // Must come before join, since the other thread loops until this is false.
  held = false;
  other.join();
  // Nobody holds it: taken at once.
  auto again = TakeStartMutex(10);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->Release());
}

// The two results are independent: "K" changes the status alone, and "X" or a direction changes
// the request alone. "MC" by itself asks for nothing.
TEST(StartUpTest, TheFirstStartsOwnRequestAndItsFailureStatusFollowTheSwitches) {
  const struct {
    std::vector<std::string> args;
    bool requests;
    int failedStatus;
  } cases[] = {
      {{}, false, 1},
      {{"/MC", "/C"}, false, 1},
      {{"/X"}, true, 1},
      {{"/KJ"}, true, 1},
      {{"/JK", "/K"}, true, kFailedStartExitCode},
      {{"/K"}, false, kFailedStartExitCode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(RequestsTranslationAtStart(line), c.requests);
    EXPECT_EQ(FailedStartStatus(line), c.failedStatus);
  }
}

TEST(StartUpTest, TheWindowOpensInTheStoredSizeAndAnEmptyOneIsIgnored) {
  ASSERT_TRUE(AppSettings::DeleteUserValue("CORDINATE", "MAINWNDPLACE"));
  const auto fresh = StartWindowSize(1600, 1000);
  ASSERT_TRUE(fresh.has_value());
  // With no stored placement the size follows the desktop: 1600 by 1000 gives edges at 800 and
  // 500, less 50 each, so 750 by 450.
  EXPECT_EQ(std::tie(fresh->width, fresh->height), std::make_tuple(800 - 50, 500 - 50));
  // The last four numbers are left, top, right and bottom: 650 - 10 is 640 wide and 520 - 20 is
  // 500 high.
  ASSERT_TRUE(AppSettings::WriteUserString("CORDINATE", "MAINWNDPLACE", "0,1,0,0,0,0,10,20,650,520"));
  const auto stored = StartWindowSize(1600, 1000);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(std::tie(stored->width, stored->height), std::make_tuple(640, 500));
  // Left and right are both 300, so the width is 0 and no size is returned, although the height is
  // 500.
  ASSERT_TRUE(AppSettings::WriteUserString("CORDINATE", "MAINWNDPLACE", "0,1,0,0,0,0,300,20,300,520"));
  EXPECT_FALSE(StartWindowSize(1600, 1000).has_value());
  AppSettings::DeleteUserValue("CORDINATE", "MAINWNDPLACE");
}

TEST(StartUpTest, EitherKindOfDisplayWillDo) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Copied before the first change, because setenv and unsetenv may invalidate what getenv
  // returned. Afterwards the old pointers are tested for null but not read, which tells a variable
  // that was unset from one that was empty.
  const std::string keptDisplay = display ? display : "", keptWayland = wayland ? wayland : "";
  const struct {
    const char* display;
    const char* wayland;
    bool available;
  } cases[] = {{nullptr, nullptr, false}, {":9", nullptr, true}, {nullptr, "wayland-0", true}};
  for (const auto& c : cases) {
    // Each case sets or removes both variables, so the result does not depend on the session that
    // runs the test or on the case before.
    c.display ? ::setenv("DISPLAY", c.display, 1) : ::unsetenv("DISPLAY");
    c.wayland ? ::setenv("WAYLAND_DISPLAY", c.wayland, 1) : ::unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(DisplayAvailable(), c.available) << (c.display ? c.display : "") << (c.wayland ? c.wayland : "");
  }
  display ? ::setenv("DISPLAY", keptDisplay.c_str(), 1) : ::unsetenv("DISPLAY");
  wayland ? ::setenv("WAYLAND_DISPLAY", keptWayland.c_str(), 1) : ::unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
}  // namespace tav::app
