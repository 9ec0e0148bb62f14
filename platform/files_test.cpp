#include "platform/files.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "platform/message_box.h"

// Every call of umask in this process passes through here, so a test can tell whether a
// writer touched the process-wide mask (which another thread's new files would then get).
namespace {
std::atomic<int> umaskCalls{0};
}
extern "C" mode_t umask(mode_t mask) {
  ++umaskCalls;
  using Real = mode_t (*)(mode_t);
  static Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "umask"));
  return real(mask);
}

namespace plat {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tavfilesXXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    root_ = name;
    fs::create_directories(root_ / "dat");
    Write(root_ / "dat" / "jiskj.inf", "records");
    Write(root_ / "dat" / "userdict.jk", "old");
  }
  void TearDown() override { fs::remove_all(root_); }

  static void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Win(const std::string& tail) const { return root_.string() + tail; }

  fs::path root_;
};

TEST_F(FilesTest, FindsAFileWhateverItsCaseAndSeparators) {
  std::string want = (root_ / "dat" / "jiskj.inf").string();
  EXPECT_EQ(FindPath(Win("\\DAT\\JisKJ.inf")), want);
  EXPECT_EQ(FindPath(Win("/Dat//JISKJ.INF")), want);
  EXPECT_TRUE(FileExists(Win("\\dat\\JisKJ.Inf")));
  EXPECT_TRUE(FolderExists(Win("\\DAT\\")));
  EXPECT_EQ(FindPath(Win("\\dat\\missing.da")), "");
  std::FILE* f = OpenFile(Win("\\DAT\\JisKJ.inf"), "rb");
  ASSERT_NE(f, nullptr);
  char buffer[8] = {};
  EXPECT_EQ(std::fread(buffer, 1, 7, f), 7u);
  std::fclose(f);
  EXPECT_STREQ(buffer, "records");
}

TEST_F(FilesTest, CreatingKeepsTheGivenNameUnlessTheFileExistsInAnotherCase) {
  // "UserDict.jk" and "userdict.jk" are one file.
  EXPECT_EQ(PathForCreate(Win("\\Dat\\UserDict.jk")), (root_ / "dat" / "userdict.jk").string());
  // A new file is named as the caller spells it.
  EXPECT_EQ(PathForCreate(Win("\\DAT\\JisKJ.src")), (root_ / "dat" / "JisKJ.src").string());
  // No folder, no file.
  EXPECT_EQ(PathForCreate(Win("\\nothere\\x.txt")), "");
  std::FILE* f = OpenFile(Win("\\dat\\UserDict.JK"), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("new", f);
  std::fclose(f);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(root_.string() + "/dat/userdict.jk", &bytes));
  EXPECT_EQ(bytes, "new");
  EXPECT_FALSE(fs::exists(root_ / "dat" / "UserDict.JK"));
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  ASSERT_TRUE(WriteFileAtomic(Win("\\DAT\\JISKJ.INF"), std::string(100000, 'x')));
  EXPECT_EQ(FileSize(Win("/dat/jiskj.inf")), 100000u);
  int entries = 0;
  for (auto& entry : fs::directory_iterator(root_ / "dat")) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2);
  EXPECT_FALSE(WriteFileAtomic(Win("/none/file"), "x"));
}

mode_t ModeOf(const fs::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

std::string Contents(const fs::path& path) {
  std::string bytes;
  ReadWholeFile(path.string(), &bytes);
  return bytes;
}

// A save replaces the contents and nothing else: the mode of an existing file, the mode the
// umask gives a new one.
TEST_F(FilesTest, AtomicWriteKeepsTheModeOfTheFile) {
  struct Case {
    const char* name;
    mode_t existing;  // 0: the file is new
    mode_t umask;
    mode_t after;
  } cases[] = {
      {"private.txt", 0600, 022, 0600},
      {"group.txt", 0640, 077, 0640},
      {"shared.txt", 0664, 022, 0664},
      {"new-022.txt", 0, 022, 0644},
      {"new-077.txt", 0, 077, 0600},
      {"new-002.txt", 0, 002, 0664},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = root_ / c.name;
    if (c.existing != 0) {
      Write(path, "old");
      fs::permissions(path, static_cast<fs::perms>(c.existing));
    }
    const mode_t saved = ::umask(c.umask);
    const bool ok = WriteFileAtomic(path.string(), "new");
    ::umask(saved);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(ModeOf(path), c.after);
  }
}

TEST_F(FilesTest, AtomicWriteLeavesTheProcessUmaskAlone) {
  const int before = umaskCalls.load();
  ASSERT_TRUE(WriteFileAtomic(Win("/dat/fresh.txt"), "x"));
  ASSERT_TRUE(WriteFileAtomic(Win("/dat/jiskj.inf"), "y"));
  EXPECT_EQ(umaskCalls.load(), before);
}

// Saving through a symbolic link writes the file it names; the link stays a link. Relative
// links are taken from the link's own folder; a dangling link creates its target.
TEST_F(FilesTest, AtomicWriteFollowsSymbolicLinks) {
  fs::create_directories(root_ / "links");
  fs::create_symlink(root_ / "dat" / "jiskj.inf", root_ / "links" / "absolute");
  fs::create_symlink("../dat/userdict.jk", root_ / "links" / "relative");
  fs::create_symlink("absolute", root_ / "links" / "chained");
  fs::create_symlink("../dat/later.txt", root_ / "links" / "dangling");
  fs::permissions(root_ / "dat" / "userdict.jk", static_cast<fs::perms>(0600));
  struct Case {
    const char* link;
    fs::path target;
  } cases[] = {
      {"absolute", root_ / "dat" / "jiskj.inf"},
      {"relative", root_ / "dat" / "userdict.jk"},
      {"chained", root_ / "dat" / "jiskj.inf"},
      {"dangling", root_ / "dat" / "later.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const fs::path link = root_ / "links" / c.link;
    ASSERT_TRUE(WriteFileAtomic(link.string(), std::string("via ") + c.link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(c.target), std::string("via ") + c.link);
  }
  EXPECT_EQ(ModeOf(root_ / "dat" / "userdict.jk"), 0600u);
  fs::create_symlink("loop-b", root_ / "links" / "loop-a");
  fs::create_symlink("loop-a", root_ / "links" / "loop-b");
  EXPECT_FALSE(WriteFileAtomic((root_ / "links" / "loop-a").string(), "x"));
}

// A second user of this machine, made for the test when it runs as root and none is there;
// removed again by the test that made it.
class OtherUser {
 public:
  static constexpr const char* kName = "tavlin-other";
  OtherUser() {
    if (::geteuid() != 0) {
      why_ = "it takes root to make a second user";
      return;
    }
    if (::getpwnam(kName) == nullptr) {
      const std::string add = std::string("useradd --system --no-create-home --shell /usr/sbin/nologin ") + kName +
                              " >/dev/null 2>&1";
      made_ = std::system(add.c_str()) == 0;
    }
    const passwd* user = ::getpwnam(kName);
    if (user == nullptr) {
      why_ = "useradd could not make the user " + std::string(kName);
      return;
    }
    uid_ = user->pw_uid;
    gid_ = user->pw_gid;
  }
  ~OtherUser() {
    if (made_) (void)std::system((std::string("userdel ") + kName + " >/dev/null 2>&1").c_str());
  }
  // Empty when the user is there; else why not.
  const std::string& Missing() const { return why_; }
  uid_t uid() const { return uid_; }
  // Makes the symbolic link as that user: true when it was made.
  bool MakeLink(const fs::path& target, const fs::path& link) const {
    const pid_t child = ::fork();
    if (child == 0) {
      const bool as = ::setgid(gid_) == 0 && ::setuid(uid_) == 0;
      ::_exit(as && ::symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
  }

 private:
  std::string why_;
  bool made_ = false;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

// In a folder everyone may write to and that is sticky (as /tmp), a link that another user
// made is not followed: a save through it would replace whatever file of ours it names. Our
// own links there, links of the folder's owner, and links in folders without the sticky bit
// are followed as everywhere.
TEST_F(FilesTest, AnotherUsersLinkInASharedStickyFolderIsNotFollowed) {
  const OtherUser other;
  if (!other.Missing().empty()) GTEST_SKIP() << "no second user: " << other.Missing();
  // The other user passes through the test's folder to the shared ones.
  fs::permissions(root_, static_cast<fs::perms>(0711));
  fs::create_directories(root_ / "home");
  const fs::path notes = root_ / "home" / "notes.txt";
  Write(notes, "mine");
  auto shared = [&](const char* name, unsigned mode, uid_t owner) {
    fs::create_directories(root_ / name);
    EXPECT_EQ(::chown((root_ / name).c_str(), owner, static_cast<gid_t>(-1)), 0);
    fs::permissions(root_ / name, static_cast<fs::perms>(mode));
    return root_ / name;
  };
  const fs::path sticky = shared("sticky", 01777, ::geteuid());
  const fs::path theirs = shared("theirs", 01777, other.uid());
  const fs::path open = shared("open", 0777, ::geteuid());
  std::vector<std::string> boxes;
  SetMessageBoxHook([&](const MessageBoxRequest& request) {
    boxes.push_back(request.text);
    return IDOK;
  });

  ASSERT_TRUE(other.MakeLink(notes, sticky / "report.txt"));
  EXPECT_FALSE(WriteFileAtomic((sticky / "report.txt").string(), "replaced"));
  EXPECT_EQ(Contents(notes), "mine");
  EXPECT_TRUE(fs::is_symlink(sticky / "report.txt"));
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "home"), fs::directory_iterator()), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find((sticky / "report.txt").string()), std::string::npos) << boxes[0];
  EXPECT_EQ(ResolveFilePath((sticky / "report.txt").string()), "");

  struct Case {
    const char* what;
    fs::path link;
    bool byOther;
  } followed[] = {
      {"our own link in the sticky folder", sticky / "ours.txt", false},
      {"the owner's link in its sticky folder", theirs / "report.txt", true},
      {"another user's link in a folder without the sticky bit", open / "report.txt", true},
  };
  for (const Case& c : followed) {
    SCOPED_TRACE(c.what);
    if (c.byOther)
      ASSERT_TRUE(other.MakeLink(notes, c.link));
    else
      fs::create_symlink(notes, c.link);
    EXPECT_TRUE(WriteFileAtomic(c.link.string(), c.what));
    EXPECT_EQ(Contents(notes), c.what);
  }
  EXPECT_EQ(boxes.size(), 1u);
  SetMessageBoxHook(nullptr);
}

// Every way of naming one file reaches that file and takes its lock, so that writers of the
// file through different names wait for each other.
TEST_F(FilesTest, EverySpellingOfAFileResolvesToItAndTakesItsLock) {
  fs::create_directories(root_ / "dat" / "sub");
  fs::create_symlink("jiskj.inf", root_ / "dat" / "link.inf");
  fs::create_symlink("../JISKJ.INF", root_ / "dat" / "sub" / "upper");  // names it in another case
  fs::create_symlink("new.ini", root_ / "dat" / "soon.ini");            // names a file not made yet
  const std::string real = (fs::canonical(root_) / "dat" / "jiskj.inf").string();
  const std::string fresh = (fs::canonical(root_) / "dat" / "new.ini").string();
  const struct {
    const char* spelling;
    std::string resolved;
  } cases[] = {
      {"/dat/jiskj.inf", real},          {"\\DAT\\JisKJ.INF", real},
      {"/dat/./sub/../jiskj.inf", real}, {"/dat//link.inf", real},
      {"/DAT/LINK.INF", real},           {"/dat/sub/upper", real},
      {"/Dat/Sub/../../dat/sub/./upper", real},
      {"/dat/new.ini", fresh},           {"/dat/sub/../soon.ini", fresh},
  };
  const std::string lock = LockPathFor(real);
  ASSERT_FALSE(lock.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spelling);
    EXPECT_EQ(ResolveFilePath(Win(c.spelling)), c.resolved);
    EXPECT_EQ(LockPathFor(Win(c.spelling)), LockPathFor(c.resolved));
  }
  // A file not made yet has one lock for every case of its name: two writers making it under
  // two spellings then make it once.
  EXPECT_EQ(LockPathFor(Win("/dat/NEW.INI")), LockPathFor(fresh));
  EXPECT_NE(LockPathFor(fresh), lock);
  EXPECT_NE(LockPathFor(Win("/dat/userdict.jk")), lock);
}

// The temporary name must fit the folder's limit on a name (255 bytes here) whatever the
// length of the target's name.
TEST_F(FilesTest, AtomicWriteSavesNamesUpToTheLimit) {
  for (std::size_t length : {1u, 200u, 245u, 246u, 250u, 255u}) {
    SCOPED_TRACE(length);
    const fs::path path = root_ / std::string(length, 'n');
    ASSERT_TRUE(WriteFileAtomic(path.string(), "first"));
    ASSERT_TRUE(WriteFileAtomic(path.string(), "second"));
    EXPECT_EQ(Contents(path), "second");
    fs::remove(path);
  }
  int entries = 0;
  for (auto& entry : fs::directory_iterator(root_)) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1);  // "dat" alone: no temporary left behind
}

TEST_F(FilesTest, PrivateFolderIsOursAloneAndGoesWithEverythingInIt) {
  std::string first;
  {
    PrivateFolder a("tavtest-");
    PrivateFolder b("tavtest-");
    first = a.Path();
    ASSERT_FALSE(a.Path().empty());
    ASSERT_FALSE(b.Path().empty());
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_EQ(a.Path().back(), '/');
    EXPECT_EQ(ModeOf(a.Path()), 0700u);
    EXPECT_NE(a.Path().find("tavtest-" + std::to_string(::getpid()) + "-"), std::string::npos);
    Write(a.Path() + "work", "x");
  }
  EXPECT_FALSE(fs::exists(first));
}

TEST_F(FilesTest, ReplaceFileRenamesOverTheTarget) {
  Write(root_ / "dat" / "new.tmp", "fresh");
  ASSERT_TRUE(ReplaceFile(Win("/dat/NEW.tmp"), Win("\\dat\\JisKJ.inf")));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(Win("/dat/jiskj.inf"), &bytes));
  EXPECT_EQ(bytes, "fresh");
  EXPECT_FALSE(FileExists(Win("/dat/new.tmp")));
}

// Sets an environment variable (or removes it) for the length of a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(FilesTest, WithoutXdgRuntimeDirTheRuntimeFolderIsInTheUsersHomeAndOnlyEverOurs) {
  std::vector<std::string> reports;
  SetMessageBoxHook([&](const MessageBoxRequest& request) {
    reports.push_back(request.text);
    return IDOK;
  });
  ScopedEnv noXdg("XDG_RUNTIME_DIR", nullptr);
  {
    const fs::path home = root_ / "home";
    fs::create_directories(home);
    ScopedEnv homeEnv("HOME", home.c_str());
    const std::string folder = UserRuntimeFolder();
    EXPECT_EQ(folder, (home / ".cache/tavlin/run/").string());
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_TRUE(reports.empty());
  }
  // A folder that is not ours alone is never used, and the report says why.
  const struct {
    const char* what;
    void (*make)(const fs::path& run);
    const char* reason;
  } cases[] = {
      {"a link", [](const fs::path& run) {
         fs::create_directories(run.parent_path() / "elsewhere");
         fs::create_directory_symlink("elsewhere", run);
       }, "symbolic link"},
      {"a file", [](const fs::path& run) { std::ofstream(run) << "x"; }, "not a folder"},
      {"open to others", [](const fs::path& run) {
         fs::create_directories(run);
         ::chmod(run.c_str(), 0777);
       }, "mode 0777"},
      {"another user's", [](const fs::path& run) {
         fs::create_directories(run);
         ::chmod(run.c_str(), 0700);
         if (::chown(run.c_str(), 65534, 65534) != 0) ::chmod(run.c_str(), 0755);
       }, ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path home = root_ / ("home" + std::to_string(n++));
    const fs::path run = home / ".cache/tavlin/run";
    fs::create_directories(run.parent_path());
    c.make(run);
    ScopedEnv homeEnv("HOME", home.c_str());
    reports.clear();
    EXPECT_EQ(UserRuntimeFolder(), "");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(run.string()), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(c.reason), std::string::npos) << reports[0];
  }
  SetMessageBoxHook(nullptr);
}

TEST(Paths, Normalize) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"\\dat\\", "/dat/"},         {".\\dat\\JisKJ.inf", "./dat/JisKJ.inf"},
                        {"a//b\\\\c", "a/b/c"},        {"C:\\webshare\\x", "C:/webshare/x"},
                        {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(NormalizePath(c.in), c.out) << c.in;
}

TEST(Paths, InstallFolderFollowsTheEnvironmentOverride) {
  const char* old = std::getenv("TAVLIN_HOME");
  std::string saved = old ? old : "";
  ::setenv("TAVLIN_HOME", "/opt/tavlin", 1);
  EXPECT_EQ(InstallFolder(), "/opt/tavlin/");
  EXPECT_EQ(InstallDataFolder(), "/opt/tavlin/dat/");
  // Without the override it is the folder the platform library was loaded from.
  ::unsetenv("TAVLIN_HOME");
  EXPECT_TRUE(FileExists(InstallFolder() + "libtvplatform.so"));
  if (old) ::setenv("TAVLIN_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace plat
