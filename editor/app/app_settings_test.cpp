// The settings an empty registry yields, the two-hive readers and the kept translation mode.
#include "editor/app/app_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/platform_test_env.h"
#include "platform/registry.h"

namespace tav::app {
namespace {

// The machine hive lies in an installation folder of the test's own.
class InstallFolderEnv : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/tavapp-XXXXXX";
    root_ = ::mkdtemp(pattern);
    ::setenv("TAVLIN_HOME", root_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

 private:
  std::string root_;
};
[[maybe_unused]] ::testing::Environment* const kInstall =
    ::testing::AddGlobalTestEnvironment(new InstallFolderEnv);

TEST(AppSettingsTest, AnEmptyRegistryGivesTheDefaults) {
  const AppSettings settings;
  const win::EditorSettings& window = settings;
  EXPECT_TRUE(AppSettings::ClearOnLoad());
  EXPECT_TRUE(AppSettings::AutoTranslate());
  EXPECT_FALSE(window.QuoteStrip());
  EXPECT_EQ(window.QuoteMarks(), ">|");
  EXPECT_EQ(window.RightJapaneseColour(), 0x6D6D6Du);
  EXPECT_EQ(AppSettings::LoadTransMode(), 0);
  EXPECT_EQ(AppSettings::GetProfileString("SYSTEM", "HelpFilePath", "tavlin.chm"), "tavlin.chm");
}

TEST(AppSettingsTest, TheTwoHiveReadersFallBackToTheMachineHive) {
  {
    plat::RegistryHive machine(plat::InstallFolder() + "machine.reg", true);
    ASSERT_EQ(machine.SetValue(std::string(kProductKey) + "\\DISPLAY", "Width",
                               plat::RegValue::Dword(640)),
              plat::RegStatus::kOk);
    ASSERT_EQ(machine.SetValue(std::string(kProductKey) + "\\DISPLAY", "Name",
                               plat::RegValue::String("machine")),
              plat::RegStatus::kOk);
    ASSERT_EQ(machine.SetValue(std::string(kProductKey) + "\\DISPLAY", "Long",
                               plat::RegValue::Binary("12345")),
              plat::RegStatus::kOk);
  }
  EXPECT_EQ(AppSettings::GetProfileInt("DISPLAY", "Width", 1), 640);
  EXPECT_EQ(AppSettings::GetUserInt("DISPLAY", "Width", 1), 1);
  EXPECT_EQ(AppSettings::GetProfileString("DISPLAY", "Name", ""), "machine");
  // A value longer than four bytes is no integer.
  EXPECT_EQ(AppSettings::GetProfileInt("DISPLAY", "Long", 7), 7);
  ASSERT_TRUE(AppSettings::WriteUserInt("DISPLAY", "Width", 800));
  EXPECT_EQ(AppSettings::GetProfileInt("DISPLAY", "Width", 1), 800);
}

// The window reads the paste settings when it pastes: a change takes effect at once.
TEST(AppSettingsTest, TheWindowReadsThePasteSettingsAtEachUse) {
  const AppSettings settings;
  const win::EditorSettings& window = settings;
  ASSERT_TRUE(AppSettings::WriteUserInt("SYSTEM", "RefCut", 1));
  ASSERT_TRUE(AppSettings::WriteUserString("SYSTEM", "RefStr", "#"));
  EXPECT_TRUE(window.QuoteStrip());
  EXPECT_EQ(window.QuoteMarks(), "#");
  ASSERT_TRUE(AppSettings::WriteUserInt("SYSTEM", "RefCut", 0));
  EXPECT_FALSE(window.QuoteStrip());
}

TEST(AppSettingsTest, TheModeIsKeptOnlyWhenTheCommandLineGaveNone) {
  AppSettings settings;
  settings.Switches().direction = 2;
  settings.SaveTransMode(1);
  EXPECT_EQ(AppSettings::LoadTransMode(), 0);
  settings.Switches().direction = -1;
  settings.SaveTransMode(1);
  EXPECT_EQ(AppSettings::LoadTransMode(), 1);
  AppSettings::WriteUserInt("MODE", "TRANSMODE", 9);
  EXPECT_EQ(AppSettings::LoadTransMode(), 0);
}

TEST(AppSettingsTest, TheFoldersComeFromTheProgramsPath) {
  AppSettings settings;
  ASSERT_TRUE(settings.InitPaths("/opt/tavlin/bin/tavlin2"));
  EXPECT_EQ(settings.ProgramFolder(), "/opt/tavlin/bin/");
  EXPECT_EQ(settings.DataFolder(), "/opt/tavlin/bin/dat");
  EXPECT_EQ(AppSettings::GetUserString("", "FilePath", ""), "/opt/tavlin/bin");
  EXPECT_EQ(AppSettings::GetUserString("", "FileName", ""), "/opt/tavlin/bin/tavlin2");
}

}  // namespace
}  // namespace tav::app
