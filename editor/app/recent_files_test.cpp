// The recent-file list: its order, its bound, the profile it is kept in, its menu names.
#include "editor/app/recent_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/app/app_settings.h"

namespace tav::app {
namespace {

class RecentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.Load();
    while (!list.Paths().empty()) list.Remove(0);
  }
  static std::vector<std::string> Reloaded() {
    RecentFiles again;
    again.Load();
    return again.Paths();
  }
  RecentFiles list;
};

TEST_F(RecentFilesTest, NewestFirstTenAtMostAndEveryChangeWrittenAtOnce) {
  for (int i = 1; i <= 12; ++i) list.Add("/docs/file" + std::to_string(i) + ".txt");
  ASSERT_EQ(list.Paths().size(), 10u);
  EXPECT_EQ(list.Paths().front(), "/docs/file12.txt");
  EXPECT_EQ(list.Paths().back(), "/docs/file3.txt");
  EXPECT_EQ(Reloaded(), list.Paths()) << "a second start sees the list";
  EXPECT_EQ(AppSettings::GetUserString("Recent File List", "File1", ""), "/docs/file12.txt");

  // Opening a listed file again moves it first; nothing is listed twice.
  list.Add("/docs/file5.txt");
  EXPECT_EQ(list.Paths().front(), "/docs/file5.txt");
  EXPECT_EQ(std::count(list.Paths().begin(), list.Paths().end(), "/docs/file5.txt"), 1);
  EXPECT_EQ(list.Paths().size(), 10u);

  // A removed entry leaves no value behind it in the profile.
  list.Remove(0);
  list.Remove(20);  // no such entry: nothing happens
  EXPECT_EQ(list.Paths().size(), 9u);
  EXPECT_EQ(Reloaded(), list.Paths());
  EXPECT_EQ(AppSettings::GetUserString("Recent File List", "File10", "gone"), "gone");
}

// A file named from the current folder is listed by its absolute name: the next start may run
// in another folder.
TEST_F(RecentFilesTest, FilesAreListedByTheirAbsoluteNames) {
  const std::string folder = ::testing::TempDir() + "tavrecent";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/doc.txt") << "x";
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  list.Add("doc.txt");
  list.Add("./doc.txt");
  std::filesystem::current_path(previous);
  ASSERT_EQ(list.Paths().size(), 1u);
  EXPECT_EQ(list.Paths()[0], std::filesystem::canonical(folder + "/doc.txt").string());
  std::filesystem::remove_all(folder);
}

TEST_F(RecentFilesTest, MenuNamesAreNumberedAbbreviatedAndShowAmpersands) {
  struct Case {
    const char* path;
    const char* shown;
  } cases[] = {
      {"/home/ana/a.txt", "/home/ana/a.txt"},
      {"/home/ana/projects/2024/report/final.txt", "/home/.../report/final.txt"},
      {"/home/ana/projects/2024/report/a-very-long-file-name.txt", "a-very-long-file-name.txt"},
      {"/home/ana/some/deep/folder/번역원문입니다.txt", "/home/.../folder/번역원문입니다.txt"},
      {"relative-and-far-too-long-for-the-menu.txt", "relative-and-far-too-long-for-the-menu.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecentFiles::Abbreviate(c.path, 30), c.shown) << c.path;

  for (int i = 10; i >= 1; --i) list.Add("/d/" + std::to_string(i) + (i == 1 ? "&b.txt" : ".txt"));
  EXPECT_EQ(list.MenuText(0), "&1 /d/1&&b.txt");
  EXPECT_EQ(list.MenuText(9), "1&0 /d/10.txt");
  EXPECT_EQ(list.MenuText(10), "");
}

}  // namespace
}  // namespace tav::app
