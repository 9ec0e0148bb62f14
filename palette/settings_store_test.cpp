/*
 * Checks the path functions against tables, then drives the registry and INI stores through their
 * public calls. What a store writes is often checked from the other side as well, in the hive or
 * in the file's raw text, so a write and a read that are wrong in the same way cannot hide each
 * other. The last test covers the shared defaults, which name the registry key the palette works
 * under. PaletteTest supplies the key and the file paths the fixtures use.
 */
#include "palette/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "palette/palette_test_support.h"

namespace gremmit {
namespace {

using testing::PaletteTest;

TEST(PathTest, JoinAndAncestors) {
  const struct {
    std::string base, p1, p2, p3;
    std::string joined;
  } joins[] = {
      {"Software", "", "B", "", "Software"},  // stops at the first empty part
      {"C:\\A\\", "B", "", "", "C:\\A\\B"},
      {"", "B", "C", "", "B\\C"},
      {"Software", "Pliv", "Palette", "BROWSER", "Software\\Pliv\\Palette\\BROWSER"},
  };
  for (const auto& c : joins) EXPECT_EQ(JoinPath(c.base, c.p1, c.p2, c.p3), c.joined) << c.joined;

  const struct {
    std::string path;
    int levels;
    std::string ancestor;
  } ancestors[] = {
      {"C:\\A\\B\\x.exe", 1, "C:\\A\\B"}, {"C:\\A\\B\\x.exe", 2, "C:\\A"},
      {"C:\\A\\B", 2, "C:\\"},            {"C:\\A", 1, "C:\\"},
      {"\\X", 1, "\\"},                   {"C:\\", 3, "C:\\"},
      {"\\", 1, "\\"},                    {"", 1, ""},
      {"name\\", 1, "name"},              {"\\home\\u\\bin\\", 1, "\\home\\u"},
      {"\\a\\b", 0, "\\a"},  // at least one level
  };
  for (const auto& c : ancestors) {
    EXPECT_EQ(GetAncestorFolder(c.path, c.levels), c.ancestor) << c.path << " " << c.levels;
  }
}

class RegistryStoreTest : public PaletteTest {};

// Integers come only from DWORDs and texts only from plain texts; anything else, and what is
// missing, reads as the caller's default.
TEST_F(RegistryStoreTest, TypeRulesOfReads) {
  auto* hive = plat::RegistryRoot(plat::RegRoot::kCurrentUser);
  const std::string key = RegistryKey() + "\\Types";
  hive->SetValue(key, "dword", plat::RegValue::Dword(7));
  hive->SetValue(key, "text", plat::RegValue::String("abc"));
  hive->SetValue(key, "empty", plat::RegValue::String(""));
  hive->SetValue(key, "expand", plat::RegValue::ExpandString("%HOME%"));
  // Two bytes of binary data fail the integer rule on type as well as on size.
  hive->SetValue(key, "short", plat::RegValue::Binary("\x01\x02"));
  // The empty name is the key's unnamed value, the one GetString() and GetInt() read when called
  // without a name.
  hive->SetValue(key, "", plat::RegValue::String("unnamed"));

  CRegistryStoreHKCU store(RegistryKey(), "Types");
  EXPECT_EQ(store.GetInt("dword", -1), 7);
  EXPECT_EQ(store.GetInt("text", -1), -1);
  EXPECT_EQ(store.GetInt("short", -1), -1);
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetString("text", "d"), "abc");
  EXPECT_EQ(store.GetString("empty", "d"), "");  // a stored empty text is not the default
  EXPECT_EQ(store.GetString("expand", "d"), "d");
  EXPECT_EQ(store.GetString("dword", "d"), "d");
  EXPECT_EQ(store.GetString(), "unnamed");
  // The unnamed value is there but is a text, so the integer read gives its default of 0.
  EXPECT_EQ(store.GetInt(), 0);
}

TEST_F(RegistryStoreTest, SectionsWritesAndDeletes) {
  CRegistryStoreHKCU store(RegistryKey(), "BROWSER");
  ASSERT_TRUE(store.SetInt("BTNX", 12));
  ASSERT_TRUE(store.SetString("OPTION", "Name", "v"));  // the section form keeps the current one
  EXPECT_EQ(store.GetInt("BTNX", 0), 12);
  // "Name" went to OPTION while BROWSER stayed current, so the short form does not find it here.
  EXPECT_EQ(store.GetString("Name", "none"), "none");
  EXPECT_EQ(store.GetString("OPTION", "Name", ""), "v");
  // SetSection answers with the section it replaces, which lets a caller put it back later.
  EXPECT_EQ(store.SetSection("OPTION"), "BROWSER");
  EXPECT_EQ(store.GetString("Name"), "v");
  auto* hive = plat::RegistryRoot(plat::RegRoot::kCurrentUser);
  // Asking the hive itself shows the stored type too: SetInt must leave a DWORD, not a text "12".
  EXPECT_EQ(hive->QueryValue(RegistryKey() + "\\BROWSER", "BTNX"), plat::RegValue::Dword(12));

  EXPECT_TRUE(store.DeleteValue("Name"));
  EXPECT_FALSE(store.DeleteValue("Name"));
  EXPECT_TRUE(store.CreateSection("Empty"));
  EXPECT_TRUE(hive->KeyExists(RegistryKey() + "\\Empty"));
  EXPECT_TRUE(store.DeleteSection("Empty"));
  EXPECT_FALSE(hive->KeyExists(RegistryKey() + "\\Empty"));
  EXPECT_FALSE(store.DeleteSection("Empty"));
}

TEST_F(RegistryStoreTest, RootsByNameAndAnUnknownRoot) {
  CRegistryStore byName("HKCU", RegistryKey(), "S");
  ASSERT_TRUE(byName.SetString("v", "x"));
  EXPECT_EQ(CRegistryStoreHKCU(RegistryKey(), "S").GetString("v"), "x");

  // Root names match in exact case only, so "hkcu" is as unknown as a made-up name or an empty
  // one.
  for (const char* name : {"hkcu", "HKEY_USERS_X", ""}) {
    CRegistryStore none(name, RegistryKey(), "S");
    EXPECT_EQ(none.GetString("v", "default"), "default") << name;
    EXPECT_EQ(none.GetInt("v", 9), 9);
    EXPECT_FALSE(none.SetString("v", "y"));
    EXPECT_FALSE(none.SetInt("n", 1));
    EXPECT_FALSE(none.CreateSection());
    EXPECT_FALSE(none.DeleteSection());
  }
  // The value written through "HKCU" is unchanged: the refused writes did not land in another
  // root.
  EXPECT_EQ(CRegistryStoreHKCU(RegistryKey(), "S").GetString("v"), "x");
}

class IniStoreTest : public PaletteTest {
 protected:
  std::string Path() const { return Under("store.ini"); }
  // Reads the file from disk on each call, so the checks see what was written and not what the
  // store makes of it.
  std::string Text() const {
    std::ifstream in(Path());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(IniStoreTest, ReadsWritesAndSections) {
  // The stream is a temporary and closes at the end of this statement, so the text is on disk
  // before the store first reads it.
  std::ofstream(Path()) << "[A]\nempty=\nnum=42x\ntext=hello\n[B]\nk=1\n";
  CIniStore store(Path(), "A");
  EXPECT_EQ(store.GetString("empty", "d"), "d");  // present but empty: the default
  EXPECT_EQ(store.GetString("text"), "hello");
  // The leading digits count and the rest is dropped: "42x" reads as 42.
  EXPECT_EQ(store.GetInt("num"), 42);
  EXPECT_EQ(store.GetInt("missing", 5), 5);
  EXPECT_EQ(store.GetString(), "");  // no unnamed value in a file
  EXPECT_EQ(store.GetInt(), 0);

  ASSERT_TRUE(store.SetInt("X", 5));
  EXPECT_NE(Text().find("X=5\n"), std::string::npos);
  // The empty section stands for the current one, "A". Keys come in file order with the new "X"
  // last, and "empty" is listed although it reads as the default.
  EXPECT_EQ((store.GetValueNames("")), (std::vector<std::string>{"empty", "num", "text", "X"}));
  EXPECT_EQ(store.GetSectionNames(), (std::vector<std::string>{"A", "B"}));

  const std::string before = Text();
  EXPECT_TRUE(store.CreateSection("B"));  // has keys: nothing changes
  EXPECT_EQ(Text(), before);
  EXPECT_TRUE(store.CreateSection("C"));
  EXPECT_NE(Text().find("[C]"), std::string::npos);

  EXPECT_TRUE(store.DeleteSection());  // the current section with all its keys
  EXPECT_EQ(store.GetString("text", "gone"), "gone");
  EXPECT_EQ(store.GetString("B", "k", ""), "1");
  EXPECT_TRUE(store.DeleteValue("B", "k"));
  EXPECT_EQ(store.GetString("B", "k", "gone"), "gone");
}

class DefaultSettingsTest : public PaletteTest {};

TEST_F(DefaultSettingsTest, RegistryKeyPathFromTheFileOrItsDefaults) {
  EXPECT_EQ(GetRegistryKeyPath(), RegistryKey());
  EXPECT_EQ(GetDefaultSettingsPath(""), JoinPath(GetProgramFolder(), "DefaultSettings.ini"));
  EXPECT_EQ(GetDefaultSettingsPath("\\x"), "\\x\\DefaultSettings.ini");

  // With no file there, the key path is built from its own defaults, while GetRegistryKeyValue
  // gives the caller's fallback: "Palette", not "XYZ".
  ResetDefaultSettingsForTest(Under("missing/DefaultSettings.ini"));
  EXPECT_EQ(GetRegistryKeyPath(), "Software\\Orvanta\\XYZ");
  EXPECT_EQ(GetRegistryKeyValue("Product", "Palette"), "Palette");
}

}  // namespace
}  // namespace gremmit
