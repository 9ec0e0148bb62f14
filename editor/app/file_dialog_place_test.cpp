// The open and save dialogs' kept folder and filter, and their purpose lists: the kinds and
// the file names their entries give.
#include "editor/app/file_dialog_place.h"

#include <gtest/gtest.h>

#include "editor/app/app_settings.h"
#include "platform/registry.h"

namespace tav::app {
namespace {

// Checks the dialogs' kept places through the current user's registry, and the purpose lists in
// memory. The place test deletes the DIR key first, so it starts without values from an earlier
// run, then saves under two uses to show that they do not share a folder or filter. The list tests
// drive Select and read Kind and Selection back, since the list object itself keeps the choice.
TEST(FileDialogPlaceTest, EachUseKeepsTheFolderAndFilterOfItsLastChoice) {
  plat::RegistryRoot(plat::RegRoot::kCurrentUser)->DeleteKey(std::string(kProductKey) + "\\DIR");
  EXPECT_EQ(LoadFileDialogPlace(kOpenDialogUse).folder, "");
  EXPECT_EQ(LoadFileDialogPlace(kOpenDialogUse).filter, 1);
  SaveFileDialogPlace(kOpenDialogUse, "/home/me/docs/ko.txt", 2);
  // A file directly under the root keeps "/" as its folder, where "/home/me/docs/ko.txt" above
  // loses the slash before its name.
  SaveFileDialogPlace(kSaveDialogUse, "/out.txt", 4);
  SaveFileDialogPlace(kSaveDialogUse, "relative.txt", 6);  // no folder: nothing kept
  SaveFileDialogPlace("", "/tmp/x.txt", 3);                  // no use: nothing kept
  EXPECT_EQ(LoadFileDialogPlace(kOpenDialogUse).folder, "/home/me/docs");
  EXPECT_EQ(LoadFileDialogPlace(kOpenDialogUse).filter, 2);
  EXPECT_EQ(LoadFileDialogPlace(kSaveDialogUse).folder, "/");
  EXPECT_EQ(LoadFileDialogPlace(kSaveDialogUse).filter, 4);
  // The save with an empty use must not have left a value named DIR, so the default comes back.
  EXPECT_EQ(AppSettings::GetUserString("DIR", "DIR", "none"), "none");
}

TEST(FileDialogPlaceTest, OpenEntriesGiveTheFileKinds) {
  // Indexed by entry + 1: entries -1 and 3 lie outside the list and give 0, the same kind as entry
  // 0.
  const int kinds[] = {0, 0, 5, 1, 0};  // entries -1 to 3
  for (int entry = -1; entry < 4; ++entry)
    EXPECT_EQ(OpenKindOfEntry(entry), kinds[entry + 1]) << entry;
}

TEST(FilePurposeListTest, TheOpenListGivesFileKindsAndLeavesTheName) {
  FilePurposeList list(FilePurposeList::kOpen, 1);
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"拡張子で自動判別", "ﾃｷｽﾄﾌｧｲﾙ", "対訳ﾌｧｲﾙ"}));
  EXPECT_EQ(list.Kind(), 0);
  const int kinds[] = {0, 5, 1};
  for (int entry = 0; entry < 3; ++entry) {
    EXPECT_EQ(list.Select(entry), std::nullopt);
    EXPECT_EQ(list.Kind(), kinds[entry]);
    EXPECT_EQ(list.Selection(), entry);
  }
  // An entry outside the list changes nothing.
  EXPECT_EQ(list.Select(3), std::nullopt);
  EXPECT_EQ(list.Select(-1), std::nullopt);
  EXPECT_EQ(list.Kind(), 1);
  EXPECT_EQ(list.Selection(), 2);
}

TEST(FilePurposeListTest, EachSaveEntryGivesItsKindAndProposesItsWholeName) {
  struct Case {
    int mode, entry, kind;
    const char* name;
  };
  const Case cases[] = {
      {0, 0, 7, "doc_k.txt"},  {0, 1, 2, "doc_jk.out"}, {0, 2, 6, "doc_j.txt"},
      {0, 3, 10, "doc_k.txt"}, {0, 4, 12, "doc_jk.out"}, {0, 5, 9, "doc_j.txt"},
      {1, 0, 8, "doc_j.txt"},  {1, 1, 3, "doc_kj.out"}, {1, 2, 7, "doc_k.txt"},
      {1, 3, 11, "doc_j.txt"}, {1, 4, 13, "doc_kj.out"}, {1, 5, 10, "doc_k.txt"},
  };
  for (const Case& c : cases) {
    // A new list for each case, so that the kind before the first choice is checked each time.
    FilePurposeList list(FilePurposeList::kSave, c.mode, "doc");
    EXPECT_EQ(list.Entries().size(), 6u);
    EXPECT_EQ(list.Kind(), 1) << "before the first choice";
    EXPECT_EQ(list.Select(c.entry), std::optional<std::string>(c.name)) << c.mode << " " << c.entry;
    EXPECT_EQ(list.Kind(), c.kind) << c.mode << " " << c.entry;
  }
  FilePurposeList untitled(FilePurposeList::kSave, 1, "無題");
  EXPECT_EQ(untitled.Select(0), std::optional<std::string>("無題_j.txt"));
  // Entry 6 is one past the six save entries, so the kind stays the 8 that entry 0 gave.
  EXPECT_EQ(untitled.Select(6), std::nullopt);
  EXPECT_EQ(untitled.Kind(), 8);
}

}  // namespace
}  // namespace tav::app
