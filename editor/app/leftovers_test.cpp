// What earlier editors left behind goes as the editor starts: the work folders of editors that
// were killed, the mail folders of editors that have ended or a day old; nothing of a running
// editor's, no link and no file.
#include "editor/app/leftovers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/document/sentence_store.h"
#include "editor/print_mail/mail_file.h"
#include "platform/files.h"

namespace tav::app {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

class LeftoversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tavleft-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    tmp_ = pattern;
    const char* old = std::getenv("TMPDIR");
    oldTmp_ = old != nullptr ? old : "";
    ::setenv("TMPDIR", tmp_.c_str(), 1);
    run_ = plat::UserRuntimeFolder();
    ASSERT_FALSE(run_.empty());
  }
  void TearDown() override {
    if (oldTmp_.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", oldTmp_.c_str(), 1);
    fs::remove_all(tmp_);
  }
  // A folder with a file in it, last written `age` ago.
  static fs::path Folder(const fs::path& path, std::chrono::hours age = std::chrono::hours(0)) {
    fs::create_directories(path);
    std::ofstream(path / "file") << "text";
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
    return path;
  }
  static std::string Named(const char* prefix, pid_t pid) {
    return prefix + std::to_string(pid) + "-Ab12Cd";
  }

  fs::path tmp_;
  fs::path run_;
  std::string oldTmp_;
};

TEST_F(LeftoversTest, FoldersOfEndedOrOldRunsGoAndNothingElse) {
  const pid_t ended = EndedProcess(), running = ::getpid();
  const char* work = doc::kWorkFolderPrefix;
  const char* mail = print::kMailFolderPrefix;
  const struct {
    fs::path path;
    bool goes;
  } cases[] = {
      {Folder(run_ / Named(work, ended)), true},
      {Folder(tmp_ / Named(work, ended)), true},  // made where there was no runtime folder
      {Folder(run_ / Named(work, running), std::chrono::hours(72)), false},
      {Folder(tmp_ / Named(mail, ended)), true},
      {Folder(tmp_ / Named(mail, running)), false},
      {Folder(tmp_ / (std::string(mail) + "Xy12Zw"), std::chrono::hours(25)), true},  // an older editor's, a day old
      {Folder(tmp_ / (std::string(mail) + "Xy12Zv")), false},
      {Folder(tmp_ / ("other-" + std::to_string(ended) + "-Ab12Cd")), false},
  };
  // An old mail folder of a running editor goes too.
  const fs::path oldMail = Folder(tmp_ / (Named(mail, running) + "old"), std::chrono::hours(25));
  // A link or a file of the name is left alone.
  fs::create_directory_symlink(cases[6].path, tmp_ / Named(mail, ended).append("link"));
  fs::create_directory_symlink(cases[2].path, run_ / Named(work, ended).append("link"));
  std::ofstream(tmp_ / Named(work, ended).append("file")) << "text";
  EXPECT_EQ(RemoveLeftoversOfEarlierRuns(), 5);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(c.path), !c.goes) << c.path;
  EXPECT_FALSE(fs::exists(oldMail));
  EXPECT_TRUE(fs::is_symlink(tmp_ / Named(mail, ended).append("link")));
  EXPECT_TRUE(fs::is_symlink(run_ / Named(work, ended).append("link")));
  EXPECT_TRUE(fs::is_regular_file(tmp_ / Named(work, ended).append("file")));
}

// The mail folder is named by the editor that writes into it, so that the next start can tell
// whether it still runs.
TEST_F(LeftoversTest, TheMailFolderCarriesTheEditorsProcessId) {
  print::MailFileWriter writer;
  ASSERT_FALSE(writer.Write("mail").empty());
  EXPECT_EQ(plat::ProcessIdInName(fs::path(writer.Folder()).filename().string(), print::kMailFolderPrefix),
            ::getpid());
  EXPECT_EQ(RemoveLeftoversOfEarlierRuns(), 0);
  EXPECT_TRUE(fs::exists(writer.Folder()));
}

}  // namespace
}  // namespace tav::app
