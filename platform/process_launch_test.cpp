/*
 * Starts real child processes and checks what comes back from them: the arguments they got, their
 * exit codes, and errors when nothing could be started. TAV_PLATFORM_HELPER is the program that
 * plays the child, told by its first argument what to do. Waits have a time limit, so a child that
 * hangs fails the test instead of blocking it.
 */
#include "platform/process_launch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/platform_test_env.h"

namespace plat {
namespace {

using testing::PrivateFolders;

TEST(LaunchTest, EachArgumentArrivesWholeWithoutAShell) {
  const std::string out = PrivateFolders::Root() + "/args";
  const std::vector<std::string> args = {
      "plain", "two words", "", "\"quoted\" 'single'", "$(touch /tmp/x) `id` ; | & > <",
      "*", "\\back\\slash", "\xB0\xA1 KS X 1001 bytes", "line\nbreak"};
  std::vector<std::string> argv = {TAV_PLATFORM_HELPER, "write-args", out};
  argv.insert(argv.end(), args.begin(), args.end());
  auto child = LaunchProcess(argv);
  ASSERT_TRUE(child);
  ASSERT_TRUE(child->Wait(10000));
  EXPECT_EQ(child->ExitCode(), 0);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(out, &bytes));
  std::string expected;
  // No argument can hold a '\0', so ending each with one keeps the borders clear: the empty
  // argument shows as two '\0' in a row.
  for (const auto& arg : args) expected.append(arg).push_back('\0');
  EXPECT_EQ(bytes, expected);
}

TEST(LaunchTest, TheParentLearnsOfTheEndByWaitingAndByMessage) {
  constexpr std::uint32_t kEnded = WM_USER + 7;
  std::vector<MSG> received;
  HWND window = CreateWindow([&](HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l) {
    if (message == kEnded) received.push_back(MSG{hwnd, message, w, l});
    return LRESULT{0};
  });
  LaunchOptions options;
  options.notifyWindow = window;
  options.exitMessage = kEnded;
  auto child = LaunchProcess({TAV_PLATFORM_HELPER, "exit", "42"}, options);
  ASSERT_TRUE(child);
  ASSERT_TRUE(child->Wait(10000));
  EXPECT_TRUE(child->HasEnded());
  EXPECT_EQ(child->ExitCode(), 42);
  EXPECT_FALSE(child->Kill());  // nothing left to kill

  MSG msg;
  // Wait says nothing about the posted message, which reaches the callback only through
  // DispatchMessage. If WaitMessage gives false the loop ends too, and the size check fails.
  while (received.empty() && WaitMessage(10000)) {
    while (PeekMessage(&msg, true)) DispatchMessage(msg);
  }
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].wParam, static_cast<WPARAM>(child->pid()));
  EXPECT_EQ(received[0].lParam, 42);
  DestroyWindow(window);
}

TEST(LaunchTest, AKilledChildEndsWithTheSignalInItsCode) {
  auto child = LaunchProcess({"sleep", "30"});  // found through PATH
  ASSERT_TRUE(child);
  // The child sleeps for 30 seconds, so asking without waiting must find it running.
  EXPECT_FALSE(child->Wait(0));
  ASSERT_TRUE(child->Kill());
  ASSERT_TRUE(child->Wait(10000));
  EXPECT_EQ(child->ExitCode(), 128 + 9);
}

TEST(LaunchTest, AProgramThatCannotStartIsReported) {
  std::string error;
  EXPECT_EQ(LaunchProcess({PrivateFolders::Root() + "/Soraby.exe", "/KJ"}, {}, &error), nullptr);
  EXPECT_NE(error.find("Soraby.exe"), std::string::npos);
  // An empty list has no argv[0] to start.
  EXPECT_EQ(LaunchProcess({}, {}, &error), nullptr);
}

}  // namespace
}  // namespace plat
