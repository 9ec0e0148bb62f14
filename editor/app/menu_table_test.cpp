// The main menu's table (its layout, its pictures) and the rules that enable its commands.
#include "editor/app/menu_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace tav::app {
namespace {

// Pins down the menu table and the enabling rules through their public functions alone, so no
// toolkit is needed. The MenuTable tests read the fixed table and compare its positions, texts and
// pictures with literal values. The MenuRules tests build a ViewState by hand, pass it with a
// command to CommandState and look at one field of the answer. The tests share no state and can
// run in any order.
TEST(MenuTable, EveryCommandHasOneItemAndTheWordMenuHoldsTheCorrespondenceAtPositionTwo) {
  const std::vector<int> commands = MenuBarCommands();
  // The set drops repeats, so the two sizes agree only when no command is listed twice.
  const std::set<int> unique(commands.begin(), commands.end());
  EXPECT_EQ(unique.size(), commands.size()) << "a command listed twice";
  // The keys-only commands have no item.
  for (int keysOnly : {kMenuHalfUnlock, kMenuToggleLock, kMenuModeJk, kMenuShowMultiBuffer,
                       kMenuStoreToBufferFirst, kMenuChangeImeMode})
    EXPECT_EQ(unique.count(keysOnly), 0u) << keysOnly;
  const auto& menu = MainMenu();
  // An assertion that stops the test, because menu[3] and menu[4] are indexed below and five
  // popups is the smallest count that makes both valid.
  ASSERT_GE(menu.size(), 5u);
  EXPECT_EQ(menu[3].text, "単語(&W)");
  ASSERT_GT(menu[3].children.size(), 2u);
  // The table itself holds the three-way command here; the command for another mode comes from
  // CorrespondenceCommandOfMode.
  EXPECT_EQ(menu[3].children[2].command, kMenuCorrespondenceJkj);
  // The title is in half-width katakana and is compared byte for byte, so the full-width spelling
  // would fail.
  EXPECT_EQ(menu[4].text, "ﾂｰﾙ(&T)");
  // The mail popup of the tools menu holds the two fixed items, recipients come after them.
  const MenuNode* mail = nullptr;
  // Popups carry command 0, so the mail popup has to be recognised by its kind and title.
  for (const MenuNode& n : menu[4].children)
    if (n.kind == MenuNode::kPopup && n.text == MailPopupTitle()) mail = &n;
  ASSERT_NE(mail, nullptr);
  // Exactly two: a recipient entry placed in the fixed table would break this.
  ASSERT_EQ(mail->children.size(), 2u);
  EXPECT_EQ(mail->children[0].command, kMenuMailBoth);
  EXPECT_EQ(mail->children[1].command, kMenuMailReply);
  EXPECT_EQ(mail->icon, Icon::kMail);
  // The file popup: the recent files stand before its exit item, after a separator.
  const auto& file = menu[0].children;
  // The position counts the items that stand before the recent files. With a position of 8, the
  // separator would be item 7, exit item 8 and the size 9.
  ASSERT_EQ(static_cast<int>(file.size()), RecentFilesPosition() + 1);
  EXPECT_EQ(file[RecentFilesPosition() - 1].kind, MenuNode::kSeparator);
  EXPECT_EQ(file[RecentFilesPosition()].command, kMenuAppExit);
}

TEST(MenuTable, CommandsCarryTheirPictures) {
  const std::pair<int, Icon> table[] = {
      {kMenuFileNew, Icon::kNew},           {kMenuFileOpen, Icon::kOpen},
      {kMenuFileSave, Icon::kSave},         {kMenuEditCut, Icon::kCut},
      {kMenuEditCopy, Icon::kCopy},         {kMenuEditPaste, Icon::kPaste},
      {kMenuFilePrint, Icon::kPrint},       {kMenuTranslateToEnd, Icon::kTranslate},
      {kMenuTranslateStop, Icon::kStop},    {kMenuUserDictionary, Icon::kRegister},
      {kMenuTranslateFiles, Icon::kFiles},  {kMenuMailBoth, Icon::kMail},
      {kMenuAppAbout, Icon::kAbout},        {kMenuModeKj, Icon::kModeKj},
      {kMenuModeJkj, Icon::kModeJkj},       {kMenuSettings, Icon::kSettings},
      {kMenuLock, Icon::kLock},             {kMenuHalfLock, Icon::kHalfLock},
      {kMenuMailReply, Icon::kReply},
  };
  for (const auto& [command, icon] : table) {
    // The two mail commands sit in a popup inside the tools popup, so the lookup must descend more
    // than one level to find them.
    const MenuNode* item = FindMenuItem(command);
    // Stops the whole test at the first command without an item, since the next line dereferences
    // the pointer.
    ASSERT_NE(item, nullptr) << command;
    EXPECT_EQ(item->icon, icon) << command;
  }
}

TEST(MenuTable, CorrespondenceCommandFollowsTheMode) {
  EXPECT_EQ(CorrespondenceCommandOfMode(0), kMenuCorrespondenceJkj);
  EXPECT_EQ(CorrespondenceCommandOfMode(1), kMenuCorrespondenceKj);
  EXPECT_EQ(CorrespondenceCommandOfMode(2), kMenuCorrespondenceJk);
  // The three texts differ in their languages but keep the same mnemonic, B.
  EXPECT_EQ(CorrespondenceText(1), "韓⇔日対応(&B)");
  EXPECT_EQ(CorrespondenceText(2), "日⇔韓対応(&B)");
  EXPECT_EQ(CorrespondenceText(0), "日⇔韓⇔日対応(&B)");
}

// One row: a command, a change to an idle view with a one-column selection, and whether the
// command is enabled then.
struct RuleCase {
  // Printed when the row fails, as the rows share one expectation.
  const char* name;
  int command;
  // Applied to a fresh state; std::function lets lambdas of different types stand in one array.
  std::function<void(ViewState&)> change;
  bool enabled;
};

TEST(MenuRules, CommandsAreEnabledByTheStateOfTheView) {
  const auto none = [](ViewState&) {};
  const auto run = [](ViewState& s) { s.running = true; };
  // Rows often come in pairs, one on each side of a rule. The state 0x13 is 0x10 with lower bits
  // added, so the rule must test the bit and not compare the whole value. kMenuStoreToBufferFirst
  // + 4 is 30005, inside the range 30001 to 30010, whose upper end has its own row.
  const RuleCase cases[] = {
      {"stop only during a run", kMenuTranslateStop, none, false},
      {"stop during a run", kMenuTranslateStop, run, true},
      {"translate idle", kMenuTranslateToEnd, none, true},
      {"translate during a run", kMenuTranslateToEnd, run, false},
      {"new during a run", kMenuFileNew, run, false},
      {"exit during a run", kMenuAppExit, run, true},
      {"help during a run", kMenuHelpContents, run, true},
      {"toggle lock has no rule", kMenuToggleLock, run, true},
      {"save unmodified", kMenuFileSave, none, false},
      {"save modified", kMenuFileSave, [](ViewState& s) { s.modified = true; }, true},
      {"save modified during a run", kMenuFileSave,
       [](ViewState& s) { s.modified = s.running = true; }, false},
      {"undo with nothing to undo", kMenuEditUndo, none, false},
      {"undo", kMenuEditUndo, [](ViewState& s) { s.undoKind = 1; }, true},
      {"cut with a selection", kMenuEditCut, none, true},
      {"copy without a selection", kMenuEditCopy, [](ViewState& s) { s.selectionSide = 0; }, false},
      {"paste with nothing to paste", kMenuEditPaste, none, false},
      {"paste", kMenuEditPaste, [](ViewState& s) { s.canPaste = true; }, true},
      {"find", kMenuEditFind, none, true},
      {"find across columns", kMenuEditFind, [](ViewState& s) { s.selectionState = 0x10; }, false},
      {"replace across columns", kMenuEditReplace, [](ViewState& s) { s.selectionState = 0x13; }, false},
      {"find next before a find text", kMenuEditFindNext, none, false},
      {"find next", kMenuEditFindNext, [](ViewState& s) { s.findTextEntered = true; }, true},
      {"half lock in three-way mode", kMenuHalfLock, [](ViewState& s) { s.mode = 0; }, true},
      {"half lock in Korean-to-Japanese mode", kMenuHalfLock, none, false},
      {"half unlock in Japanese-to-Korean mode", kMenuHalfUnlock, [](ViewState& s) { s.mode = 2; }, false},
      {"lock", kMenuLock, none, true},
      {"correspondence across columns", kMenuCorrespondenceKj, [](ViewState& s) { s.selectionState = 0x10; }, false},
      {"change translation", kMenuChangeTranslation, none, true},
      {"dictionary while it runs", kMenuUserDictionary, [](ViewState& s) { s.userDictionaryRunning = true; }, false},
      {"dictionary over whole sentences", kMenuUserDictionary, [](ViewState& s) { s.selectionSide = 2; }, false},
      {"dictionary", kMenuUserDictionary, none, true},
      {"file translation while it runs", kMenuTranslateFiles, [](ViewState& s) { s.fileTranslatorRunning = true; }, false},
      {"file translation not installed", kMenuTranslateFiles, [](ViewState& s) { s.fileTranslatorInstalled = false; }, false},
      {"file translation", kMenuTranslateFiles, none, true},
      {"store to buffer inside a column", kMenuStoreToBufferFirst + 4, none, true},
      {"store to buffer over whole sentences", kMenuStoreToBufferLast, [](ViewState& s) { s.selectionSide = 2; }, false},
      {"mode without an editor", kMenuModeKj, [](ViewState& s) { s.editorExists = false; }, false},
      {"settings during a run", kMenuSettings, run, false},
      {"mail reply", kMenuMailReply, none, true},
  };
  for (const RuleCase& c : cases) {
    // Built anew for each row, so that one row's change cannot reach the next.
    ViewState state;
    // Set before the row's change, which may override it: the copy row puts it back to 0. The
    // default of 0 would mean no selection.
    state.selectionSide = 1;
    c.change(state);
    EXPECT_EQ(CommandState(c.command, state).enabled, c.enabled) << c.name;
  }
}

TEST(MenuRules, TheModeItemOfTheCurrentModeIsChecked) {
  // Asking all three commands in each mode shows that exactly one is checked. The ids do not
  // follow the mode numbers (mode 1 is 33004, mode 2 is 33003), so the mode cannot be had by
  // subtracting from the id.
  for (int mode : {0, 1, 2}) {
    ViewState state;
    state.mode = mode;
    EXPECT_EQ(CommandState(kMenuModeJkj, state).checked, mode == 0);
    EXPECT_EQ(CommandState(kMenuModeKj, state).checked, mode == 1);
    EXPECT_EQ(CommandState(kMenuModeJk, state).checked, mode == 2);
  }
}

}  // namespace
}  // namespace tav::app
