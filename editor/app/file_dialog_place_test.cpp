// The open and save dialogs' kept folder and filter, and the open dialog's file kinds.
#include "editor/app/file_dialog_place.h"

#include <gtest/gtest.h>

#include "editor/app/app_settings.h"
#include "platform/registry.h"

namespace tav::app {
namespace {

TEST(FileDialogPlaceTest, EachUseKeepsTheFolderAndFilterOfItsLastChoice) {
  plat::RegistryRoot(plat::RegRoot::kCurrentUser)->DeleteKey(std::string(kProductKey) + "\\DIR");
  EXPECT_EQ(LoadFileDialogPlace(kOpenDialogUse).folder, "");
  EXPECT_EQ(LoadFileDialogPlace(kOpenDialogUse).filter, 1);
  SaveFileDialogPlace(kOpenDialogUse, "/home/me/docs/ko.txt", 2);
  SaveFileDialogPlace(kSaveDialogUse, "/out.txt", 4);
  SaveFileDialogPlace(kSaveDialogUse, "relative.txt", 6);  // no folder: nothing kept
  SaveFileDialogPlace("", "/tmp/x.txt", 3);                  // no use: nothing kept
  EXPECT_EQ(LoadFileDialogPlace(kOpenDialogUse).folder, "/home/me/docs");
  EXPECT_EQ(LoadFileDialogPlace(kOpenDialogUse).filter, 2);
  EXPECT_EQ(LoadFileDialogPlace(kSaveDialogUse).folder, "/");
  EXPECT_EQ(LoadFileDialogPlace(kSaveDialogUse).filter, 4);
  EXPECT_EQ(AppSettings::GetUserString("DIR", "DIR", "none"), "none");
}

TEST(FileDialogPlaceTest, OpenEntriesGiveTheFileKinds) {
  const int kinds[] = {0, 0, 5, 1, 0};  // entries -1 to 3
  for (int entry = -1; entry < 4; ++entry)
    EXPECT_EQ(OpenKindOfEntry(entry), kinds[entry + 1]) << entry;
}

}  // namespace
}  // namespace tav::app
