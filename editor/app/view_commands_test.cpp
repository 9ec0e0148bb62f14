// The view's commands over a real editor window: the lock commands' table, select-all's
// column, the jump's limits, the mode commands and blank removal.
#include "editor/app/view_commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/window/window_test_support.h"

namespace tav::app {
namespace {

using win::TextPos;
using win::WindowFixture;

// Runs the view's commands against a real editor window and checks what they leave behind:
// sentence flags, status-bar text, beeps, caret and selection. The lock tests share one loaded
// document, write its flags by row, select by sentence number, run a command and read the flags
// back by row. Flags have to be set before the selection is made, since bit 8 decides which rows
// count as sentences. The remaining tests check the other commands with tables of values, and open
// a window of their own where a command needs one.
class LockTest : public ::testing::Test {
 protected:
  LockTest() {
    f.Load({{J("一。")}, {J("二。")}, {J("三。")}, {J("四。")}});
  }
  static std::string J(const char* utf8) { return WindowFixture::J(utf8); }
  // Flags by row: a row with bit 8 is no sentence, so the sentences after it move up.
  void SetFlags(const std::vector<int>& flags) {
    // Rows count from 1, so flags[0] goes to row 1. Rows beyond the vector's end keep what they
    // had.
    for (std::size_t i = 0; i < flags.size(); ++i)
      f.Store().SetFlags(static_cast<int>(i) + 1, static_cast<std::uint16_t>(flags[i]), doc::kByRow, false);
    f.Store().CommitEdit(1);
  }
  std::vector<int> Flags(int count) {
    std::vector<int> out;
    for (int row = 1; row <= count; ++row) out.push_back(f.Store().GetFlags(row, doc::kByRow) & 0x1A);
    return out;
  }
  // Sentences first to last selected; first == last with no selection puts the caret there.
  void Select(int first, int last, bool caretOnly) {
    f.editor->ClearSelection(false);
    if (caretOnly) {
      f.editor->SetCaretPos(TextPos{first, 0, 0, 0}, doc::kBySentence, false);
      return;
    }
    // The end lies at offset 1 of the last sentence, so first == last still selects something,
    // though only part of the sentence.
    f.editor->SetSelection(TextPos{first, 0, 0, 0}, TextPos{last, 1, 0, 0}, 0);
  }
  WindowFixture f;
};

// Bits: 2 locked, 0x10 half-locked, 8 not a translation target.
TEST_F(LockTest, TheLockCommandsChangeTheSentencesFlagsAsTheTableSays) {
  // `before` and `after` go by row, `first` and `last` by sentence number. With {0, 8, 0},
  // sentences 1 to 2 are rows 1 and 3, so a lock gives {2, 8, 2}.
  struct Case {
    const char* name;
    int command;
    std::vector<int> before;
    int first, last;
    bool caretOnly;
    std::vector<int> after;
    const char* status;
  };
  // A single sentence and a range toggle differently: a single 0x12 loses only bit 2 and becomes
  // 0x10, while the range {0x12, 2} ends as {0, 0}. A half lock replaces a lock, 2 becoming 0x10,
  // whereas a lock is added to a half lock, 0x10 becoming 0x12.
  const Case cases[] = {
      {"lock a range skips a non-target row", kCmdLockSentence, {0, 8, 0}, 1, 2, false, {2, 8, 2}, "翻訳ロック をセットしました。"},
      {"lock keeps the half lock", kCmdLockSentence, {0x10}, 1, 1, true, {0x12}, "翻訳ロック"},
      {"unlock one clears the half lock", kCmdUnlockSentence, {0, 0x12, 0}, 2, 2, true, {0, 0, 0}, "翻訳ロック解除 をセットしました。"},
      {"unlock a range", kCmdUnlockSentence, {0x12, 0x10, 2}, 1, 3, false, {0, 0, 0}, "翻訳ロック解除"},
      {"half lock one", kCmdHalfLockSentence, {2}, 1, 1, true, {0x10}, "翻訳半ロック をセットしました。"},
      {"half lock a range", kCmdHalfLockSentence, {2, 0, 0x10}, 1, 3, false, {0x10, 0x10, 0x10}, "翻訳半ロック"},
      {"half unlock one", kCmdHalfUnlockSentence, {0x12}, 1, 1, true, {0}, "翻訳半ロック解除 をセットしました。"},
      {"toggle one half-locked", kCmdToggleLock, {0x10}, 1, 1, true, {0x12}, "翻訳ロック反転 をセットしました。"},
      {"toggle one locked keeps the half lock", kCmdToggleLock, {0x12}, 1, 1, true, {0x10}, "翻訳ロック反転"},
      {"toggle a half-locked range", kCmdToggleLock, {0x10, 0x10}, 1, 2, false, {0x12, 0x12}, "翻訳ロック反転"},
      {"toggle a locked range clears both", kCmdToggleLock, {0x12, 2}, 1, 2, false, {0, 0}, "翻訳ロック反転"},
      {"one sentence selected in part", kCmdLockSentence, {0, 0, 0}, 3, 3, false, {0, 0, 2}, "翻訳ロック"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears all four rows first, because `before` may be shorter: an 8 left by an earlier case
    // would still shift the sentence numbers.
    SetFlags({0, 0, 0, 0});
    SetFlags(c.before);
    Select(c.first, c.last, c.caretOnly);
    f.docHost.status.clear();
    const LockOutcome outcome = RunLockCommand(*f.editor, c.command);
    EXPECT_TRUE(outcome.changed);
    EXPECT_EQ(Flags(static_cast<int>(c.after.size())), c.after);
    EXPECT_TRUE(f.docHost.SawStatus(c.status));
  }
}

// In {2, 0x10, 8} the selected sentences are rows 1 and 2, one locked and one only half-locked, so
// they differ in bit 2 themselves.
TEST_F(LockTest, ARangeToggleOverMixedLocksIsRefusedAndChangesNothing) {
  // Sentences 1 and 2 (rows 1 and 3) agree; the row between them, no sentence, does not.
  for (const std::vector<int>& rows : {std::vector<int>{2, 0x10, 8}, std::vector<int>{2, 8, 2}}) {
    SetFlags({0, 0, 0, 0});
    SetFlags(rows);
    Select(1, 2, false);
    f.docHost.status.clear();
    const int beeps = f.docHost.beeps;
    const LockOutcome outcome = RunLockCommand(*f.editor, kCmdToggleLock);
    EXPECT_TRUE(outcome.refused);
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(Flags(3), rows);
    EXPECT_EQ(f.docHost.beeps, beeps + 1);
    EXPECT_TRUE(f.docHost.SawStatus("翻訳ロックの反転は出来ません。"));
    EXPECT_FALSE(f.docHost.SawStatus("をセットしました"));
  }
}

TEST_F(LockTest, ALockReachesTheTranslationRunsView) {
  // The loop skips locked sentences by their flags: the change must be in the store, not only
  // in the edit buffer of the sentence last opened.
  Select(2, 2, true);
  RunLockCommand(*f.editor, kCmdLockSentence);
  f.Store().OpenForEdit(4, 0, 0, doc::kBySentence, false);
  f.Store().CommitEdit(1);
  EXPECT_EQ(f.Store().GetFlags(2, doc::kBySentence) & 2, 2);
}

TEST(ViewCommandsTest, SelectAllKeepsASelectionAcrossColumns) {
  struct Case {
    int caretKind, state, column;
  };
  // Without 0x10 the caret's kind comes back unchanged. With it the other bits matter: kind 1
  // gives 2 with 0x1 and 0x2, but 15 with 0x2 and 0x4000.
  const Case cases[] = {
      {0, 0, 0},
      {1, 0x2, 1},
      {12, 0x10 | 0x1 | 0x2 | 0x4000, 13},
      {1, 0x10 | 0x1 | 0x2, 2},
      {1, 0x10 | 0x2 | 0x4000, 15},
      {12, 0x10 | 0x1 | 0x4000, 12},
      {0, 0x1 | 0x2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SelectAllColumn(c.caretKind, c.state), c.column) << c.state;

  WindowFixture f;
  f.Load({{"a", "b"}, {"c", "d"}});
  f.editor->SetSelection(TextPos{1, 0, 0, 0}, TextPos{2, 1, 0, 1}, 0);
  // Read before SelectAll replaces the selection, because the end column expected below depends on
  // bit 0x10 of this state.
  const int across = f.editor->GetSelectionState();
  SelectAll(*f.editor);
  TextPos a, b;
  f.editor->GetSelection(&a, &b);
  EXPECT_EQ(a, (TextPos{1, 0, 0, 0}));
  EXPECT_EQ(b.sentence, 2);
  EXPECT_EQ(b.kind, (across & 0x10) ? 1 : 0);
}

TEST(ViewCommandsTest, AJumpStaysInsideTheDocumentAndKeepsTheCaretsColumn) {
  WindowFixture f;
  f.Load({{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}});
  f.editor->SetCaretPos(TextPos{2, 1, 0, 1}, doc::kBySentence, false);
  struct Case {
    int number, reached;
  };
  // The caret's column is set once, before the loop, so later passes also check that the jump
  // before them kept column 1.
  for (const Case c : {Case{0, 1}, Case{-7, 1}, Case{99, 5}, Case{3, 3}}) {
    EXPECT_EQ(JumpToSentence(*f.editor, c.number), c.reached);
    EXPECT_EQ(f.editor->GetCaretPos(), (TextPos{c.reached, 0, 0, 1}));
    EXPECT_EQ(f.editor->GetSelectionState(), win::kSelNone);
  }
}

TEST(ViewCommandsTest, TheJumpDialogTakesWholeNumbersInRange) {
  struct Case {
    const char* text;
    std::optional<int> number;
  };
  // 2147483647 is the largest int; one more gives nullopt, not a wrapped number. 0 is taken
  // although sentences start at 1, as the jump raises it to 1.
  const Case cases[] = {
      {"12", 12}, {" 7 ", 7}, {"+3", 3}, {"0", 0}, {"2147483647", 2147483647},
      {"2147483648", std::nullopt}, {"99999999999", std::nullopt}, {"-1", std::nullopt},
      {"", std::nullopt}, {"1.5", std::nullopt}, {"x", std::nullopt}, {"１２", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseJumpNumber(c.text), c.number) << c.text;
}

TEST(ViewCommandsTest, ModeCommandsAndModes) {
  struct Case {
    int command, mode;
  };
  for (const Case c : {Case{0, 0}, Case{-5, 0}, Case{33002, 0}, Case{33003, 2}, Case{33004, 1},
                       Case{12345, 1}})
    EXPECT_EQ(ModeFromCommand(c.command), c.mode) << c.command;
  // Each of the three modes survives the way there and back, for example 2 to 33003 to 2. Mode 7
  // would not: it gives 33002, which selects mode 0.
  for (int mode : {0, 1, 2}) EXPECT_EQ(ModeFromCommand(CommandOfMode(mode)), mode);
  EXPECT_EQ(CommandOfMode(7), 33002);
}

// In the bytes 81 20 20 61 20 62 the first 20 belongs to the lead byte 81 and stays, while the
// other two go, leaving 81 20 61 62. The expected literal is split after \x20 because the hex
// escape would otherwise take a and b as further digits.
TEST(ViewCommandsTest, RemoveSpacesKeepsDoubleByteCharacters) {
  const std::string sjis = plat::Utf8ToSjis("日 本 語");
  EXPECT_EQ(RemoveSpaces(932, sjis), plat::Utf8ToSjis("日本語"));
  // A lead byte takes the byte after it whatever it is, a blank included.
  EXPECT_EQ(RemoveSpaces(932, std::string("\x81\x20 a b", 6)), std::string("\x81\x20" "ab", 4));
  EXPECT_EQ(RemoveSpaces(949, plat::Utf8ToKs("한 국 어 ")), plat::Utf8ToKs("한국어"));
  // A lead byte at the very end is kept.
  EXPECT_EQ(RemoveSpaces(932, std::string("a \x88", 3)), std::string("a\x88", 2));
}

}  // namespace
}  // namespace tav::app
