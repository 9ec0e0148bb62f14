// The keyboard-shortcut settings: key values and their texts, the records of "User.acl" taken
// to their commands, assignments that move a key or a command, and the records written back.
#include "editor/app/accel_assignments.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "editor/app/menu_table.h"

namespace tav::app {
namespace {

// Index of a key in the key-name table.
std::uint16_t Index(const char* name) {
  const auto& names = AccelKeyNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].name == name) return static_cast<std::uint16_t>(i);
  ADD_FAILURE() << name;
  return 0;
}

std::vector<AccelGroup> Groups() {
  return {{"File", {{"New", 57600}, {"Open", 57601}, {"Print", 57607}}},
          {"Edit", {{"Undo", 57643}, {"Find", 32778}}}};
}

TEST(AccelAssignmentsTest, ChordsFollowTheKeyTable) {
  const struct {
    std::uint16_t vk;
    bool ctrl, shift;
    const char* text;  // "" when the key is not allowed so
  } cases[] = {
      {'T', true, false, "CTRL+T"},  {'T', false, false, ""},        {'T', true, true, "CTRL+SHIFT+T"},
      {0x70, false, false, ""},      {0x70, false, true, "SHIFT+F1"}, {0x72, false, false, "F3"},
      {0x1B, false, false, "ESC"},   {0x1B, true, false, ""},         {0x26, true, true, "CTRL+SHIFT+UP"},
      {0x26, true, false, ""},       {0x2E, true, false, "CTRL+DEL"}, {0x24, true, false, ""},  // Home: no entry
  };
  for (const auto& c : cases) {
    const auto value = ChordKeyValue(c.vk, c.ctrl, c.shift);
    EXPECT_EQ(value ? KeyValueText(*value) : std::string(), c.text) << c.vk << c.ctrl << c.shift;
  }
  EXPECT_EQ(AccelKeyNames().size(), 46u);
  EXPECT_EQ(KeyValueText(0x0200 | 200), "");
}

TEST(AccelAssignmentsTest, RecordsReachTheirCommandsAndComeBackAsRecords) {
  const std::vector<AccelRecord> current = {
      {FVIRTKEY | FCONTROL, 'N', 57600},
      {FVIRTKEY | FCONTROL, 'P', 57607},
      {FVIRTKEY, 0x72, 32778},               // F3
      {FVIRTKEY | FCONTROL, 0x1B, 57601},    // Ctrl+Esc: not in the table
      {FVIRTKEY | FCONTROL, 'Q', 12345},     // a command no group holds
      {FVIRTKEY | FALT, 'Z', 57643},         // Alt: no combination of the table
  };
  AccelAssignments a(Groups(), current);
  EXPECT_EQ(KeyValueText(a.KeyOf(0, 0)), "CTRL+N");
  EXPECT_EQ(KeyValueText(a.KeyOf(0, 2)), "CTRL+P");
  EXPECT_EQ(KeyValueText(a.KeyOf(1, 1)), "F3");
  EXPECT_EQ(a.KeyOf(0, 1), kNoKey);
  EXPECT_EQ(a.KeyOf(1, 0), kNoKey);
  EXPECT_EQ(a.Keys().size(), 3u);
  // Back as records, in key-value order: F3 first (no modifiers), then the Ctrl keys; the
  // records the dialog cannot show stay as they were.
  EXPECT_EQ(a.Records(), (std::vector<AccelRecord>{{FVIRTKEY, 0x72, 32778},
                                                   {FVIRTKEY | FCONTROL, 'N', 57600},
                                                   {FVIRTKEY | FCONTROL, 'P', 57607},
                                                   {FVIRTKEY | FCONTROL, 0x1B, 57601},
                                                   {FVIRTKEY | FCONTROL, 'Q', 12345},
                                                   {FVIRTKEY | FALT, 'Z', 57643}}));
}

TEST(AccelAssignmentsTest, AssigningMovesKeysAndCommands) {
  AccelAssignments a(Groups(), {{FVIRTKEY | FCONTROL, 'N', 57600}, {FVIRTKEY | FCONTROL, 'O', 57601}});
  const std::uint16_t ctrlO = 0x0200 | Index("O"), ctrlK = 0x0200 | Index("K");
  // A new key for New: Ctrl+N is let go.
  a.Assign(0, 0, ctrlK);
  EXPECT_EQ(a.KeyOf(0, 0), ctrlK);
  EXPECT_FALSE(a.CommandOf(0x0200 | Index("N")));
  // Ctrl+O taken from Open for Undo: Open has no key any more.
  a.Assign(1, 0, ctrlO);
  EXPECT_EQ(a.KeyOf(0, 1), kNoKey);
  EXPECT_EQ(a.CommandOf(ctrlO), (std::pair<int, int>{1, 0}));
  a.Remove(ctrlK);
  EXPECT_EQ(a.KeyOf(0, 0), kNoKey);
  EXPECT_EQ(a.Records(), (std::vector<AccelRecord>{{FVIRTKEY | FCONTROL, 'O', 57643}}));
}

TEST(AccelAssignmentsTest, TheMenuGroupsHoldEveryMenuCommandAndTheShippedKeys) {
  const auto groups = MenuCommandGroups();
  ASSERT_EQ(groups.size(), MainMenu().size());
  EXPECT_EQ(groups[0].name, "ファイル(F)");
  std::size_t commands = 0;
  for (const auto& g : groups) commands += g.commands.size();
  EXPECT_EQ(commands, MenuBarCommands().size());
  EXPECT_EQ(groups[0].commands[0].name, "新規作成(N)");
  // The shipped file's records come back unchanged but for their order.
  const std::string folder = std::filesystem::path(TAV_USER_ACL).parent_path().string() + "/";
  const auto shipped = LoadUserAccelerators(folder);
  ASSERT_FALSE(shipped.empty());
  AccelAssignments a(groups, shipped);
  auto back = a.Records();
  auto sorted = shipped;
  const auto byCommand = [](const AccelRecord& x, const AccelRecord& y) {
    return std::tie(x.command, x.key, x.flags) < std::tie(y.command, y.key, y.flags);
  };
  std::stable_sort(back.begin(), back.end(), byCommand);
  std::stable_sort(sorted.begin(), sorted.end(), byCommand);
  EXPECT_EQ(back, sorted);
}

TEST(AccelAssignmentsTest, SavedRecordsAreWhatTheEditorReads) {
  const auto folder = std::filesystem::temp_directory_path() / ("tavacl" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::vector<AccelRecord> records = {{FVIRTKEY | FCONTROL | FSHIFT, 'Q', 57665}};
  ASSERT_TRUE(SaveUserAccelerators(folder.string() + "/", records));
  EXPECT_EQ(LoadUserAccelerators(folder.string() + "/"), records);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tav::app
