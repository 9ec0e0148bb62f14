// The dictionary lists (registry, data folder, the engines' priority codes), the display font
// values, and the settings sheet's Reset, OK and Cancel.
#include "editor/app/settings_sheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "editor/app/app_settings.h"
#include "editor/app/display_settings.h"
#include "platform/registry.h"

namespace tav::app {
namespace {

namespace fs = std::filesystem;

// A data folder with Japanese-to-Korean dictionaries "computer" and "law" (each with its
// record file), "medical" without one, "unknown" without a table row, and a Korean-to-Japanese
// "finance"; an empty registry for both lists; a recording of what the engines receive.
class DictionaryFixture : public ::testing::Test {
 protected:
  DictionaryFixture() {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    folder_ = fs::temp_directory_path() / ("tavdic" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    for (const char* name : {"computer.jk", "computer.inf", "law.jk", "law.inf", "medical.jk",
                             "unknown.jk", "unknown.inf", "finance.kj", "finance.inf"})
      std::ofstream(folder_ / name) << "x";
    // Clearing here as well as in the destructor removes values left by a run that ended before
    // its clean-up.
    ClearRegistry();
  }
  ~DictionaryFixture() override {
    ClearRegistry();
    fs::remove_all(folder_);
  }
  static void ClearRegistry() {
    plat::RegistryHive* hive = plat::RegistryRoot(plat::RegRoot::kCurrentUser);
    for (const char* section : {"JK_DicList", "KJ_DicList", "FONT", "COLOR"})
      hive->DeleteKey(std::string(kProductKey) + "\\" + section);
  }
  // Writes a list in the layout that Load reads: "Number", then FILE, NAME, ID and USE with an
  // index from 0. For computer and law that is Number 2, FILE0 "computer", FILE1 "law". Rows of a
  // longer list stored earlier are not deleted; Number alone marks the end.
  static void Store(int direction, const std::vector<DicListEntry>& entries) {
    const char* section = DictionaryLists::Section(direction);
    AppSettings::WriteUserInt(section, "Number", static_cast<int>(entries.size()));
    for (std::size_t n = 0; n < entries.size(); ++n) {
      const std::string i = std::to_string(n);
      AppSettings::WriteUserString(section, "FILE" + i, entries[n].stem);
      AppSettings::WriteUserString(section, "NAME" + i, entries[n].name);
      AppSettings::WriteUserString(section, "ID" + i, entries[n].code);
      AppSettings::WriteUserInt(section, "USE" + i, entries[n].use);
    }
  }
  // The callback captures the fixture and appends to `sent`, so the returned lists must not send
  // anything after the fixture is gone.
  DictionaryLists MakeLists() {
    return DictionaryLists(folder_.string(), [this](int direction, const std::string& codes) {
      sent.emplace_back(direction, codes);
    });
  }
  // The fallback "?" differs from every name and stem used here, so a missing value cannot pass
  // for a stored one. StoredUse does the same with -1, as the stored flags are 0 or 1.
  static std::string Stored(int direction, const char* value, int n) {
    return AppSettings::GetUserString(DictionaryLists::Section(direction),
                                      value + std::to_string(n), "?");
  }
  static int StoredUse(int direction, int n) {
    return AppSettings::GetUserInt(DictionaryLists::Section(direction), "USE" + std::to_string(n), -1);
  }

  fs::path folder_;
  std::vector<std::pair<int, std::string>> sent;
};

const DicListEntry kComputer{"computer", "コンピュータ", "IT", 1};
const DicListEntry kLaw{"law", "法律", "LW", 1};
const DicListEntry kMedical{"medical", "医療医学", "MD", 1};

TEST_F(DictionaryFixture, AnEmptyRegistryIsFilledFromTheDataFolder) {
  DictionaryLists lists = MakeLists();
  lists.Load(0);
  lists.Load(1);
  const std::vector<DicListEntry> jk = {{"computer", "コンピュータ", "IT", 0}, {"law", "法律", "LW", 0}};
  EXPECT_EQ(lists.List(0), jk) << "no record file: medical; no table row: unknown";
  ASSERT_EQ(lists.List(1).size(), 1u);
  EXPECT_EQ(lists.List(1)[0].code, "FI");
  // Load writes the scanned list back to the registry, so the count and the rows can be read there
  // without any call to save.
  EXPECT_EQ(AppSettings::GetUserInt("JK_DicList", "Number", -1), 2);
  EXPECT_EQ(Stored(0, "FILE", 1), "law");
  EXPECT_EQ(Stored(0, "NAME", 0), "コンピュータ");
  EXPECT_EQ(lists.PriorityCodes(0), "GN") << "scanned dictionaries start unused";
}

// The codes of the leading dictionaries in use are joined in list order. With computer unused and
// law in use the result is "GN", not "LW", because the walk ends at the first row before it has
// collected anything.
TEST_F(DictionaryFixture, ThePriorityWalkStopsAtTheFirstDictionaryNotInUse) {
  struct Case {
    std::vector<DicListEntry> stored;
    std::string codes;
  };
  DicListEntry unusedLaw = kLaw, unusedComputer = kComputer;
  unusedLaw.use = 0;
  unusedComputer.use = 0;
  const Case cases[] = {
      {{kComputer, unusedLaw}, "IT"},
      {{unusedComputer, kLaw}, "GN"},
      {{kComputer, kLaw}, "ITLW"},
      {{kLaw, kMedical, kComputer}, "LWIT"},  // medical has no record file: dropped at load
  };
  for (const Case& c : cases) {
    Store(0, c.stored);
    DictionaryLists lists = MakeLists();
    lists.Load(0);
    // Drops whatever was recorded before this point, so that the comparison below sees the
    // SendPriority call alone.
    sent.clear();
    lists.SendPriority(0);
    EXPECT_EQ(sent, (std::vector<std::pair<int, std::string>>{{0, c.codes}}));
  }
}

// The one stored dictionary has no record file in the folder, so nothing is left of the list after
// loading. The folder is then scanned as for an empty registry, which gives computer and law, and
// the new count of 2 replaces the stored 1.
TEST_F(DictionaryFixture, ARegistryListWhoseDictionariesAreAllGoneIsRebuilt) {
  Store(0, {kMedical});
  DictionaryLists lists = MakeLists();
  lists.Load(0);
  EXPECT_EQ(lists.List(0).size(), 2u);
  EXPECT_EQ(AppSettings::GetUserInt("JK_DicList", "Number", -1), 2);
}

class SheetTest : public DictionaryFixture {
 protected:
  // The base constructor has already made the folder and cleared the registry, and `lists` is
  // built before this body runs. Storing must come before Load, or Load would scan the folder and
  // mark every dictionary unused. The result is computer in use and law unused for direction 0,
  // and finance in use for direction 1.
  SheetTest() {
    Store(0, {kComputer, {"law", "法律", "LW", 0}});
    Store(1, {{"finance", "金融", "FI", 1}});
    lists.Load(0);
    lists.Load(1);
    sent.clear();
  }
  // The sheet keeps a reference to `lists` and its callback writes to `applied`, so it must not
  // outlive the fixture. Each sheet starts from the default font and colour 0x123456, not from
  // what an earlier sheet saved.
  SettingsSheet MakeSheet(int mode) {
    return SettingsSheet(lists, win::DefaultDisplayFont(), 0x123456, mode,
                         [this](const win::DisplayFont& f, win::Colour c) { applied.emplace_back(f, c); });
  }
  DictionaryLists lists = MakeLists();
  std::vector<std::pair<win::DisplayFont, win::Colour>> applied;
};

TEST_F(SheetTest, ResetThenOkStoresEveryDictionaryUnusedAndTheEngineGetsGN) {
  SettingsSheet sheet = MakeSheet(0);
  sheet.ShowPage(sheet.FirstPage());
  ASSERT_EQ(sheet.ActivePage(), SettingsSheet::kJapaneseToKoreanPage);
  EXPECT_EQ(sheet.Dictionaries(0).Selected(), std::vector<std::string>{"コンピュータ"});
  sheet.ResetActivePage();
  EXPECT_TRUE(sheet.Dictionaries(0).Selected().empty());
  EXPECT_EQ(StoredUse(0, 0), 1) << "nothing is written before OK";
  sheet.Ok();
  // Reset put both names in the available list, so OK stores each with use 0; computer goes from 1
  // to 0 and law stays at 0.
  EXPECT_EQ(StoredUse(0, 0), 0);
  EXPECT_EQ(StoredUse(0, 1), 0);
  EXPECT_EQ(sent, (std::vector<std::pair<int, std::string>>{{0, "GN"}}))
      << "the Korean-to-Japanese page was never shown: its engine hears nothing";
  EXPECT_EQ(StoredUse(1, 0), 1);
  EXPECT_TRUE(applied.empty()) << "the font page was never shown";
  EXPECT_EQ(AppSettings::GetUserString("FONT", "szFont", "none"), "none");
}

// Both kinds of page are reset before the sheet is destroyed, so the checks cover the pending
// dictionary lists as well as the pending font. Finance must still be stored as in use and still
// give "FI".
TEST_F(SheetTest, ResetThenCancelChangesNothing) {
  {
    SettingsSheet sheet = MakeSheet(1);
    sheet.ShowPage(sheet.FirstPage());
    EXPECT_EQ(sheet.ActivePage(), SettingsSheet::kKoreanToJapanesePage);
    sheet.ResetActivePage();
    sheet.ShowPage(SettingsSheet::kFontPage);
    sheet.ResetActivePage();
  }  // cancelled: the sheet goes without OK
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(StoredUse(1, 0), 1);
  EXPECT_EQ(lists.PriorityCodes(1), "FI");
  EXPECT_EQ(AppSettings::GetUserString("FONT", "szFont", "none"), "none");
}

// The page starts with computer selected and law available. Add makes the selection computer, law;
// Up on row 1 swaps them to law, computer; OK therefore sends "LWIT" instead of "ITLW".
TEST_F(SheetTest, MovingAndReorderingGiveTheEnginesNewPriority) {
  SettingsSheet sheet = MakeSheet(0);
  sheet.ShowPage(0);
  DicPage& page = sheet.Dictionaries(0);
  page.SelectAvailable(0);
  page.Add();  // law after computer
  EXPECT_EQ(page.Selected(), (std::vector<std::string>{"コンピュータ", "法律"}));
  EXPECT_TRUE(page.Available().empty());
  // Add clears the available highlight and does not highlight the name it appended, so row 1 has
  // to be selected before Up can act on it.
  page.SelectSelected(1);
  EXPECT_TRUE(page.UpEnabled());
  EXPECT_FALSE(page.DownEnabled()) << "the last row";
  page.Up();
  EXPECT_EQ(page.SelectedRow(), 0);
  EXPECT_FALSE(page.UpEnabled()) << "the first row";
  EXPECT_TRUE(page.DownEnabled());
  sheet.Ok();
  EXPECT_EQ(sent, (std::vector<std::pair<int, std::string>>{{0, "LWIT"}}));
  EXPECT_EQ(Stored(0, "FILE", 0), "law");
  // Row 1 now holds computer, which moved down but is still in use.
  EXPECT_EQ(StoredUse(0, 1), 1);
  // The next start reads the same order.
  DictionaryLists again = MakeLists();
  // A second object has to read the registry, so this checks what was saved rather than what
  // `lists` holds in memory.
  again.Load(0);
  EXPECT_EQ(again.PriorityCodes(0), "LWIT");
}

// With one entry, row 0 fails both tests: Up needs a row above 0, and Down needs 0 + 1 to be less
// than the size 1. Rows -1 and 5 both become -1, so Add and Remove return before they set
// modified_.
TEST_F(SheetTest, TheOnlySelectedDictionaryCannotMoveAndNothingHighlightedDoesNothing) {
  SettingsSheet sheet = MakeSheet(0);
  sheet.ShowPage(0);
  DicPage& page = sheet.Dictionaries(0);
  page.SelectSelected(0);
  EXPECT_FALSE(page.UpEnabled());
  EXPECT_FALSE(page.DownEnabled());
  page.SelectSelected(-1);
  page.SelectAvailable(5);  // no such row
  page.Add();
  page.Remove();
  EXPECT_FALSE(page.Modified());
  sheet.Ok();
  EXPECT_TRUE(sent.empty()) << "an unchanged page writes nothing";
}

TEST_F(SheetTest, OkAfterVisitingTheFontPageWritesAndAppliesTheFontEvenUnchanged) {
  SettingsSheet sheet = MakeSheet(0);
  sheet.ShowPage(SettingsSheet::kFontPage);
  sheet.Ok();
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].second, 0x123456u);
  EXPECT_EQ(LoadRightColour(), 0x123456u);
  EXPECT_EQ(LoadDisplayFont(), win::DefaultDisplayFont());
  // Reset gives the default colour back.
  SettingsSheet second = MakeSheet(0);
  second.ShowPage(SettingsSheet::kFontPage);
  win::DisplayFont chosen{-20, 700, 129, "Noto Sans Mono CJK KR"};
  second.FontPage().OnFontChosen(chosen);
  second.Ok();
  EXPECT_EQ(LoadDisplayFont(), chosen) << "a face with blanks survives through szFontName";
  SettingsSheet third = MakeSheet(0);
  third.ShowPage(SettingsSheet::kFontPage);
  third.ResetActivePage();
  third.Ok();
  // The sheet was made with 0x123456, so the default colour shows that Reset changed the pending
  // value. The default font replaces the chosen one that the second sheet saved.
  EXPECT_EQ(LoadRightColour(), win::kResetRightColour);
  EXPECT_EQ(LoadDisplayFont(), win::DefaultDisplayFont());
}

// This test runs without the fixture, so nothing clears the registry for it; it deletes the value
// it writes itself.
TEST(DisplaySettingsTest, FontValuesParseOnlyWhenAllFieldsAreThere) {
  win::DisplayFont font{-18, 400, 128, "Gothic"};
  // The font's own four values land in fields 1, 5, 6 and 11 of the text; the other seven are the
  // same for this font and in the parsed samples below.
  EXPECT_EQ(FontValueText(font), "-18,0,0,0,400,128,3,2,1,50,Gothic");
  EXPECT_EQ(ParseFontValue(FontValueText(font)), font);
  // The face name ends at the first blank, so "Two Words" comes back as "Two". The samples after
  // it fail for an empty face name, for nine fields instead of eleven, and for a field that is not
  // a number.
  EXPECT_EQ(ParseFontValue("-18,0,0,0,400,129,3,2,1,50,Two Words")->faceName, "Two");
  EXPECT_FALSE(ParseFontValue("-18,0,0,0,400,128,3,2,1,50,"));
  EXPECT_FALSE(ParseFontValue("-18,0,0,0,400,128,3,2,1"));
  EXPECT_FALSE(ParseFontValue("-18,x,0,0,400,128,3,2,1,50,Gothic"));
  AppSettings::WriteUserString("FONT", "szFont", "garbage");
  // Text that does not parse counts as no stored font, so loading falls back to the default.
  EXPECT_EQ(LoadDisplayFont(), win::DefaultDisplayFont());
  AppSettings::DeleteUserValue("FONT", "szFont");
}

}  // namespace
}  // namespace tav::app
