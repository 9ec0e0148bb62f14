// "User.acl": its records, the key texts of the menus and the shipped file.
#include "editor/app/user_accel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor/app/menu_table.h"
#include "platform/files.h"

namespace tav::app {
namespace {

// The explicit length is needed because the bytes contain zeros. The 14 bytes are two records and
// a two-byte tail; 0x53 0x80 reads as 32851 and 0x16 0x80 as 32790.
TEST(UserAccelTest, RecordsAreSixBytesLittleEndianAndATailIsIgnored) {
  const std::string bytes("\x09\x00\x54\x00\x53\x80" "\x01\x00\x1B\x00\x16\x80" "\x01\x00", 14);
  const auto records = ParseAccelerators(bytes);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], (AccelRecord{FVIRTKEY | FCONTROL, 'T', 32851}));
  EXPECT_EQ(records[1], (AccelRecord{FVIRTKEY, 0x1B, 32790}));
  // The tail is not kept, so writing gives back the first 12 bytes only.
  EXPECT_EQ(SerializeAccelerators(records), bytes.substr(0, 12));
}

TEST(UserAccelTest, KeyTextsFollowTheKeyNameTable) {
  struct Case {
    std::uint8_t flags;
    std::uint16_t key;
    const char* text;
  };
  const Case cases[] = {
      {FVIRTKEY | FCONTROL, 'T', "CTRL+T"},
      {FVIRTKEY, 0x1B, "ESC"},
      {FVIRTKEY | FSHIFT, 0x1B, "SHIFT+ESC"},
      {FVIRTKEY | FCONTROL, 0x1B, ""},  // Ctrl+Esc has no name
      {FVIRTKEY, 0x72, "F3"},
      {FVIRTKEY, 0x70, ""},  // F1 alone is the help key
      {FVIRTKEY | FCONTROL | FSHIFT, 0x26, "CTRL+SHIFT+UP"},
      {FVIRTKEY, 'A', ""},
      {FVIRTKEY | FALT, 'A', ""},
      {FVIRTKEY | FCONTROL, 0x2E, "CTRL+DEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const AccelRecord record{c.flags, c.key, 1};
    EXPECT_EQ(KeyText(record), c.text);
    // An empty text names no key, so only named cases are read back. That direction sets FVIRTKEY
    // itself, so a named case must carry the flag to compare equal.
    if (*c.text) {
      EXPECT_EQ(RecordOfKeyText(c.text, 1), record);
    }
  }
  // The first has a known key in a combination it does not allow, the second a key that the table
  // lacks.
  EXPECT_FALSE(RecordOfKeyText("CTRL+ESC", 1));
  EXPECT_FALSE(RecordOfKeyText("HOME", 1));
}

TEST(UserAccelTest, TheSourceIsReadLineByLineAndABadLineIsNamed) {
  std::string error;
  const auto records = ParseAcceleratorSource("# shortcuts\nESC 32774\n\nCTRL+T 32787 # one\n", &error);
  ASSERT_TRUE(records);
  EXPECT_EQ(*records, (std::vector<AccelRecord>{{FVIRTKEY, 0x1B, 32774},
                                                {FVIRTKEY | FCONTROL, 'T', 32787}}));
  // One fault each: no command, a command that is no number, an unknown key, a third word, and a
  // command above 65535.
  for (const char* bad : {"ESC\n", "ESC x\n", "HOME 1\n", "ESC 1 2\n", "ESC 70000\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseAcceleratorSource(std::string("F3 1\n") + bad, &error));
    EXPECT_EQ(error.rfind("line 2:", 0), 0u);
  }
}

// Every key a menu item names (the README's Ctrl+Y for 訳語変更 among them) is in the shipped
// file for that item's command; F1 is the frame's own help key.
TEST(UserAccelTest, TheShippedFileHoldsEveryKeyTheMenusName) {
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(TAV_USER_ACL, &bytes));
  const std::vector<AccelRecord> records = ParseAccelerators(bytes);
  // Menus write "Ctrl+Y" where KeyText gives "CTRL+Y", so both sides are raised before comparing.
  // The unsigned char cast matters because toupper is undefined for negative values, which bytes
  // of non-ASCII text can be.
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  // A std::function rather than auto, since the lambda calls itself through the captured name.
  std::function<void(const std::vector<MenuNode>&)> check = [&](const std::vector<MenuNode>& nodes) {
    for (const MenuNode& node : nodes) {
      // Children come before the tests on the node's own text; a submenu title without a tab would
      // otherwise leave the loop body before they were visited.
      check(node.children);
      const std::size_t tab = node.text.find('\t');
      if (tab == std::string::npos || node.text.substr(tab + 1) == "F1") continue;
      const std::string key = upper(node.text.substr(tab + 1));
      // A command may have several records; one that matches the menu's key is enough.
      const bool held = std::any_of(records.begin(), records.end(), [&](const AccelRecord& r) {
        return r.command == node.command && upper(KeyText(r)) == key;
      });
      EXPECT_TRUE(held) << node.text;
    }
  };
  check(MainMenu());
}

TEST(UserAccelTest, TheShippedFileStopsATranslationWithEsc) {
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(TAV_USER_ACL, &bytes));
  bool esc = false;
  // The result is overwritten at each record of command 32774, so the last one decides: a later
  // record with another key fails the test.
  for (const AccelRecord& r : ParseAccelerators(bytes))
    if (r.command == 32774) esc = KeyText(r) == "ESC";
  EXPECT_TRUE(esc);
}

}  // namespace
}  // namespace tav::app
