/*
 * Drives the add-in registration against registry files and a folder tree under the test's own
 * root, then reads the result back from the same places. The tests first write "AddinSettings.ini"
 * and the host state that an installed program would have left, because the functions only find
 * add-ins through those. The Office test calls the registration functions directly, while the
 * browser, Acrobat and unsupported-host tests go through AddinPageModel: Load turns the system's
 * state into check boxes, and Apply turns the boxes back into registry entries and files.
 */
#include "palette/addins.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "palette/palette_test_support.h"
#include "palette/settings_model.h"

namespace gremmit {
namespace {

using testing::PaletteTest;

plat::RegistryHive* HKCU() { return plat::RegistryRoot(plat::RegRoot::kCurrentUser); }
plat::RegistryHive* HKLM() { return plat::RegistryRoot(plat::RegRoot::kLocalMachine); }
plat::RegistryHive* HKCR() { return plat::RegistryRoot(plat::RegRoot::kClassesRoot); }

// Fixture whose names carry a suffix from product_: a ProgID, class id or menu title built with
// Id() keeps to its own keys. A fixed name written to the registry needs its own cleanup at the
// end of the test.
class AddinTest : public PaletteTest {
 protected:
  // The add-in folder is two levels above the program's: <root>/inst/Addin.
  void WriteAddinSettings(const std::string& lines) {
    // An ofstream does not create missing folders, so the folder has to exist before the file is
    // opened.
    std::filesystem::create_directories(Under("inst/Addin"));
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // settings are complete on disk before the code under test reads them.
    std::ofstream(Under("inst/Addin/AddinSettings.ini")) << "[AddinSettings]\n" << lines;
  }
  // Names unique to the test, so that tests sharing the registry files never meet.
  std::string Id(const std::string& name) const { return name + product_; }
};

TEST_F(AddinTest, OfficeAddinRegisteredRemovedAndItsSettings) {
  WriteAddinSettings("WordAddinProgID=" + Id("Tav.Word") + "\nWordAddinName=Tavlin Word\n"
                     "ExcelAddinProgID=NoNe\nExcelAddinName=x\n");
  // PowerPoint's ProgID is left out of the ini file on purpose of the lookup order: the value can
  // only come from the machine's key, which is tried second.
  HKLM()->SetValue("Software\\Orvanta\\OfficeAddIn", "PowerPointAddinProgID",
                   plat::RegValue::String(Id("Tav.Ppt")));
  EXPECT_EQ(GetOfficeAddinSetting("ExcelAddinProgID"), "");  // "none" in any case is empty
  EXPECT_EQ(GetOfficeAddinSetting("PowerPointAddinProgID"), Id("Tav.Ppt"));  // the machine's
  EXPECT_EQ(GetOfficeAddinSetting("OutlookAddinProgID"), "");

  // The ProgID is the last part of the key, so removing the add-in can delete this whole key
  // without touching other add-ins of Word.
  const std::string key = "Software\\Microsoft\\Office\\Word\\AddIns\\" + Id("Tav.Word");
  EXPECT_FALSE(IsOfficeAddinRegistered("Word", "WordAddinProgID"));
  RegisterOfficeAddin("Word", "WordAddinProgID", "WordAddinName", true);
  EXPECT_EQ(HKCU()->QueryValue(key, "FriendlyName"), plat::RegValue::String("Tavlin Word"));
  EXPECT_EQ(HKCU()->QueryValue(key, "LoadBehavior"), plat::RegValue::Dword(3));
  EXPECT_TRUE(IsOfficeAddinRegistered("Word", "WordAddinProgID"));
  RegisterOfficeAddin("Word", "WordAddinProgID", "WordAddinName", false);
  EXPECT_FALSE(HKCU()->KeyExists(key));
  // Without a friendly name nothing is written.
  RegisterOfficeAddin("PowerPoint", "PowerPointAddinProgID", "PowerPointAddinName", true);
  EXPECT_FALSE(IsOfficeAddinRegistered("PowerPoint", "PowerPointAddinProgID"));
  // A LoadBehavior that is a text does not count.
  HKCU()->SetValue(key, "LoadBehavior", plat::RegValue::String("3"));
  EXPECT_FALSE(IsOfficeAddinRegistered("Word", "WordAddinProgID"));
}

// Follows the two states of an extension: the presence of "clsid" makes an add-in available, and
// its content, equal to kToolbarButtonClsid or not, makes it enabled.
TEST_F(AddinTest, BrowserAddinsAvailabilityAndRegistration) {
  WriteAddinSettings("IEAddinName_KJ=kjbar\nIEAddinProgID_KJ=" + Id("Tav.KJ") +
                     "\nIEAddinHTML_KJ=menu\nIEAddinMenu_KJ=" + Id("韓日翻訳") +
                     "\nIEAddinName_JK=jkbar\nIEAddinProgID_JK=" + Id("Tav.JK") + "\n");
  MakeProgram("inst/Addin/IE/kjbar.exe");
  MakeProgram("inst/Addin/IE/jkbar.exe");
  const std::string kjClsid = "{" + Id("KJ") + "}", jkClsid = "{" + Id("JK") + "}";
  // The class id is found in two steps, from the ProgID in the ini file to the unnamed value of
  // its CLSID key here; that id then names the extension's key.
  HKCR()->SetValue(Id("Tav.KJ") + "\\CLSID", "", plat::RegValue::String(kjClsid));
  HKCR()->SetValue(Id("Tav.JK") + "\\CLSID", "", plat::RegValue::String(jkClsid));
  const std::string ext = "Software\\Microsoft\\Internet Explorer\\Extensions\\";
  EXPECT_EQ(GetIEAddinClsid("KJ"), kjClsid);
  EXPECT_FALSE(IsIEAddinAvailable("KJ"));  // no "clsid" value yet
  RegisterIEAddin("KJ", true);
  EXPECT_FALSE(HKLM()->KeyExists(ext + kjClsid));  // an unavailable add-in is never registered

  // KJ starts available but disabled (an empty "clsid"), JK available and enabled, which gives the
  // page a mixed state to show.
  HKLM()->SetValue(ext + kjClsid, "clsid", plat::RegValue::String(""));
  HKLM()->SetValue(ext + jkClsid, "clsid", plat::RegValue::String("{1fba04ee-3024-11d2-8f1f-0000f87abd16}"));
  EXPECT_TRUE(IsIEAddinAvailable("KJ"));
  EXPECT_FALSE(IsIEAddinEnabled("KJ"));
  EXPECT_TRUE(IsIEAddinEnabled("JK"));  // letter case does not matter
  AddinPageModel page;
  WriteDefaults("[ADDIN]\nIESupported=1\n");
  page.Load();
  EXPECT_TRUE(page.boxes[AddinPageModel::kIE].enabled);
  EXPECT_FALSE(page.boxes[AddinPageModel::kIE].checked);  // only one of two enabled

  // One box stands for both add-ins, so applying it must enable KJ and leave the already enabled
  // JK enabled.
  page.boxes[AddinPageModel::kIE].checked = true;
  page.Apply();
  EXPECT_TRUE(IsIEAddinEnabled("KJ"));
  EXPECT_TRUE(IsIEAddinEnabled("JK"));
  const std::string menuKey = "Software\\Microsoft\\Internet Explorer\\MenuExt\\" + Id("韓日翻訳");
  auto menu = HKCU()->QueryValue(menuKey, "");
  // Stops the test when the value is absent, since the next line dereferences it.
  ASSERT_TRUE(menu);
  // The address is put together from two settings: the name "kjbar" gives the program kjbar.exe,
  // and the HTML setting "menu" gives the page menu.htm inside it.
  EXPECT_EQ(menu->data, "res://" + GetAddinFolder() + "\\IE\\kjbar.exe/menu.htm");

  page.boxes[AddinPageModel::kIE].checked = false;
  page.Apply();
  EXPECT_FALSE(IsIEAddinEnabled("KJ"));
  EXPECT_TRUE(IsIEAddinAvailable("KJ"));  // "clsid" is empty again: still available
  // Removal treats the two entries differently: the menu key is deleted, while "clsid" is only
  // emptied. Deleting the value too would make the add-in unavailable, and the box could not turn
  // it on again.
  EXPECT_FALSE(HKCU()->KeyExists(menuKey));
}

TEST_F(AddinTest, AcrobatPluginCopiedParkedAndPurged) {
  WriteAddinSettings("AcrobatAddinName=tavlin.api\n");
  std::filesystem::create_directories(Under("inst/Addin/Acrobat"));
  std::ofstream(Under("inst/Addin/Acrobat/tavlin.api")) << "plug-in";
  const std::string product = "Acrobat Reader";
  std::filesystem::create_directories(Under("reader7/plug_ins"));
  HKCU()->SetValue("Software\\Adobe\\" + product + "\\7.0\\InstallPath", "",
                   plat::RegValue::String(Under("reader7")));
  HKCU()->SetValue("Software\\Adobe\\" + product + "\\3.0\\InstallPath", "",
                   plat::RegValue::String(Under("reader3")));  // below the versions tried
  EXPECT_EQ(FindAcrobatVersion(product), "7.0");
  // The suffixed product has no install path under any version, which gives the empty result.
  EXPECT_EQ(FindAcrobatVersion("Adobe Acrobat" + product_), "");
  WriteDefaults("[ADDIN]\nAcrobatSupported=1\n");

  AddinPageModel page;
  page.Load();
  EXPECT_TRUE(page.boxes[AddinPageModel::kAcrobat].enabled);
  EXPECT_FALSE(page.boxes[AddinPageModel::kAcrobat].checked);
  page.boxes[AddinPageModel::kAcrobat].checked = true;
  page.Apply();
  const std::string target = Under("reader7/plug_ins/tavlin.api");
  EXPECT_TRUE(std::filesystem::exists(target));
  // Loading again takes the check mark from the file in "plug_ins", not from the box set above.
  page.Load();
  EXPECT_TRUE(page.boxes[AddinPageModel::kAcrobat].checked);

  page.boxes[AddinPageModel::kAcrobat].checked = false;
  page.Apply();
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(std::filesystem::exists(Under("reader7/plug_ins/orvanta.dat")));
  page.Load();  // showing the state deletes the parked file
  EXPECT_FALSE(std::filesystem::exists(Under("reader7/plug_ins/orvanta.dat")));
  EXPECT_FALSE(page.boxes[AddinPageModel::kAcrobat].checked);
  // The product name is fixed, without the test's suffix, so the install path is removed by hand.
  // A failed EXPECT does not end a test, so this line is still reached after one.
  HKCU()->DeleteKey("Software\\Adobe\\" + product + "\\7.0\\InstallPath");
}

TEST_F(AddinTest, UnsupportedHostsAreHiddenAndNeverTouched) {
  WriteAddinSettings("WordAddinProgID=" + Id("Tav.Word") + "\nWordAddinName=W\n");
  WriteDefaults("[ADDIN]\nWordSupported=0\nExcelSupported=1\n");
  AddinPageModel page;
  page.Load();
  EXPECT_FALSE(page.boxes[AddinPageModel::kWord].visible);
  EXPECT_FALSE(page.boxes[AddinPageModel::kWord].enabled);
  EXPECT_TRUE(page.boxes[AddinPageModel::kExcel].visible);
  EXPECT_FALSE(page.boxes[AddinPageModel::kExcel].enabled);  // supported, no ProgID
  // Word has a complete ProgID and name here, so only WordSupported=0 can keep Apply from
  // registering it, even with the hidden box checked.
  page.boxes[AddinPageModel::kWord].checked = true;
  page.Apply();
  EXPECT_FALSE(IsOfficeAddinRegistered("Word", "WordAddinProgID"));
}

}  // namespace
}  // namespace gremmit
