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
    // This must be a writable array, because mkdtemp puts the real name over the X's in place.
    char pattern[] = "/tmp/tavapp-XXXXXX";
    root_ = ::mkdtemp(pattern);
    ::setenv("TAVLIN_HOME", root_.c_str(), 1);
  }
  // Runs once after the last test, so all tests in the program share the one folder.
  void TearDown() override { std::filesystem::remove_all(root_); }

 private:
  std::string root_;
};
// The initialiser registers the environment before main runs the tests, and googletest then owns
// and deletes the object. The pointer itself is not used again.
[[maybe_unused]] ::testing::Environment* const kInstall =
    ::testing::AddGlobalTestEnvironment(new InstallFolderEnv);

// These expectations hold only while nothing is stored under the entries; later tests here write
// RefCut, RefStr and TRANSMODE.
TEST(AppSettingsTest, AnEmptyRegistryGivesTheDefaults) {
  const AppSettings settings;
  // The reference to the base class makes the calls go through the virtual functions, the way the
  // editor window reaches them.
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
    // This hive object writes the machine file directly, as AppSettings has no writer for that
    // hive. The block ends its life before the readers are tried.
    plat::RegistryHive machine(plat::InstallFolder() + "machine.reg", true);
    ASSERT_EQ(machine.SetValue(std::string(kProductKey) + "\\DISPLAY", "Width",
                               plat::RegValue::Dword(640)),
              plat::RegStatus::kOk);
    ASSERT_EQ(machine.SetValue(std::string(kProductKey) + "\\DISPLAY", "Name",
                               plat::RegValue::String("machine")),
              plat::RegStatus::kOk);
    // Five bytes, one more than AsInt takes. Binary data leaves the length as the only reason for
    // refusal, where a string would be refused for its type too.
    ASSERT_EQ(machine.SetValue(std::string(kProductKey) + "\\DISPLAY", "Long",
                               plat::RegValue::Binary("12345")),
              plat::RegStatus::kOk);
  }
  EXPECT_EQ(AppSettings::GetProfileInt("DISPLAY", "Width", 1), 640);
  // The user-only reader does not see the machine's 640 and gives its fallback.
  EXPECT_EQ(AppSettings::GetUserInt("DISPLAY", "Width", 1), 1);
  EXPECT_EQ(AppSettings::GetProfileString("DISPLAY", "Name", ""), "machine");
  // A value longer than four bytes is no integer.
  EXPECT_EQ(AppSettings::GetProfileInt("DISPLAY", "Long", 7), 7);
  ASSERT_TRUE(AppSettings::WriteUserInt("DISPLAY", "Width", 800));
  // The user's 800 now hides the machine's 640, which is still stored.
  EXPECT_EQ(AppSettings::GetProfileInt("DISPLAY", "Width", 1), 800);
}

// The window reads the paste settings when it pastes: a change takes effect at once.
TEST(AppSettingsTest, TheWindowReadsThePasteSettingsAtEachUse) {
  // Made before the writes below, so the test would fail if the object took its values at
  // construction.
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
  settings.Switches().direction = contract::Direction::kJapaneseToKorean;
  // With a direction on the command line nothing is written, so the load below still finds 0 and
  // not 1.
  settings.SaveTransMode(1);
  EXPECT_EQ(AppSettings::LoadTransMode(), 0);
  settings.Switches().direction = std::nullopt;
  settings.SaveTransMode(1);
  EXPECT_EQ(AppSettings::LoadTransMode(), 1);
  // Written past SaveTransMode to plant a mode outside 0 to 2, which the load must turn into 0.
  AppSettings::WriteUserInt("MODE", "TRANSMODE", 9);
  EXPECT_EQ(AppSettings::LoadTransMode(), 0);
}

// The main window's placement: the desktop's upper-left quarter when none is stored, the stored
// fields as far as they read, and always the normal state.
TEST(AppSettingsTest, TheWindowPlacementIsKeptAndOpensNormal) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    plat::RECT normal;
    plat::POINT maxPosition;
  };
  // On the 1920 by 1080 desktop used below the default right and bottom are 960 and 540. The
  // second row stores flags 2 and show command 3, which must not come back; the third ends after
  // the top edge; the last fails at its first field.
  const Case cases[] = {
      {nullptr, {50, 50, 960, 540}, {0, 0}},
      {"2,3,-1,-1,-8,-8,100,120,900,700", {100, 120, 900, 700}, {-8, -8}},
      {"1,1,0,0,0,0,30,40", {30, 40, 960, 540}, {0, 0}},
      {"rubbish", {50, 50, 960, 540}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    // Clears what the row before stored, so that no row passes on old text. It must succeed even
    // when nothing is stored.
    ASSERT_TRUE(AppSettings::DeleteUserValue("CORDINATE", "MAINWNDPLACE"));
    if (c.stored) {
      ASSERT_TRUE(AppSettings::WriteUserString("CORDINATE", "MAINWNDPLACE", c.stored));
    }
    const plat::WINDOWPLACEMENT p = AppSettings::LoadWindowPlacement(1920, 1080);
    EXPECT_EQ(p.length, 44u);
    EXPECT_EQ(p.flags, 1u);
    EXPECT_EQ(p.showCmd, static_cast<std::uint32_t>(plat::SW_SHOWNORMAL));
    EXPECT_EQ(p.rcNormalPosition.left, c.normal.left);
    EXPECT_EQ(p.rcNormalPosition.top, c.normal.top);
    EXPECT_EQ(p.rcNormalPosition.right, c.normal.right);
    EXPECT_EQ(p.rcNormalPosition.bottom, c.normal.bottom);
    EXPECT_EQ(p.ptMaxPosition.x, c.maxPosition.x);
  }
  // The minimised and maximised positions are not set here: the four zeros in the expected text
  // come from the structure's own defaults.
  plat::WINDOWPLACEMENT saved;
  saved.flags = 0;
  saved.showCmd = plat::SW_SHOWMAXIMIZED;
  saved.rcNormalPosition = {10, 20, 1010, 720};
  ASSERT_TRUE(AppSettings::SaveWindowPlacement(saved));
  EXPECT_EQ(AppSettings::GetUserString("CORDINATE", "MAINWNDPLACE", ""),
            "0,3,0,0,0,0,10,20,1010,720");
  // This desktop would give 400 and 300 by default, so 1010 and 720 can only come from the stored
  // text. The saved show command 3 is read and then replaced by the normal state.
  const plat::WINDOWPLACEMENT back = AppSettings::LoadWindowPlacement(800, 600);
  EXPECT_EQ(back.showCmd, static_cast<std::uint32_t>(plat::SW_SHOWNORMAL));
  EXPECT_EQ(back.rcNormalPosition.right, 1010);
  EXPECT_EQ(back.rcNormalPosition.bottom, 720);
}

TEST(AppSettingsTest, TheFoldersComeFromTheProgramsPath) {
  AppSettings settings;
  // InitPaths only splits the text, so no such program has to exist.
  ASSERT_TRUE(settings.InitPaths("/opt/tavlin/bin/tavlin2"));
  EXPECT_EQ(settings.ProgramFolder(), "/opt/tavlin/bin/");
  EXPECT_EQ(settings.DataFolder(), "/opt/tavlin/bin/dat");
  // The stored path has no final '/', unlike ProgramFolder above.
  EXPECT_EQ(AppSettings::GetUserString("", "FilePath", ""), "/opt/tavlin/bin");
  EXPECT_EQ(AppSettings::GetUserString("", "FileName", ""), "/opt/tavlin/bin/tavlin2");
}

}  // namespace
}  // namespace tav::app
