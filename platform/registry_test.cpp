#include "platform/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/platform_test_env.h"
#include "platform/process_launch.h"

namespace plat {
namespace {

using testing::PrivateFolders;

std::string HivePath() { return PrivateFolders::Root() + "/user.reg"; }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(RegistryTest, ValuesOfEveryTypeSurviveAFreshReadWithNamesInAnyCase) {
  const std::string key = "Software\\Pliv\\Tavlin V2\\SYSTEM";
  std::string allBytes;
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
    RegistryHive hive(HivePath(), true);
    for (const auto& c : cases) ASSERT_EQ(hive.SetValue(key, c.name, c.value), RegStatus::kOk);
  }
  RegistryHive again(HivePath(), true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(again.QueryValue("software\\PLIV\\tavlin v2\\system", c.name), c.value);
  }
  EXPECT_EQ(again.QueryValue(key, "CLRLOAD")->AsDword(), 1u);
  EXPECT_EQ(again.QueryValue(key, "clrload")->AsString(), std::nullopt);  // not a text
  EXPECT_EQ(again.QueryValue(key, "Missing"), std::nullopt);
  EXPECT_EQ(again.QueryValue("Software\\Pliv\\Nowhere", "ClrLoad"), std::nullopt);
  // Writing in another case replaces the value and takes the new spelling.
  ASSERT_EQ(again.SetValue(key, "CLRLOAD", RegValue::Dword(0)), RegStatus::kOk);
  EXPECT_EQ(again.QueryValue(key, "ClrLoad")->AsDword(), 0u);
  EXPECT_EQ(again.ValueNames(key).size(), std::size(cases));
}

TEST(RegistryTest, KeysAreCreatedWithTheirParentsAndDeletedOnlyWithoutSubkeys) {
  RegistryHive hive(HivePath(), true);
  ASSERT_EQ(hive.SetValue("Software\\Pliv\\Tavlin V2\\MODE", "TRANSMODE", RegValue::Dword(2)),
            RegStatus::kOk);
  ASSERT_EQ(hive.CreateKey("Software\\Pliv\\Tavlin V2\\DIR"), RegStatus::kOk);
  EXPECT_TRUE(hive.KeyExists("SOFTWARE\\pliv"));
  EXPECT_EQ(hive.SubKeyNames("software\\pliv\\tavlin v2"),
            (std::vector<std::string>{"DIR", "MODE"}));
  EXPECT_EQ(hive.SubKeyNames("Software"), (std::vector<std::string>{"Pliv"}));

  EXPECT_EQ(hive.DeleteKey("Software\\Pliv"), RegStatus::kHasSubkeys);
  EXPECT_EQ(hive.DeleteValue("Software\\Pliv\\Tavlin V2\\MODE", "Other"), RegStatus::kNotFound);
  EXPECT_EQ(hive.DeleteValue("Software\\Pliv\\Tavlin V2\\MODE", "transmode"), RegStatus::kOk);
  EXPECT_TRUE(hive.KeyExists("Software\\Pliv\\Tavlin V2\\MODE"));  // the key stays
  EXPECT_EQ(hive.DeleteKey("Software\\Pliv\\Tavlin V2\\MODE"), RegStatus::kOk);
  EXPECT_EQ(hive.DeleteKey("Software\\Pliv\\Tavlin V2\\MODE"), RegStatus::kNotFound);
  EXPECT_EQ(hive.SubKeyNames("Software\\Pliv\\Tavlin V2"), (std::vector<std::string>{"DIR"}));
}

TEST(RegistryTest, AReadOnlyHiveIsReadButNeverChanged) {
  {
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
  EXPECT_EQ(machine.CreateKey("Software\\Other"), RegStatus::kAccessDenied);
  EXPECT_EQ(Slurp(HivePath()), before);
}

TEST(RegistryTest, ACorruptFileIsKeptAsideAndReportedNotEmptied) {
  const std::string garbage = "TAVLIN-REGISTRY 1\n[Software]\n\"broken=dword:zz\n";
  ASSERT_TRUE(WriteFileAtomic(HivePath(), garbage));
  std::vector<std::string> reports;
  SetMessageBoxHook([&](const MessageBoxRequest& request) {
    reports.push_back(request.text);
    return IDOK;
  });

  RegistryHive hive(HivePath(), true);
  EXPECT_EQ(hive.QueryValue("Software", "broken"), std::nullopt);
  ASSERT_EQ(reports.size(), 1u);
  std::vector<std::string> aside;
  for (const auto& entry : std::filesystem::directory_iterator(PrivateFolders::Root())) {
    if (entry.path().filename().string().starts_with("user.reg.corrupt-")) {
      aside.push_back(entry.path());
    }
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(reports[0].find(aside[0]), std::string::npos);  // the report names where it went
  EXPECT_EQ(Slurp(aside[0]), garbage);

  ASSERT_EQ(hive.SetValue("Software", "fresh", RegValue::Dword(1)), RegStatus::kOk);
  EXPECT_EQ(Slurp(aside[0]), garbage);
  EXPECT_EQ(reports.size(), 1u);
  SetMessageBoxHook(nullptr);
}

TEST(RegistryTest, ProcessesWritingAtOnceLoseNoValue) {
  constexpr int kWriters = 4;
  constexpr int kEach = 40;
  std::vector<std::unique_ptr<ChildProcess>> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.push_back(LaunchProcess({TAV_PLATFORM_HELPER, "reg-write", HivePath(),
                                     "Software\\Pliv\\Shared", "w" + std::to_string(w) + "_",
                                     std::to_string(kEach)}));
    ASSERT_TRUE(writers.back());
  }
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
      ASSERT_TRUE(value) << w << " " << i;
      EXPECT_EQ(value->AsDword(), static_cast<std::uint32_t>(i));
    }
  }
}

TEST(RegistryTest, RootsByName) {
  EXPECT_EQ(RegistryRootByName("HKCU"), RegRoot::kCurrentUser);
  EXPECT_EQ(RegistryRootByName("HKEY_LOCAL_MACHINE"), RegRoot::kLocalMachine);
  EXPECT_EQ(RegistryRootByName("hkcu"), std::nullopt);
  EXPECT_NE(RegistryRoot(RegRoot::kCurrentUser), nullptr);
  EXPECT_FALSE(RegistryRoot(RegRoot::kLocalMachine)->writable());
  EXPECT_EQ(RegistryRoot(RegRoot::kClassesRoot), nullptr);
}

}  // namespace
}  // namespace plat
