#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

TEST_F(FilesTest, ReplaceFileRenamesOverTheTarget) {
  Write(root_ / "dat" / "new.tmp", "fresh");
  ASSERT_TRUE(ReplaceFile(Win("/dat/NEW.tmp"), Win("\\dat\\JisKJ.inf")));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(Win("/dat/jiskj.inf"), &bytes));
  EXPECT_EQ(bytes, "fresh");
  EXPECT_FALSE(FileExists(Win("/dat/new.tmp")));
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
  if (old) {
    ::setenv("TAVLIN_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("TAVLIN_HOME");
  }
  // Without the override it is the folder the platform library was loaded from.
  if (!old) {
    EXPECT_TRUE(FileExists(InstallFolder() + "libtvplatform.so"));
  }
}

}  // namespace
}  // namespace plat
