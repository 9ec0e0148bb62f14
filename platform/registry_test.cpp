/*
 * Exercises the registry through real files: most tests write with one hive object and read with
 * another, so that what they see has gone through the file and not through a cache. Several go
 * further and start helper processes that write the same file at once, are killed while writing,
 * or run as another user. Others put a corrupt file, a failing read or a pipe in the registry's
 * place and check that the old bytes survive. The profile (ini) functions are run beside the hive
 * where both have to keep the same promise. Tests that expect a report install a message box hook
 * and take it out again at the end.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/platform_test_env.h"
#include "platform/process_launch.h"
#include "platform/profile.h"

namespace plat {
namespace {

using testing::Bounded;
using testing::PrivateFolders;

// A hive file of the running test's own, so that no test sees what another left.
std::string HivePath() {
  // Works only while a test runs, since it takes the name from the running test. Two calls in one
  // test give the same path, which lets a second hive read what the first wrote.
  return PrivateFolders::Root() + "/" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".reg";
}

// Binary, so that the bytes compared are the bytes in the file. A file that cannot be opened gives
// an empty text, the same as an empty file.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(RegistryTest, ValuesOfEveryTypeSurviveAFreshReadWithNamesInAnyCase) {
  const std::string key = "Software\\Pliv\\Tavlin V2\\SYSTEM";
  std::string allBytes;
  // All 256 byte values, so line breaks, quotes and zero bytes go through the hex form too.
  for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
  const struct {
    const char* name;
    RegValue value;
  } cases[] = {
      {"ClrLoad", RegValue::Dword(1)},
      {"Big", RegValue::Dword(0xFFFFFFFFu)},
      {"RefStr", RegValue::String(">|")},
      {"Tricky", RegValue::String("a \"quoted\" \\path\\ with\nline\tend and =[]")},
      {"Sjis", RegValue::String("\x82\xA0\x82\xA2\x5C")},  // あい and a trail byte 0x5C
      {"Empty", RegValue::String("")},
      {"Blob", RegValue::Binary(allBytes)},
      {"NoBytes", RegValue::Binary("")},
      {"", RegValue::String("the unnamed value")},
  };
  {
    // The block ends this hive before the next one is made, so the values read below can have come
    // only from the file.
    RegistryHive hive(HivePath(), true);
    for (const auto& c : cases) ASSERT_EQ(hive.SetValue(key, c.name, c.value), RegStatus::kOk);
  }
  RegistryHive again(HivePath(), true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole RegValue is compared, type and data both: an empty text and binary data of no
    // bytes would otherwise look alike.
    EXPECT_EQ(again.QueryValue("software\\PLIV\\tavlin v2\\system", c.name), c.value);
  }
  EXPECT_EQ(again.QueryValue(key, "CLRLOAD")->AsDword(), 1u);
  EXPECT_EQ(again.QueryValue(key, "clrload")->AsString(), std::nullopt);  // not a text
  EXPECT_EQ(again.QueryValue(key, "Missing"), std::nullopt);
  EXPECT_EQ(again.QueryValue("Software\\Pliv\\Nowhere", "ClrLoad"), std::nullopt);
  // Writing in another case replaces the value and takes the new spelling.
  ASSERT_EQ(again.SetValue(key, "CLRLOAD", RegValue::Dword(0)), RegStatus::kOk);
  EXPECT_EQ(again.QueryValue(key, "ClrLoad")->AsDword(), 0u);
  // Still nine values: "CLRLOAD" took the place of "ClrLoad" and did not become a tenth.
  EXPECT_EQ(again.ValueNames(key).size(), std::size(cases));
}

TEST(RegistryTest, KeysAreCreatedWithTheirParentsAndDeletedOnlyWithoutSubkeys) {
  RegistryHive hive(HivePath(), true);
  ASSERT_EQ(hive.SetValue("Software\\Pliv\\Tavlin V2\\MODE", "TRANSMODE", RegValue::Dword(2)),
            RegStatus::kOk);
  ASSERT_EQ(hive.CreateKey("Software\\Pliv\\Tavlin V2\\DIR"), RegStatus::kOk);
  // Nobody created this key by name; it came into being as a parent of the two below it.
  EXPECT_TRUE(hive.KeyExists("SOFTWARE\\pliv"));
  EXPECT_EQ(hive.SubKeyNames("software\\pliv\\tavlin v2"),
            (std::vector<std::string>{"DIR", "MODE"}));
  EXPECT_EQ(hive.SubKeyNames("Software"), (std::vector<std::string>{"Pliv"}));

  // A key with keys under it is refused as a whole; nothing is deleted along the way.
  EXPECT_EQ(hive.DeleteKey("Software\\Pliv"), RegStatus::kHasSubkeys);
  EXPECT_EQ(hive.DeleteValue("Software\\Pliv\\Tavlin V2\\MODE", "Other"), RegStatus::kNotFound);
  EXPECT_EQ(hive.DeleteValue("Software\\Pliv\\Tavlin V2\\MODE", "transmode"), RegStatus::kOk);
  EXPECT_TRUE(hive.KeyExists("Software\\Pliv\\Tavlin V2\\MODE"));  // the key stays
  EXPECT_EQ(hive.DeleteKey("Software\\Pliv\\Tavlin V2\\MODE"), RegStatus::kOk);
  // The second deletion tells a key that is gone from one that may not be deleted.
  EXPECT_EQ(hive.DeleteKey("Software\\Pliv\\Tavlin V2\\MODE"), RegStatus::kNotFound);
  // Its neighbour was not touched.
  EXPECT_EQ(hive.SubKeyNames("Software\\Pliv\\Tavlin V2"), (std::vector<std::string>{"DIR"}));
}

TEST(RegistryTest, AReadOnlyHiveIsReadButNeverChanged) {
  {
    // The file has to be filled through a writable hive first, as the read-only one has no way to
    // do it.
    RegistryHive writer(HivePath(), true);
    ASSERT_EQ(writer.SetValue("Software\\Pliv", "FilePath", RegValue::String("/opt/tavlin")),
              RegStatus::kOk);
  }
  const std::string before = Slurp(HivePath());
  RegistryHive machine(HivePath(), false);
  EXPECT_EQ(machine.QueryValue("Software\\Pliv", "FilePath")->AsString(), "/opt/tavlin");
  EXPECT_EQ(machine.SetValue("Software\\Pliv", "FilePath", RegValue::String("x")),
            RegStatus::kAccessDenied);
  EXPECT_EQ(machine.DeleteValue("Software\\Pliv", "FilePath"), RegStatus::kAccessDenied);
  // The key does not exist yet, so this takes the path through Modify, which refuses before it
  // touches the file.
  EXPECT_EQ(machine.CreateKey("Software\\Other"), RegStatus::kAccessDenied);
  // The statuses alone would not show a file rewritten with the same content in another form;
  // comparing the bytes does.
  EXPECT_EQ(Slurp(HivePath()), before);
}

TEST(RegistryTest, ACorruptFileIsKeptAsideAndReportedNotEmptied) {
  // The header and the key line are in order. The fault is in the third line: the quote before the
  // name is not closed, so the name runs to the end of the line and is refused.
  const std::string garbage = "TAVLIN-REGISTRY 1\n[Software]\n\"broken=dword:zz\n";
  ASSERT_TRUE(WriteFileAtomic(HivePath(), garbage));
  std::vector<std::string> reports;
  // The hook collects the reports and answers them with OK, so the test can count them.
  SetMessageBoxHook([&](const MessageBoxRequest& request) {
    reports.push_back(request.text);
    return IDOK;
  });

  RegistryHive hive(HivePath(), true);
  EXPECT_EQ(hive.QueryValue("Software", "broken"), std::nullopt);
  ASSERT_EQ(reports.size(), 1u);
  std::vector<std::string> aside;
  for (const auto& entry : std::filesystem::directory_iterator(PrivateFolders::Root())) {
    // The start of a kept file's name: the hive's own file name and ".corrupt-". The time that
    // follows differs from run to run, so the folder is searched instead.
    const std::string kept = std::filesystem::path(HivePath()).filename().string() + ".corrupt-";
    if (entry.path().filename().string().starts_with(kept)) {
      aside.push_back(entry.path());
    }
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(reports[0].find(aside[0]), std::string::npos);  // the report names where it went
  EXPECT_EQ(Slurp(aside[0]), garbage);

  // The original path is free after the move, so this write starts a new file. The kept one must
  // stay as it was, and no second report may come.
  ASSERT_EQ(hive.SetValue("Software", "fresh", RegValue::Dword(1)), RegStatus::kOk);
  EXPECT_EQ(Slurp(aside[0]), garbage);
  EXPECT_EQ(reports.size(), 1u);
  // The hook refers to the local `reports`, so it must not stay installed after the test.
  SetMessageBoxHook(nullptr);
}

// Four helpers with 40 values each and this process with another 40 write to one key, which makes
// 200. If a writer saved a tree it had read before another's write, that other value would be
// missing from the count.
TEST(RegistryTest, ProcessesWritingAtOnceLoseNoValue) {
  constexpr int kWriters = 4;
  constexpr int kEach = 40;
  std::vector<std::unique_ptr<ChildProcess>> writers;
  for (int w = 0; w < kWriters; ++w) {
    // Each writer has a prefix of its own, such as "w0_", so no two write the same name and each
    // value can be traced to its writer.
    writers.push_back(LaunchProcess({TAV_PLATFORM_HELPER, "reg-write", HivePath(),
                                     "Software\\Pliv\\Shared", "w" + std::to_string(w) + "_",
                                     std::to_string(kEach)}));
    ASSERT_TRUE(writers.back());
  }
  // This process writes while the helpers run, so the lock is tested between processes that were
  // started in different ways.
  RegistryHive hive(HivePath(), true);
  for (int i = 0; i < kEach; ++i) {
    ASSERT_EQ(hive.SetValue("Software\\Pliv\\Shared", "me_" + std::to_string(i),
                            RegValue::Dword(static_cast<std::uint32_t>(i))),
              RegStatus::kOk);
  }
  for (auto& writer : writers) {
    ASSERT_TRUE(writer->Wait(60000));
    EXPECT_EQ(writer->ExitCode(), 0);
  }
  RegistryHive reader(HivePath(), false);
  EXPECT_EQ(reader.ValueNames("Software\\Pliv\\Shared").size(),
            static_cast<std::size_t>((kWriters + 1) * kEach));
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kEach; ++i) {
      auto value = reader.QueryValue("Software\\Pliv\\Shared",
                                     "w" + std::to_string(w) + "_" + std::to_string(i));
      // Names the writer and the number of the missing value.
      ASSERT_TRUE(value) << w << " " << i;
      EXPECT_EQ(value->AsDword(), static_cast<std::uint32_t>(i));
    }
  }
}

std::size_t ValueCount(const std::string& file, const std::string& key) {
  // A new read-only hive has no cache and makes no change to the file, so the count is that of the
  // file at this moment.
  RegistryHive reader(file, false);
  return reader.ValueNames(key).size();
}

TEST(RegistryTest, EverySpellingOfOneFileIsOneHive) {
  const std::string root = PrivateFolders::Root() + "/spellings";
  std::filesystem::create_directories(root + "/sub");
  const std::string file = root + "/g.reg";
  // The target is given relative to the link's own folder.
  std::filesystem::create_symlink("g.reg", root + "/link.reg");
  {
    RegistryHive hive(file, true);
    // Puts one value in before the race, so the file exists under its proper spelling when the
    // others look for it; it is the "+ 1" in the count below.
    ASSERT_EQ(hive.SetValue("Shared", "first", RegValue::Dword(1)), RegStatus::kOk);
  }
  // The plain path, the name in another case, a detour through a folder, and a link written in
  // another case together with a detour.
  const std::string spellings[] = {file, root + "/G.REG", root + "/sub/../g.reg",
                                   root + "/./sub/../Link.reg"};
  constexpr int kEach = 60;
  std::vector<std::unique_ptr<ChildProcess>> writers;
  for (std::size_t w = 0; w < std::size(spellings); ++w) {
    writers.push_back(LaunchProcess({TAV_PLATFORM_HELPER, "reg-write", spellings[w], "Shared",
                                     "w" + std::to_string(w) + "_", std::to_string(kEach)}));
    ASSERT_TRUE(writers.back());
  }
  for (auto& writer : writers) {
    ASSERT_TRUE(writer->Wait(60000));
    EXPECT_EQ(writer->ExitCode(), 0);
  }
  // Four spellings with 60 values each and the first value make 241. Had two spellings used
  // different locks or files, some would be lost.
  EXPECT_EQ(ValueCount(file, "Shared"), std::size(spellings) * kEach + 1);
  // One file in the folder: no spelling made a second one.
  EXPECT_FALSE(std::filesystem::exists(root + "/G.REG") &&
               !std::filesystem::equivalent(root + "/G.REG", file));
  // A write through the link must replace the file it points to, not the link itself.
  EXPECT_TRUE(std::filesystem::is_symlink(root + "/link.reg"));

  // A read-only hive named in another case than the installed file reads that file, and sees
  // each change of it.
  const std::string installed = root + "/MACHINE.REG";
  ASSERT_TRUE(WriteFileAtomic(installed, "TAVLIN-REGISTRY 1\n\n[Software\\Pliv]\n\"Mode\"=dword:00000002\n"));
  RegistryHive machine(root + "/machine.reg", false);
  EXPECT_EQ(machine.QueryValue("Software\\Pliv", "Mode"), RegValue::Dword(2));
  // The new text has the same length as the old, one digit apart, while the same hive object
  // already holds the old one in its cache.
  ASSERT_TRUE(WriteFileAtomic(installed, "TAVLIN-REGISTRY 1\n\n[Software\\Pliv]\n\"Mode\"=dword:00000003\n"));
  EXPECT_EQ(machine.QueryValue("Software\\Pliv", "Mode"), RegValue::Dword(3));
}

// Rebuilds by hand the case where inode, size and time all say "unchanged" though the bytes
// differ. A cache that trusted those three would return the old value here.
TEST(RegistryTest, AChangeIsSeenEvenWhenTheFileKeepsItsInodeSizeAndTime) {
  const std::string file = PrivateFolders::Root() + "/stale.reg";
  const std::string keep = PrivateFolders::Root() + "/stale.keep";
  RegistryHive writer(file, true), other(file, true);
  ASSERT_EQ(writer.SetValue("K", "n", RegValue::Dword(0)), RegStatus::kOk);
  // This read fills the cache of `other` with the old bytes; without it there would be nothing
  // stale to use.
  ASSERT_EQ(other.QueryValue("K", "n"), RegValue::Dword(0));
  struct stat before;
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  ASSERT_EQ(::link(file.c_str(), keep.c_str()), 0);  // the first inode lives on

  ASSERT_EQ(writer.SetValue("K", "n", RegValue::Dword(3)), RegStatus::kOk);
  // The new bytes go back into the first inode, with its old time, as a file system that
  // reuses inodes and keeps coarse times may show them.
  const std::string now = Slurp(file);
  // A DWORD is always written with eight digits, so 0 and 3 give files of the same size.
  ASSERT_EQ(now.size(), static_cast<std::size_t>(before.st_size));
  const int fd = ::open(keep.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, now.data(), now.size()), static_cast<ssize_t>(now.size()));
  const timespec times[2] = {before.st_atim, before.st_mtim};
  // Set after the write, since writing changes the time.
  ASSERT_EQ(::futimens(fd, times), 0);
  ::close(fd);
  ASSERT_EQ(::rename(keep.c_str(), file.c_str()), 0);

  EXPECT_EQ(other.QueryValue("K", "n"), RegValue::Dword(3));
  // Writing from a stale tree would put 0 back for "n", so the change made by `writer` has to
  // survive a write from `other`.
  ASSERT_EQ(other.SetValue("K", "more", RegValue::Dword(1)), RegStatus::kOk);
  EXPECT_EQ(writer.QueryValue("K", "n"), RegValue::Dword(3));  // not undone by the other write
}

// Runs a helper program as a user that is not the file's owner when we are root (root reads
// whatever the mode says), as ourselves otherwise; its exit code, or -1.
int RunHelperAsOther(const std::vector<std::string>& args, const std::string& home) {
  // The whole environment of the helper: its folders lie under `home` and not in those of the test
  // process.
  std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + home + "/run",
                                  "XDG_CONFIG_HOME=" + home + "/config", "HOME=" + home,
                                  "PATH=/usr/bin:/bin"};
  std::vector<char*> argv, envp;
  // Everything the child needs is built before the fork. The pointers in `argv` and `envp` lead
  // into these strings, which are not changed afterwards.
  std::vector<std::string> all = {TAV_PLATFORM_HELPER};
  all.insert(all.end(), args.begin(), args.end());
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const bool root = ::getuid() == 0;
  const pid_t child = ::fork();
  if (child < 0) return -1;
  // The group is given up before the user, because without root's rights the group could no longer
  // be changed. The codes 101 and 102 tell a failed change of user and a failed start from the
  // codes of the helper itself.
  if (child == 0) {
    // Only system calls from here on: the parent has threads.
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(101);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(102);
  }
  int status = 0;
  // A helper ended by a signal has no exit code and gives -1 too.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(RegistryTest, AFileThatCannotBeReadIsNeitherEmptiedNorReplaced) {
  // A home of its own, open to the other user when we act as one.
  char pattern[] = "/tmp/tavunread-XXXXXX";
  const std::string home = ::mkdtemp(pattern);
  for (const char* sub : {"/run", "/config", "/data"}) {
    std::filesystem::create_directories(home + sub);
    // Closed to all but their owner, which is why they are handed over to the other user when the
    // test runs as root.
    ASSERT_EQ(::chmod((home + sub).c_str(), 0700), 0);
    if (::getuid() == 0) {
      ASSERT_EQ(::chown((home + sub).c_str(), 65534, 65534), 0);
    }
  }
  // mkdtemp makes the folder for its owner alone; the other user has to be able to pass through
  // it.
  ASSERT_EQ(::chmod(home.c_str(), 0755), 0);
  const std::string hive = home + "/data/user.reg";
  const std::string ini = home + "/data/user.ini";
  {
    RegistryHive writer(hive, true);
    for (const char* name : {"a", "b", "c"}) {
      ASSERT_EQ(writer.SetValue("Software\\Pliv", name, RegValue::Dword(1)), RegStatus::kOk);
    }
  }
  ASSERT_TRUE(WritePrivateProfileString("S", "a", "1", ini));
  ASSERT_TRUE(WritePrivateProfileString("S", "b", "2", ini));
  const struct {
    std::string file;
    std::vector<std::string> args;
    // The exit code expected while the file cannot be read. For the registry it is 20 plus the
    // status: kAccessDenied is 2, so 22.
    int refused;
  } cases[] = {
      {hive, {"reg-set", hive, "Software\\Pliv", "d", "4"}, 20 + static_cast<int>(RegStatus::kAccessDenied)},
      {ini, {"ini-set", ini, "S", "c", "3"}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (::getuid() == 0) {
      // The file was written by root. The helper has to own it, or it could not read it after the
      // mode is set back to 0600 either.
      ASSERT_EQ(::chown(c.file.c_str(), 65534, 65534), 0);
    }
    const std::string before = Slurp(c.file);
    // Mode 0 shuts out the owner as well, but not root, hence the helper under another user.
    ASSERT_EQ(::chmod(c.file.c_str(), 0), 0);
    EXPECT_EQ(RunHelperAsOther(c.args, home), c.refused);
    // Readable again before the comparison, since Slurp could not open the file otherwise when the
    // test is not run by root.
    ASSERT_EQ(::chmod(c.file.c_str(), 0600), 0);
    EXPECT_EQ(Slurp(c.file), before);
    // Readable again, the same write goes through and keeps what was there.
    EXPECT_EQ(RunHelperAsOther(c.args, home), 0);
    // The old lines after the header must be there in one piece. In the hive the added "d" sorts
    // after "a", "b" and "c", so it goes behind them and does not split them.
    EXPECT_NE(Slurp(c.file).find(before.substr(before.find('\n'))), std::string::npos);
  }
  std::error_code ignored;
  // A folder that cannot be removed does not fail the test.
  std::filesystem::remove_all(home, ignored);
}

// Makes the reads of ReadWholeFile fail with an I/O error after `good` reads that succeed, as
// a failing disk does, for as long as it lives: unlike a file's mode, this stops root too.
class FailingDisk {
 public:
  // The counter is set for the whole process, so one such object at a time can be in use.
  explicit FailingDisk(int good) : former_(detail::ReplaceReadCall(&Read)) { goodReads = good; }
  ~FailingDisk() { detail::ReplaceReadCall(former_); }
  // A copy would put the former read function back a second time, possibly while another is still
  // meant to be active.
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

 private:
  static ssize_t Read(int fd, void* buffer, std::size_t size) {
    // fetch_sub returns the count before the subtraction: with 1 good read the first call sees 1
    // and reads, the second sees 0 and fails. The count goes on below zero, so all later calls
    // fail too.
    if (goodReads.fetch_sub(1) > 0) return ::read(fd, buffer, size);
    errno = EIO;
    return -1;
  }
  // Static because the replaced call is a plain function without an object to keep a count in;
  // atomic because reads may come from several threads.
  static inline std::atomic<int> goodReads{0};
  detail::ReadCall former_;
};

TEST(RegistryTest, AFileWhoseReadFailsIsNeitherEmptiedNorReplaced) {
  const std::string hive = PrivateFolders::Root() + "/failing-disk.reg";
  const std::string ini = PrivateFolders::Root() + "/failing-disk.ini";
  // Larger than one read, so that a read can fail past the first part of the file.
  const std::string big(100000, 'v');
  {
    RegistryHive writer(hive, true);
    ASSERT_EQ(writer.SetValue("Software\\Pliv", "a", RegValue::Dword(1)), RegStatus::kOk);
    // As hex with commas this value takes about 300,000 bytes in the file.
    ASSERT_EQ(writer.SetValue("Software\\Pliv", "big", RegValue::Binary(big)), RegStatus::kOk);
  }
  ASSERT_TRUE(WritePrivateProfileString("S", "a", "1", ini));
  ASSERT_TRUE(WritePrivateProfileString("S", "big", big, ini));
  std::vector<std::string> reports;
  SetMessageBoxHook([&](const MessageBoxRequest& request) {
    reports.push_back(request.text);
    return IDOK;
  });
  const struct {
    const char* what;
    // How many reads succeed before the errors start. The second case checks that the part already
    // read is not taken for the whole file.
    int goodReads;
  } cases[] = {
      {"the first read fails", 0},
      {"a read after the first part fails", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reports.clear();
    // Read before the failing disk is in place, so this is the true content.
    const std::string hiveBefore = Slurp(hive), iniBefore = Slurp(ini);
    {
      // A new hive in each round has not reported anything yet, so the report is expected every
      // time.
      RegistryHive writer(hive, true);
      // The three calls below share one count of good reads. The object goes away at the end of
      // the block, so the checks after it work with the normal read function.
      const FailingDisk disk(c.goodReads);
      EXPECT_EQ(writer.SetValue("Software\\Pliv", "b", RegValue::Dword(2)), RegStatus::kIoError);
      EXPECT_FALSE(WritePrivateProfileString("S", "b", "2", ini));
      EXPECT_EQ(writer.QueryValue("Software\\Pliv", "a"), std::nullopt);
    }
    // Compared as a plain truth value, so that a failure does not print two files of this size.
    EXPECT_TRUE(Slurp(hive) == hiveBefore) << "the hive was replaced";
    EXPECT_TRUE(Slurp(ini) == iniBefore) << "the profile was replaced";
    ASSERT_FALSE(reports.empty());
    // The registry is written before the profile, so the first report is the one about the hive.
    EXPECT_NE(reports[0].find(hive), std::string::npos) << reports[0];
  }
  // Read again, the file has all it had.
  RegistryHive reader(hive, true);
  EXPECT_EQ(reader.QueryValue("Software\\Pliv", "a"), RegValue::Dword(1));
  EXPECT_EQ(reader.QueryValue("Software\\Pliv", "big"), RegValue::Binary(big));
  // The value that was refused must not turn up later either.
  EXPECT_EQ(reader.QueryValue("Software\\Pliv", "b"), std::nullopt);
  EXPECT_EQ(GetPrivateProfileString("S", "big", "", ini), big);
  SetMessageBoxHook(nullptr);
}

TEST(RegistryTest, APipeWhereTheFileShouldBeHoldsNoReaderAndIsNotReplaced) {
  const std::string hive = PrivateFolders::Root() + "/pipe.reg";
  const std::string ini = PrivateFolders::Root() + "/pipe.ini";
  for (const std::string& path : {hive, ini}) ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Answers any report at once, so no message box holds up the test.
  SetMessageBoxHook([](const MessageBoxRequest&) { return IDOK; });
  RegistryHive registry(hive, true);
  // Nobody writes to the pipes: a reader that opened them to wait for a writer would hang.
  EXPECT_EQ(Bounded([&] { return registry.QueryValue("Software", "a"); }), std::nullopt);
  // The read fails with an error that is not about permission, so the status is kIoError and not
  // kAccessDenied.
  EXPECT_EQ(Bounded([&] { return registry.SetValue("Software", "a", RegValue::Dword(1)); }),
            RegStatus::kIoError);
  EXPECT_EQ(Bounded([&] { return GetPrivateProfileString("S", "a", "none", ini); }), "none");
  EXPECT_FALSE(Bounded([&] { return WritePrivateProfileString("S", "a", "1", ini); }));
  for (const std::string& path : {hive, ini}) {
    struct stat st;
    // lstat looks at the entry itself. A regular file renamed over the pipe would show here.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << path;
  }
  SetMessageBoxHook(nullptr);
}

std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Matches ".tmp" anywhere in the name, since more text follows it, as in the name built
    // further below.
    if (entry.path().filename().string().find(".tmp") != std::string::npos) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Shows that a temporary file left by a dead writer is removed by the next write, while that of a
// running process is left alone. Both the registry and the profile have to do this.
TEST(RegistryTest, WritersKilledMidWriteLeaveNoTemporaryFilesBehind) {
  const struct {
    const char* what;
    const char* churn;                               // the helper's command that keeps writing
    std::function<bool(const std::string&, int)> write;  // the next writer's write
  } cases[] = {
      {"registry", "reg-churn",
       [](const std::string& file, int n) {
         RegistryHive hive(file, true);
         return hive.SetValue("After", "n", RegValue::Dword(static_cast<std::uint32_t>(n))) ==
                RegStatus::kOk;
       }},
      {"profile", "ini-churn",
       [](const std::string& file, int n) { return WritePrivateProfileInt("After", "n", n, file); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = PrivateFolders::Root() + "/killed-" + c.what;
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/user.settings";
    // Rounds of writers killed at once, until one of them died in the middle of its write.
    bool leftOne = false;
    // Whether a kill falls between creating the temporary file and renaming it is a matter of
    // chance, so up to ten rounds of four writers are tried.
    for (int round = 0; round < 10 && !leftOne; ++round) {
      std::vector<std::unique_ptr<ChildProcess>> writers;
      for (int w = 0; w < 4; ++w) {
        writers.push_back(LaunchProcess({TAV_PLATFORM_HELPER, c.churn, file, "2000000"}));
        ASSERT_TRUE(writers.back());
      }
      // Killed as soon as one is seen writing its temporary file.
      testing::Eventually([&] { return !Temporaries(folder).empty(); });
      // All are killed before any is waited for, so the others do not keep on writing in the
      // meantime.
      for (auto& writer : writers) writer->Kill();
      for (auto& writer : writers) ASSERT_TRUE(writer->Wait(10000));
      // Looked at only after every writer has ended: what is there now belongs to nobody alive.
      leftOne = !Temporaries(folder).empty();
    }
    // Without a leftover the rest would pass without having tested anything.
    ASSERT_TRUE(leftOne) << "no writer was caught mid-write";
    ASSERT_TRUE(c.write(file, 1));
    EXPECT_EQ(Temporaries(folder), std::vector<std::string>{});
    // A temporary of a live writer stays.
    const std::string live = file + ".tmp-" + std::to_string(::getpid()) + "-abcdef";
    // The process id in this name is that of the test itself, which is running, so the next write
    // has to take the file for one still in use.
    ASSERT_TRUE(WriteFileAtomic(live, "being written"));
    ASSERT_TRUE(c.write(file, 2));
    EXPECT_TRUE(std::filesystem::exists(live));
  }
}

TEST(RegistryTest, RootsByName) {
  EXPECT_EQ(RegistryRootByName("HKCU"), RegRoot::kCurrentUser);
  EXPECT_EQ(RegistryRootByName("HKEY_LOCAL_MACHINE"), RegRoot::kLocalMachine);
  // Names of roots are compared with their case, unlike the names of keys and values.
  EXPECT_EQ(RegistryRootByName("hkcu"), std::nullopt);
  EXPECT_NE(RegistryRoot(RegRoot::kCurrentUser), nullptr);
  // A root can be known by name and still have no hive.
  EXPECT_EQ(RegistryRoot(RegRoot::kUsers), nullptr);
}

// The roots a user writes are files of their own in the config folder: a value written under
// one root is not seen under another, and HKEY_LOCAL_MACHINE's writes stay the user's.
TEST(RegistryTest, ClassesRootAndLocalMachineAreFilesOfTheUser) {
  // These hives are shared by the whole process, so what is written here stays visible to later
  // users of the same roots.
  RegistryHive* user = RegistryRoot(RegRoot::kCurrentUser);
  RegistryHive* classes = RegistryRoot(RegRoot::kClassesRoot);
  RegistryHive* machine = RegistryRoot(RegRoot::kLocalMachine);
  ASSERT_NE(classes, nullptr);
  ASSERT_NE(machine, nullptr);
  const std::string key = "Tavlin.Addin\\CLSID";
  // The same key and the unnamed value are used in both hives, so a shared file would show as one
  // text overwriting the other.
  ASSERT_EQ(classes->SetValue(key, "", RegValue::String("{C}")), RegStatus::kOk);
  ASSERT_EQ(machine->SetValue(key, "", RegValue::String("{M}")), RegStatus::kOk);
  EXPECT_EQ(user->QueryValue(key, ""), std::nullopt);
  EXPECT_EQ(classes->QueryValue(key, ""), RegValue::String("{C}"));
  EXPECT_EQ(machine->QueryValue(key, ""), RegValue::String("{M}"));
  const std::string config = std::string(getenv("XDG_CONFIG_HOME"));
  EXPECT_NE(classes->file_path().find(config), std::string::npos);
  EXPECT_NE(machine->file_path().find(config), std::string::npos);
  // Allowed because the key exists only in the user's layer; had the machine-wide file held it
  // too, the answer would be kAccessDenied.
  EXPECT_EQ(machine->DeleteKey(key), RegStatus::kOk);
  EXPECT_EQ(classes->QueryValue(key, ""), RegValue::String("{C}"));
}

// HKEY_LOCAL_MACHINE as the user sees it: the machine-wide hive is read through the user's
// layer, never written; what the user wrote wins; what only the machine has cannot be deleted.
TEST(RegistryTest, UserLayerOverAReadOnlyMachineHive) {
  const std::string machinePath = PrivateFolders::Root() + "/machine-wide.reg";
  {
    // Opened as writable to prepare the file, then closed, so that the test itself meets it only
    // through a read-only hive.
    RegistryHive admin(machinePath, true);
    ASSERT_EQ(admin.SetValue("Software\\Orvanta\\OfficeAddIn", "WordAddinProgID",
                             RegValue::String("Machine.Word")), RegStatus::kOk);
    ASSERT_EQ(admin.SetValue("Software\\Orvanta\\OfficeAddIn", "ExcelAddinProgID",
                             RegValue::String("Machine.Excel")), RegStatus::kOk);
    ASSERT_EQ(admin.CreateKey("Software\\Orvanta\\Machine Only"), RegStatus::kOk);
  }
  const std::string machineBytes = Slurp(machinePath);
  RegistryHive machineWide(machinePath, false);
  // Declared after the hive it is laid over and so destroyed before it, as the pointer between
  // them requires.
  RegistryHive layered(PrivateFolders::Root() + "/local-machine-user.reg", &machineWide);
  const std::string key = "software\\orvanta\\officeaddin";

  EXPECT_EQ(layered.QueryValue(key, "WordAddinProgID"), RegValue::String("Machine.Word"));
  // Written in lower case on purpose: it has to hide the machine's "WordAddinProgID" and also show
  // which spelling the list takes.
  ASSERT_EQ(layered.SetValue(key, "wordaddinprogid", RegValue::String("User.Word")), RegStatus::kOk);
  ASSERT_EQ(layered.SetValue(key, "OutlookAddinProgID", RegValue::String("User.Outlook")),
            RegStatus::kOk);
  EXPECT_EQ(layered.QueryValue(key, "WordAddinProgID"), RegValue::String("User.Word"));
  EXPECT_EQ(layered.QueryValue(key, "ExcelAddinProgID"), RegValue::String("Machine.Excel"));
  EXPECT_EQ(Slurp(machinePath), machineBytes);  // the machine's file is never written

  // One entry for the name both layers have, in the user's spelling; the order follows the
  // lower-case names.
  EXPECT_EQ(layered.ValueNames(key),
            (std::vector<std::string>{"ExcelAddinProgID", "OutlookAddinProgID", "wordaddinprogid"}));
  // Here the machine's spelling wins: the user's layer created the same key as "officeaddin", and
  // the list still says "OfficeAddIn".
  EXPECT_EQ(layered.SubKeyNames("Software\\Orvanta"),
            (std::vector<std::string>{"Machine Only", "OfficeAddIn"}));
  EXPECT_TRUE(layered.KeyExists("Software\\Orvanta\\Machine Only"));

  EXPECT_EQ(layered.DeleteValue(key, "ExcelAddinProgID"), RegStatus::kAccessDenied);
  // The user's own value of that name does not help: the machine has one too, so the deletion is
  // refused.
  EXPECT_EQ(layered.DeleteValue(key, "WordAddinProgID"), RegStatus::kAccessDenied);
  // This name exists in the user's layer alone, so it can go and leaves nothing behind.
  EXPECT_EQ(layered.DeleteValue(key, "OutlookAddinProgID"), RegStatus::kOk);
  EXPECT_EQ(layered.QueryValue(key, "OutlookAddinProgID"), std::nullopt);
  EXPECT_EQ(layered.DeleteKey("Software\\Orvanta\\Machine Only"), RegStatus::kAccessDenied);
  ASSERT_EQ(layered.CreateKey("Software\\Mine"), RegStatus::kOk);
  EXPECT_EQ(layered.DeleteKey("Software\\Mine"), RegStatus::kOk);
  EXPECT_EQ(Slurp(machinePath), machineBytes);
}

TEST(RegistryTest, ExpandableTextsKeepTheirTypeAndExpandFromTheEnvironment) {
  ::setenv("TAV_REG_FOLDER", "/opt/zelk", 1);
  ::setenv("TAV_REG_EMPTY", "", 1);
  ::unsetenv("TAV_REG_UNSET");
  // In "%TAV_REG_UNSET%TAV_REG_FOLDER%" the first name is not set, so its closing '%' opens the
  // second reference, and only that one is replaced.
  const struct {
    const char* stored;
    const char* expanded;
  } cases[] = {
      {"%TAV_REG_FOLDER%\\bin\\zelk", "/opt/zelk\\bin\\zelk"},
      {"%TAV_REG_FOLDER%%TAV_REG_FOLDER%", "/opt/zelk/opt/zelk"},
      {"a%TAV_REG_EMPTY%b", "ab"},
      {"%TAV_REG_UNSET%\\x", "%TAV_REG_UNSET%\\x"},
      {"%TAV_REG_UNSET%TAV_REG_FOLDER%", "%TAV_REG_UNSET/opt/zelk"},
      {"100%", "100%"},
      {"%%", "%%"},
      {"no references", "no references"},
  };
  RegistryHive hive(HivePath(), true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The text serves as the value's name as well, so percent signs and backslashes are also
    // tested in names.
    ASSERT_EQ(hive.SetValue("Env", c.stored, RegValue::ExpandString(c.stored)), RegStatus::kOk);
    RegistryHive again(HivePath(), true);
    auto value = again.QueryValue("Env", c.stored);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, RegType::kExpandString);
    EXPECT_EQ(value->data, c.stored);  // stored unexpanded
    EXPECT_EQ(value->AsString(), std::nullopt);
    EXPECT_EQ(value->AsExpandedString(), std::string(c.expanded));
  }
  // A plain text with a reference in it stays as it is: the type decides about expanding, not the
  // content.
  EXPECT_EQ(RegValue::String("%TAV_REG_FOLDER%").AsExpandedString(), "%TAV_REG_FOLDER%");
  EXPECT_EQ(RegValue::Dword(1).AsExpandedString(), std::nullopt);
}

}  // namespace
}  // namespace plat
