// The command line and the translation requests of other programs.
#include "editor/app/app_requests.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tav::app {
namespace {

TEST(CommandLineTest, SwitchesAreComparedAsTheyAreDocumented) {
  const CommandLine a = ParseCommandLine({"/x", "-jk", "/Mc", "/FH1234", "/k", "/c", "file.txt"});
  EXPECT_TRUE(a.switchX);
  EXPECT_EQ(a.direction, contract::Direction::kJapaneseToKorean);
  EXPECT_TRUE(a.switchMC);
  EXPECT_EQ(a.switchFH, 1234u);
  EXPECT_TRUE(a.switchK);
  EXPECT_TRUE(a.switchC);
  EXPECT_EQ(a.file, "file.txt");
  EXPECT_EQ(a.openFileKind, 0);

  // "FILE_TEXT" and the letters of "FH" keep their case; a lower-case one is not ours.
  const CommandLine b = ParseCommandLine({"/fh99", "/file_text", "/FILE_TEXT", "/KJ", "/browser"});
  EXPECT_EQ(b.switchFH, 0u);
  EXPECT_EQ(b.openFileKind, 5);
  EXPECT_EQ(b.direction, contract::Direction::kKoreanToJapanese);
  EXPECT_TRUE(b.switchBrowser);
  EXPECT_EQ(b.unknown, (std::vector<std::string>{"/fh99", "/file_text"}));
  EXPECT_EQ(ParseCommandLine({}).direction, std::nullopt);
}

TEST(CommandLineTest, AnAbsolutePathIsTheFileNotASwitch) {
  const struct {
    std::vector<std::string> args;
    std::string file;
    std::vector<std::string> unknown;
  } cases[] = {
      {{"/KJ", "/home/user/文書/ko.txt"}, "/home/user/文書/ko.txt", {}},
      {{"/tmp/a.txt", "/X"}, "/tmp/a.txt", {}},
      {{"/C", "/does-not-exist"}, "", {"/does-not-exist"}},
      {{"/", "/tmp"}, "", {"/", "/tmp"}},  // a folder at the root is not a file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.file, c.file);
    EXPECT_EQ(line.unknown, c.unknown);
  }
  // The switches around a path keep their meaning.
  const CommandLine line = ParseCommandLine({"/KJ", "/tmp/x/y.txt", "/X"});
  EXPECT_EQ(line.direction, contract::Direction::kKoreanToJapanese);
  EXPECT_TRUE(line.switchX);
}

TEST(TranslationRequestTest, OnlyWholeRequestsAreServedAndReadWithinTheirLength) {
  struct Case {
    std::string data;
    bool ok;
    plat::HWND window;
    std::string text;
  };
  const Case cases[] = {
      {std::string("42^hello\0", 9), true, 42, "hello"},
      {std::string("42^a^b\0", 7), true, 42, "a^b"},  // everything after the first "^"
      {std::string("0^hello\0", 8), false, 0, ""},
      {std::string("hello\0", 6), false, 0, ""},
      {std::string("42^\0", 4), false, 0, ""},
      {std::string("x42^t\0", 6), false, 0, ""},  // not a number: window 0
      {std::string("42^unterminated", 15), true, 42, "unterminated"},
      {std::string("99999999999^t\0", 14), false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    plat::HWND window = 0;
    std::string text;
    EXPECT_EQ(ParseTranslationRequest(c.data.data(), static_cast<std::uint32_t>(c.data.size()),
                                      &window, &text),
              c.ok);
    if (c.ok) {
      EXPECT_EQ(window, c.window);
      EXPECT_EQ(text, c.text);
    }
  }
  // The data's length bounds the read even when the bytes beyond it hold more text.
  const char buffer[] = "7^abcdef";
  plat::HWND window = 0;
  std::string text;
  ASSERT_TRUE(ParseTranslationRequest(buffer, 5, &window, &text));
  EXPECT_EQ(text, "abc");
}

// A direction on the command line is the mode the editor starts in, so that a file of that
// direction's language opens without the mode question; without one the saved mode stays.
TEST(StartModeTest, ADirectionGivesTheModeAndNoneKeepsTheSavedOne) {
  using contract::Direction;
  EXPECT_EQ(ModeOfDirection(Direction::kKoreanToJapanese, 0, true), 1);
  EXPECT_EQ(ModeOfDirection(Direction::kJapaneseToKorean, 1, true), 0);
  EXPECT_EQ(ModeOfDirection(Direction::kJapaneseToKorean, 1, false), 2);
  EXPECT_EQ(ModeOfDirection(std::nullopt, 2, true), 2);
}

// A second start's file reaches the running editor by its absolute name, whatever folder the
// second start ran in; what is no such request is refused.
TEST(OpenFileRequestTest, TheFileTravelsWithItsKindAndAbsoluteName) {
  const std::string folder = ::testing::TempDir() + "tavopenreq";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/a.txt") << "x";
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const std::string request = OpenFileRequest(5, "a.txt");
  std::filesystem::current_path(previous);
  int kind = 0;
  std::string path;
  ASSERT_TRUE(ParseOpenFileRequest(request.c_str(), static_cast<std::uint32_t>(request.size() + 1), &kind, &path));
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(path, std::filesystem::canonical(folder + "/a.txt").string());
  for (const std::string bad : {std::string("^/a.txt"), std::string("5^"), std::string("x^/a"),
                                std::string("/a.txt"), std::string("123^/a")}) {
    EXPECT_FALSE(ParseOpenFileRequest(bad.c_str(), static_cast<std::uint32_t>(bad.size() + 1), &kind, &path)) << bad;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tav::app
