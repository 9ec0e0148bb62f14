/*
 * Checks reading and writing of INI files against real files in a private folder. The fixture
 * tests start from one known file and look at results in two ways: through the reading functions,
 * and as raw bytes where the untouched lines matter. The last test lets several processes write
 * one file under different names at the same time, which shows that the lock and the lookup of the
 * path work together.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/platform_test_env.h"
#include "platform/process_launch.h"

namespace plat {
namespace {

using testing::PrivateFolders;

// The file is written anew before each test, so no test sees another's changes. Its odd spots are
// there on purpose: blanks around a value, blanks inside quotes, an empty value, and a number with
// letters after it.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = PrivateFolders::Root() + "/DefaultSettings.ini";
    ASSERT_TRUE(WriteFileAtomic(file_,
                                "; shipped with the palette\r\n"
                                "[RegistryKey]\r\n"
                                "Company = Pliv \r\n"
                                "Product=\"  Palette  \"\r\n"
                                "Empty=\r\n"
                                "\r\n"
                                "[TAVLIN/KJ]\r\n"
                                "Toggle=1\r\n"
                                "Enable=-12abc\r\n"
                                "Nothing=x\r\n"));
  }
  // Read in binary and without the profile code, so a changed line end or a lost comment shows up.
  std::string Bytes() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::string file_;
};

TEST_F(ProfileTest, ReadsFindNamesInAnyCaseTrimAndUnquote) {
  const struct {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"RegistryKey", "Company", "Pliv"},
      {"registrykey", "COMPANY", "Pliv"},
      {"RegistryKey", "Product", "  Palette  "},
      {"RegistryKey", "Empty", ""},
      {"RegistryKey", "Missing", "fallback"},
      {"NoSection", "Company", "fallback"},
      {"TAVLIN/KJ", "Company", "fallback"},  // keys belong to their own section
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "fallback", file_), c.expected);
  }
  EXPECT_EQ(GetPrivateProfileString("RegistryKey", "Company", "d", file_ + ".missing"), "d");
}

TEST_F(ProfileTest, IntegersReadTheLeadingNumber) {
  EXPECT_EQ(GetPrivateProfileInt("TAVLIN/KJ", "Toggle", 7, file_), 1);
  // "-12abc" gives -12, the digits up to the first letter. "x" below has none and gives 0, while
  // an empty value gives the fallback 7.
  EXPECT_EQ(GetPrivateProfileInt("TAVLIN/KJ", "Enable", 7, file_), -12);
  EXPECT_EQ(GetPrivateProfileInt("TAVLIN/KJ", "Nothing", 7, file_), 0);
  EXPECT_EQ(GetPrivateProfileInt("RegistryKey", "Empty", 7, file_), 7);
  EXPECT_EQ(GetPrivateProfileInt("TAVLIN/KJ", "Missing", 7, file_), 7);
}

TEST_F(ProfileTest, WritesChangeOnlyTheirLineAndKeepTheRest) {
  // The four writes take the four paths: replace a line, add a key, remove a key, and add a
  // section. "Company" keeps the file's spelling, and "Count=5" lands above the blank line that
  // ends its section.
  ASSERT_TRUE(WritePrivateProfileString("registrykey", "company", "Other", file_));
  ASSERT_TRUE(WritePrivateProfileInt("RegistryKey", "Count", 5, file_));
  ASSERT_TRUE(WritePrivateProfileString("TAVLIN/KJ", "Nothing", std::nullopt, file_));
  ASSERT_TRUE(WritePrivateProfileString("OPTION", "INIT", "1", file_));
  EXPECT_EQ(Bytes(),
            "; shipped with the palette\r\n"
            "[RegistryKey]\r\n"
            "Company=Other\r\n"
            "Product=\"  Palette  \"\r\n"
            "Empty=\r\n"
            "Count=5\r\n"
            "\r\n"
            "[TAVLIN/KJ]\r\n"
            "Toggle=1\r\n"
            "Enable=-12abc\r\n"
            "[OPTION]\r\n"
            "INIT=1\r\n");
  ASSERT_TRUE(WritePrivateProfileString("RegistryKey", std::nullopt, std::nullopt, file_));
  EXPECT_EQ(GetPrivateProfileSectionNames(file_),
            (std::vector<std::string>{"TAVLIN/KJ", "OPTION"}));
  EXPECT_EQ(GetPrivateProfileString("RegistryKey", "Product", "gone", file_), "gone");
  // Removing what is not there changes nothing and is no failure.
  EXPECT_TRUE(WritePrivateProfileString("Nowhere", "x", std::nullopt, file_));
}

TEST_F(ProfileTest, SectionsAreListedAndReplacedWhole) {
  EXPECT_EQ(GetPrivateProfileKeyNames("TAVLIN/KJ", file_),
            (std::vector<std::string>{"Toggle", "Enable", "Nothing"}));
  // The three old entries have to go, not just be joined by the new ones.
  ASSERT_TRUE(WritePrivateProfileSection("TAVLIN/KJ", {{"A", "1"}, {"B", "two"}}, file_));
  EXPECT_EQ(GetPrivateProfileSection("tavlin/kj", file_),
            (std::vector<ProfileEntry>{{"A", "1"}, {"B", "two"}}));
  // An empty list still makes the header, so the section is listed although it has no entries.
  ASSERT_TRUE(WritePrivateProfileSection("BUTTON", {}, file_));
  EXPECT_EQ(GetPrivateProfileSectionNames(file_),
            (std::vector<std::string>{"RegistryKey", "TAVLIN/KJ", "BUTTON"}));
  EXPECT_TRUE(GetPrivateProfileSection("BUTTON", file_).empty());
}

TEST_F(ProfileTest, ANewFileIsCreatedAndAMissingFolderFails) {
  const std::string fresh = PrivateFolders::Root() + "/AddinSettings.ini";
  ASSERT_TRUE(WritePrivateProfileString("ADDIN", "WordSupported", "1", fresh));
  EXPECT_EQ(GetPrivateProfileInt("ADDIN", "WordSupported", 0, fresh), 1);
  // The file is created when missing, but not the folder "no" above it.
  EXPECT_FALSE(WritePrivateProfileString("ADDIN", "x", "1", PrivateFolders::Root() + "/no/a.ini"));
}

TEST_F(ProfileTest, WhatCannotBeReadBackIsRefusedAndNothingIsWritten) {
  // Compared after each refusal, since a false result alone would not show that the file was left
  // as it was.
  const std::string before = Bytes();
  const struct {
    const char* what;
    std::string section;
    std::optional<std::string> key;
    std::optional<std::string> value;
  } refused[] = {
      {"a value making a section", "RegistryKey", "Company", "x\r\n[Admin]\r\nEnabled=1"},
      {"a value with a line feed", "RegistryKey", "Company", "x\ny"},
      {"a key with '='", "RegistryKey", "a=b", "1"},
      {"a key read as a comment", "RegistryKey", ";key", "1"},
      {"a key read as a section", "RegistryKey", "[key", "1"},
      {"a key with a line end", "RegistryKey", "a\rb", "1"},
      {"an empty key", "RegistryKey", "", "1"},
      {"a key trimmed on reading", "RegistryKey", " Company", "1"},
      {"a section with ']'", "Sec]tion", "k", "1"},
      {"a section with a line end", "Sec\ntion", "k", "1"},
      {"an empty section", "", "k", "1"},
      {"a section trimmed on reading", "RegistryKey ", "k", "1"},
      {"a section removed by a name it cannot have", "Sec]tion", std::nullopt, std::nullopt},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    // A missing key or value has to stay nullopt, because an empty text means something else: an
    // empty key is refused, an empty value is stored. The views point into the table, which
    // outlives the calls.
    std::optional<std::string_view> key, value;
    if (c.key) key = *c.key;
    if (c.value) value = *c.value;
    EXPECT_FALSE(WritePrivateProfileString(c.section, key, value, file_));
    // This function has no form for a missing key or value, so harmless ones stand in. In the last
    // case the section name is then the only thing to refuse.
    EXPECT_FALSE(WritePrivateProfileSection(c.section, {{c.key.value_or("k"), c.value.value_or("v")}}, file_));
    EXPECT_EQ(Bytes(), before);
  }
  EXPECT_EQ(GetPrivateProfileSectionNames(file_), (std::vector<std::string>{"RegistryKey", "TAVLIN/KJ"}));

  // Values that reading would change are stored so that they read back as written.
  const char* kept[] = {"  lead", "trail\t", "\"quoted\"", "\"", "a=b", ";x", "[x]", "", "\"\""};
  for (const char* value : kept) {
    SCOPED_TRACE(value);
    // The same key is overwritten in each round, so every value but the first also goes through
    // the replacing of an existing line.
    ASSERT_TRUE(WritePrivateProfileString("Values", "v", value, file_));
    EXPECT_EQ(GetPrivateProfileString("Values", "v", "missing", file_), value);
    ASSERT_TRUE(WritePrivateProfileSection("Whole", {{"w", value}}, file_));
    EXPECT_EQ(GetPrivateProfileSection("Whole", file_), (std::vector<ProfileEntry>{{"w", value}}));
  }
}

TEST(ProfileFileTest, EverySpellingOfOneFileIsOneProfile) {
  const std::string root = PrivateFolders::Root() + "/ini-spellings";
  std::filesystem::create_directories(root + "/sub");
  const std::string file = root + "/f.ini";
  ASSERT_TRUE(WritePrivateProfileString("Shared", "first", "1", file));
  // The link's target is relative, so it is looked up in the link's own folder and leads to root +
  // "/f.ini".
  std::filesystem::create_symlink("f.ini", root + "/link.ini");
  // The plain path, another case, a detour through a folder, and the link in another case. A
  // spelling taken for a file of its own would put its keys elsewhere or use another lock, and the
  // count at the end would fall short.
  const std::string spellings[] = {file, root + "/F.INI", root + "/sub/../f.ini",
                                   root + "/./Link.ini"};
  constexpr int kEach = 60;
  std::vector<std::unique_ptr<ChildProcess>> writers;
  for (std::size_t w = 0; w < std::size(spellings); ++w) {
    // Each writer gets its own prefix, "w0_" to "w3_", so their keys cannot collide and a missing
    // key means a lost change. All are started before the first wait, so that they can overlap.
    writers.push_back(LaunchProcess({TAV_PLATFORM_HELPER, "ini-write", spellings[w], "Shared",
                                     "w" + std::to_string(w) + "_", std::to_string(kEach)}));
    ASSERT_TRUE(writers.back());
  }
  for (auto& writer : writers) {
    ASSERT_TRUE(writer->Wait(60000));
    EXPECT_EQ(writer->ExitCode(), 0);
  }
  // Four writers with 60 keys each, and "first" from the start: 4 * 60 + 1 = 241.
  EXPECT_EQ(GetPrivateProfileKeyNames("Shared", file).size(), std::size(spellings) * kEach + 1);
  // Writing through the link must replace the file it leads to and not the link itself.
  EXPECT_TRUE(std::filesystem::is_symlink(root + "/link.ini"));
}

}  // namespace
}  // namespace plat
