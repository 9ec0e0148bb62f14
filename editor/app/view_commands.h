// The view's select-all, jump, translation-mode and sentence-lock commands, as plain logic over
// the editor window: what select-all selects, where a jump goes, and what the lock commands do
// to the sentences' flags. The main window calls them from its menu; they report in the status
// bar of the editor's host.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/window/nedit2.h"

namespace tav::app {

// The sentence-lock commands.
enum LockCommandId : int {
  kCmdLockSentence = 32777,
  kCmdUnlockSentence = 32798,
  kCmdHalfLockSentence = 33018,
  kCmdHalfUnlockSentence = 33017,
  kCmdToggleLock = 32784,
};

// The translation mode a mode command selects: 0 for ids of 0 or less and for 33002, 2 for
// 33003, 1 for any other id.
int ModeFromCommand(int command);
// The mode command of a mode: 33004 for 1, 33003 for 2, 33002 otherwise.
int CommandOfMode(int mode);
// What a mode change asks of a modified document before emptying it (yes, no and cancel).
inline constexpr const char* kModeChangeSaveQuestion = "現在の文書を保存しますか?";
inline constexpr const char* kModeChangeSaveCaption = "保存";
// The column select-all selects, from the caret's text kind and the selection state: a
// selection across columns stays across the same columns.
int SelectAllColumn(int caretKind, int selectionState);
// Select all: the whole document in that column (nothing when the document is empty).
void SelectAll(win::NEdit2& editor);

// The sentence a jump to `number` reaches: at least 1, at most the sentence count.
int ClampJump(int number, int sentenceCount);
// The number the jump dialog takes: a whole number from 0 to 2147483647, blanks around it
// allowed; nullopt for anything else.
std::optional<int> ParseJumpNumber(std::string_view text);
// Jumps to the sentence, puts the caret at its start in the caret's column; returns the
// sentence reached (the number the jump dialog offers next time).
int JumpToSentence(win::NEdit2& editor, int number);

// The text without its single-byte blanks; a lead byte of the code page keeps the byte after
// it, whatever that byte is.
std::string RemoveSpaces(unsigned codePage, std::string_view text);

// What a lock command did.
struct LockOutcome {
  bool changed = false;
  bool refused = false;  // the toggle over sentences whose lock differs
};
// Runs one of the five lock commands over the selected sentences (or the caret's sentence)
// and reports it in the status bar of the editor's host.
LockOutcome RunLockCommand(win::NEdit2& editor, int command);

}  // namespace tav::app
