// The view's select-all, jump, translation-mode and sentence-lock commands.
#include "editor/app/view_commands.h"

#include "editor/document/document_host.h"
#include "editor/document/messages.h"
#include "editor/document/sentence_rows.h"
#include "platform/codepage.h"

namespace tav::app {
namespace {

constexpr int kSelAcross = win::kSelMulti;
constexpr int kSelCorrespondence = win::kSelCorrespondence;

// The single-sentence change, the range operation and the status text of a lock command.
struct LockCommand {
  int command;
  // The new flags are (flags & ~clear) | set. Both fields are ignored when toggle is set, which
  // flips the lock bit instead.
  std::uint16_t set;
  std::uint16_t clear;
  bool toggle;
  // Handed to LockRange when more than one sentence is selected; the single-sentence path does not
  // use it.
  int rangeOperation;
  const char* text;  // UTF-8
};

constexpr std::uint16_t kLock = doc::kFlagLock;
constexpr std::uint16_t kHalf = doc::kFlagHalfLock;

// The two unlock commands do the same work, clearing both bits, and differ only in their status
// text. A half lock replaces a full lock, while a full lock leaves the half-lock bit as it was.
constexpr LockCommand kLockCommands[] = {
    {kCmdLockSentence, kLock, 0, false, 1, "翻訳ロック"},
    {kCmdUnlockSentence, 0, kLock | kHalf, false, 0, "翻訳ロック解除"},
    {kCmdHalfLockSentence, kHalf, kLock, false, 2, "翻訳半ロック"},
    {kCmdHalfUnlockSentence, 0, kLock | kHalf, false, 0, "翻訳半ロック解除"},
    {kCmdToggleLock, 0, 0, true, -1, "翻訳ロック反転"},
};

const LockCommand* FindLockCommand(int command) {
  for (const LockCommand& c : kLockCommands)
    if (c.command == command) return &c;
  return nullptr;
}

}  // namespace

// Zero and negative commands mean the three-way mode; a positive command that matches neither test
// falls to Korean-to-Japanese.
int ModeFromCommand(int command) {
  if (command <= 0 || command == doc::kCmdModeJkj) return doc::kModeJapaneseKoreanJapanese;
  if (command == doc::kCmdModeJk) return doc::kModeJapaneseToKorean;
  return doc::kModeKoreanToJapanese;
}

int CommandOfMode(int mode) {
  if (mode == doc::kModeKoreanToJapanese) return doc::kCmdModeKj;
  if (mode == doc::kModeJapaneseToKorean) return doc::kCmdModeJk;
  return doc::kCmdModeJkj;
}

// Without the multi-column bit the caret's column is used. All three columns are tested first,
// because the pair tests would also hold for them. Columns 0 and 12 without 1 have no combined
// number and fall back to the caret's column.
int SelectAllColumn(int caretKind, int state) {
  if ((state & kSelAcross) == 0) return caretKind;
  const bool k0 = state & win::kSelKind0, k1 = state & win::kSelKind1,
             k12 = state & win::kSelKind12;
  if (k0 && k1 && k12) return 13;
  if (k0 && k1) return 2;
  if (k1 && k12) return 15;
  return caretKind;
}

void SelectAll(win::NEdit2& editor) {
  const int column = SelectAllColumn(editor.GetCaretSide(), editor.GetSelectionState());
  if (editor.Store().GetSentenceCount() >= 1) editor.SelectAll(column);
}

// The upper limit is applied first so that the lower one wins: in an empty document 5 becomes 0
// and then 1, so the result is at least 1.
int ClampJump(int number, int sentenceCount) {
  if (number > sentenceCount) number = sentenceCount;
  return number < 1 ? 1 : number;
}

std::optional<int> ParseJumpNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // One plus sign is accepted, directly before the digits: "+5" gives 5, while "+", "++5", "+ 5"
  // and "-5" are refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Ten characters hold the largest int, and 9999999999 still fits a long long, so the loop cannot
  // overflow and one range check after it is enough. Leading zeros count towards the ten.
  if (text.empty() || text.size() > 10) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<int>(value);
}

// Returns the sentence actually reached, which differs from number when that was out of range. The
// caret goes to the sentence's start and stays in its column.
int JumpToSentence(win::NEdit2& editor, int number) {
  const int sentence = ClampJump(number, editor.Store().GetSentenceCount());
  editor.JumpTo(sentence);
  editor.ClearSelection(true);
  const int kind = editor.GetCaretSide();
  editor.SetCaretPos(win::TextPos{sentence, 0, 0, kind}, doc::kBySentence, false);
  return sentence;
}

std::string RemoveSpaces(unsigned codePage, std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A two-byte character is copied as a pair, so its second byte is never taken for a lead byte
    // or a blank. This also keeps the full-width blank of Shift_JIS, 0x81 0x40. A lead byte at the
    // very end is handled as a single byte.
    if (plat::IsLeadByte(codePage, byte) && i + 1 < text.size()) {
      out += text[i];
      out += text[++i];
    } else if (byte != ' ') {
      out += text[i];
    }
  }
  return out;
}

// An unknown command, an empty range or a failure in the store returns with neither changed nor
// refused set; refused is kept for a toggle over mixed locks.
LockOutcome RunLockCommand(win::NEdit2& editor, int command) {
  LockOutcome outcome;
  const LockCommand* c = FindLockCommand(command);
  if (!c) return outcome;
  doc::CSentenceStore& store = editor.Store();
  doc::DocumentHost& host = editor.DocHost();
  int first = 0, last = 0;
  const int state = editor.GetSelectedSentences(&first, &last, doc::kBySentence);
  // With no selection, or one that merely marks corresponding text, the command applies to the
  // caret's sentence.
  if (state == win::kSelNone || (state & kSelCorrespondence)) first = last = editor.GetCaretPos().sentence;
  if (first > last) return outcome;
  if (first == last) {
    // One sentence changes whatever its other bits, not-a-target included.
    const auto flags = static_cast<std::uint16_t>(store.GetFlags(first, doc::kBySentence));
    // A half lock on a locked sentence clears the lock bit and sets the half bit; a toggle flips
    // the lock bit and leaves a half lock standing.
    const std::uint16_t changed =
        c->toggle ? static_cast<std::uint16_t>(flags ^ kLock)
                  : static_cast<std::uint16_t>((flags & ~c->clear) | c->set);
    if (store.SetFlags(first, changed, doc::kBySentence, true) < 0) return outcome;
    store.CommitEdit(1);
    editor.RepaintSentence(first, doc::kBySentence, 0);
  } else {
    if (c->toggle) {
      // Rows between the sentences (not translation targets) count too.
      const bool locked = store.GetFlags(first, doc::kBySentence) & kLock;
      // The check runs over row numbers, since sentence numbers pass over rows that are no
      // translation targets. If two sentences sit at rows 2 and 4, rows 3 and 4 are compared with
      // the first.
      const int lastRow = store.SentenceToRow(last);
      for (int row = store.SentenceToRow(first) + 1; row <= lastRow; ++row) {
        // A single row that differs refuses the whole toggle, before anything has been changed.
        if (((store.GetFlags(row, doc::kByRow) & kLock) != 0) != locked) {
          doc::ErrorBeep(host);
          doc::SetStatusText(host, plat::Utf8ToSjis("翻訳ロックの反転は出来ません。"));
          outcome.refused = true;
          return outcome;
        }
      }
    }
    // A toggle arrives here with operation -1, and only when all rows of the range share one lock
    // state.
    if (store.LockRange(first, last, c->rangeOperation, doc::kBySentence) < 0) return outcome;
  }
  outcome.changed = true;
  doc::ShowStatusById(host, 40270, plat::Utf8ToSjis(c->text).c_str());
  return outcome;
}

}  // namespace tav::app
