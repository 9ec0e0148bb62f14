// Opening sentences for editing, the character edits of the store and the one level of undo.
#include "editor/document/messages.h"
#include "editor/document/sentence_store.h"
#include "editor/document/text_attributes.h"

namespace tav::doc {
namespace {

// An edit of a kind the store has no texts of, or before the start of a text, is refused:
// nothing changes and the result is 0.
bool RefusedEdit(int kind, int position) { return !IsTextKind(kind) || position < 0; }

}  // namespace

// The character edits go through here before they touch the buffer. It makes the wanted row the
// open one, first committing whichever other row was open, and records that there is an edit to
// undo. An index below 1 is taken as 1. A negative result means the caller must not go on to edit
// the buffer.
std::int16_t CSentenceStore::OpenForEdit(int index, int caretOffset, int kind, int addressing,
                                         bool newUndoStep, int commitWhich) {
  if (index < 1) index = 1;
  kind = ResolveKind(index, kind, addressing);
  // A sentence or row that does not exist is refused rather than mapped onto the last one.
  const int row = ResolveRow(index, addressing);
  if (row == 0) return kErrArgument;
  MarkModified();
  undo_.kind |= kUndoEdit;
  // An open row is not loaded again, even when a new undo step is asked for. Its unsaved changes
  // stay, and so does the state from which Undo takes them back.
  if (IsOpenRow(row)) return kOk;
  // The buffer holds one sentence at a time, so the old one has to be written out before Load
  // replaces it.
  if (const std::int16_t rc = buffer_.Commit(commitWhich); rc < 0) return rc;
  if (const std::int16_t rc = buffer_.Load(index, caretOffset, kind, addressing); rc < 0) return rc;
  if (newUndoStep) {
    DiscardUndo();
    // DiscardUndo has just cleared the edit mark set above, so it is set again. Without a new
    // step, earlier undo data stays and the edit is only added to it.
    undo_.kind = kUndoEdit;
  }
  return kOk;
}

std::int16_t CSentenceStore::CommitEdit(int which) { return buffer_.Commit(which); }
// Drops the open sentence without writing it, so the table keeps its previous text.
void CSentenceStore::ResetEditBuffer() { buffer_.Reset(); }

std::int16_t CSentenceStore::InsertByte(int index, int position, int kind, unsigned char byte,
                                        std::uint16_t attribute, int addressing) {
  // Checked before the kind is resolved and the sentence opened, so a refused call leaves the
  // modified mark and the undo state alone.
  if (RefusedEdit(kind, position)) return 0;
  kind = ResolveKind(index, kind, addressing);
  // Bytes typed into an open sentence do not start steps of their own: after typing "d" and "e"
  // behind "abc", one Undo returns to "abc".
  if (const std::int16_t rc = OpenForEdit(index, position, kind, addressing, false); rc < 0)
    return rc;
  return buffer_.InsertByte(position, kind, byte, attribute);
}

std::int16_t CSentenceStore::DeleteChar(int index, int position, int kind, int addressing) {
  if (RefusedEdit(kind, position)) return 0;
  kind = ResolveKind(index, kind, addressing);
  // The caret to restore is the one behind the character: deleting at position 0 records offset 1,
  // so after Undo the caret follows the restored character.
  if (const std::int16_t rc = OpenForEdit(index, position + 1, kind, addressing, true); rc < 0)
    return rc;
  return buffer_.DeleteByte(position, kind, addressing);
}

// Despite its name, overwrites the two bytes at `position`, high byte first, so the length stays
// the same. 0x834B writes 0x83 and then 0x4B, and the second byte is skipped if the first fails.
std::int16_t CSentenceStore::InsertWideChar(int index, int position, int kind, int addressing,
                                            std::uint16_t character, bool newUndoStep) {
  if (RefusedEdit(kind, position)) return 0;
  kind = ResolveKind(index, kind, addressing);
  if (const std::int16_t rc = OpenForEdit(index, position, kind, addressing, newUndoStep); rc < 0)
    return rc;
  std::int16_t rc = buffer_.OverwriteByte(position, kind, static_cast<unsigned char>(character >> 8), 0);
  if (rc == kOk) rc = buffer_.OverwriteByte(position + 1, kind, static_cast<unsigned char>(character & 0xFF), 0);
  return rc;
}

std::int16_t CSentenceStore::InsertBytes(int index, int position, int kind, const char* bytes,
                                         int length, int addressing, bool notify) {
  if (RefusedEdit(kind, position)) return 0;
  kind = ResolveKind(index, kind, addressing);
  if (const std::int16_t rc = OpenForEdit(index, position, kind, addressing, false); rc < 0)
    return rc;
  return buffer_.InsertBytes(position, kind, bytes, length, notify);
}

std::int16_t CSentenceStore::InsertBytesWithAttributes(int index, int position, int kind,
                                                       const char* bytes,
                                                       const std::uint16_t* words, int length,
                                                       int counting, bool notify) {
  if (RefusedEdit(kind, position)) return 0;
  // Any nonzero `counting` opens the sentence with addressing 1, while the buffer receives the
  // original value.
  const int addressing = counting != 0 ? 1 : 0;
  if (const std::int16_t rc = OpenForEdit(index, position, kind, addressing, false); rc < 0)
    return rc;
  return buffer_.InsertBytesWithAttributes(position, kind, bytes, words, length, counting, notify);
}

std::int16_t CSentenceStore::DeleteChars(int index, int position, int kind, int count,
                                         int addressing, bool notify) {
  // A negative count is refused like a bad position. A count of 0 is not: it still opens the
  // sentence and records an edit.
  if (RefusedEdit(kind, position) || count < 0) return 0;
  kind = ResolveKind(index, kind, addressing);
  if (const std::int16_t rc = OpenForEdit(index, position, kind, addressing, false); rc < 0)
    return rc;
  return buffer_.DeleteBytes(position, kind, count, notify);
}

// Deletes and then inserts at the same position: replacing 2 bytes at position 1 of "abcdef" with
// "XY" goes through "adef" to "aXYdef". The sentence stays open in between, so one Undo takes back
// both.
std::int16_t CSentenceStore::ReplaceText(int index, int position, int kind, int count,
                                         const char* bytes, int length, int addressing,
                                         bool notify) {
  // Both steps would refuse these values themselves, but checking here ends the call before either
  // has run.
  if (RefusedEdit(kind, position) || count < 0) return 0;
  if (const std::int16_t rc = DeleteChars(index, position, kind, count, addressing, true); rc < 0)
    return rc;
  return InsertBytes(index, position, kind, bytes, length, addressing, true);
}

std::int16_t CSentenceStore::DiscardUndo() {
  if (window_ == nullptr) return kErrArgument;
  // Does nothing when the kind is already kUndoNone, even if the undo tables hold rows. A caller
  // that needs them emptied must make sure another kind is set.
  if (undo_.kind != kUndoNone) {
    undo_.kind = kUndoNone;
    undoDelete_.Reset(false);
    undoInsert_.Reset(false);
    undo_.deletedFirst = undo_.deletedLast = -1;
    undo_.insertedFirst = undo_.insertedLast = -1;
    undo_.caretSentence = 1;
    undo_.caretOffset = 0;
    undo_.caretKind = Mode() == kModeKoreanToJapanese ? 1 : 0;
    undo_.caretAddressing = kByRow;
  }
  return kOk;
}

// Replaces the contents of the undo table with copies of the given rows; a last row before the
// first means just the first. After an error the rows copied so far remain, and the caller has to
// clear them.
std::int16_t CSentenceStore::CopyRowsForUndo(int firstRow, int lastRow, CSentenceTable& undoTable) {
  undoTable.Reset(false);
  if (lastRow < firstRow) lastRow = firstRow;
  CSentenceRows& rows = table_.Rows();
  for (int r = firstRow; r <= lastRow; ++r) {
    if (!rows.Valid(r)) return kErrArgument;
    const SentenceRow& row = rows.Row(r);
    // The strings are taken by pool slot, not by kind, because in one mode a read of kind 12
    // returns the kind 1 text and the row's own kind 12 text would be lost.
    const std::int16_t rc = undoTable.AddRow(undoTable.Rows().Count(), kByRow, row.flags, row.tag,
                                             row.value1, table_.GetExtra(r, kByRow),
                                             table_.RawKind(r, 0), table_.RawKind(r, 1),
                                             table_.RawKind(r, 2));
    if (rc != kOk) return rc;
  }
  return kOk;
}

std::int16_t CSentenceStore::RestoreRows(int afterRow, CSentenceTable& undoTable) {
  // Drops the open sentence first, so that its text is not committed later to a row number that
  // has moved.
  buffer_.Reset();
  std::int16_t rc = kOk;
  CSentenceRows& rows = undoTable.Rows();
  for (int i = 1; i <= rows.Count() && rc == kOk; ++i) {
    const SentenceRow& row = rows.Row(i);
    // Each row goes in after the one before it: with afterRow = 4, three saved rows become rows 5,
    // 6 and 7 in their old order.
    rc = table_.AddRow(afterRow + i - 1, kByRow, row.flags, row.tag, row.value1, undoTable.GetExtra(i, kByRow),
                       undoTable.RawKind(i, 0), undoTable.RawKind(i, 1), undoTable.RawKind(i, 2));
  }
  undoTable.Reset(false);
  return rc;
}

// Saves the rows a rewrite is about to change. Call it before the first change and finish with
// EndRewrite.
std::int16_t CSentenceStore::BeginRewrite(int firstRow, int lastRow, int caretSentence,
                                          int caretOffset, int caretKind) {
  if (window_ == nullptr) return kErrArgument;
  // Commits first because the copy is made from the table, which lacks the open sentence's newest
  // text until then.
  if (const std::int16_t rc = CommitEdit(1); rc < 0) return rc;
  DiscardUndo();
  if (const std::int16_t rc = CopyRowsForUndo(firstRow, lastRow, undoInsert_); rc < 0) {
    undoInsert_.Reset(false);
    return rc;
  }
  undo_.insertedFirst = firstRow;
  undo_.insertedLast = lastRow;
  undo_.caretSentence = caretSentence;
  undo_.caretOffset = caretOffset;
  undo_.caretKind = caretKind;
  undo_.caretAddressing = kBySentence;
  // Set last: if the copy fails, the kind is still kUndoNone and Undo will not try to restore an
  // incomplete set of rows.
  undo_.kind = kUndoRewrite;
  return kOk;
}

void CSentenceStore::EndRewrite() {
  CommitEdit(1);
  // The edits of the rewrite opened sentences, each adding the open sentence's undo value:
  // what is undone is the whole rewrite.
  if (undo_.kind & kUndoRewrite) undo_.kind = kUndoRewrite;
}

void CSentenceStore::RestoreCaret() {
  if (!window_) return;
  window_->SetCaretPos(undo_.caretSentence, undo_.caretOffset, undo_.caretKind,
                       undo_.caretAddressing);
  window_->ScrollCaretIntoView();
}

std::int16_t CSentenceStore::Undo() {
  if (window_ == nullptr) return kErrArgument;
  if (undo_.kind == kUndoNone) {
    ErrorBeep(host_);
    ShowStatusById(host_, kMsgUndoFailed);
    return kErrArgument;
  }
  window_->SetFocus();
  // A deletion can accompany another kind, for example a paste over selected text. It is masked
  // out here and handled after the switch.
  const int whole = undo_.kind & ~kUndoDelete;
  switch (whole) {
    case kUndoEdit:
      // Only an open sentence can be taken back this way: the table still has the old text, so
      // dropping the buffer is the whole undo.
      if (buffer_.IsOpen()) {
        // These four values describe the open sentence, so they are read before Reset closes it.
        const int index = buffer_.OpenIndex();
        const int addressing = buffer_.OpenAddressing();
        const int kind = buffer_.OpenKind();
        int caret = buffer_.CaretAtOpen();
        buffer_.Reset();
        window_->RepaintAll(false);
        if (Layout() == 0 || Layout() == 1) {
          const std::uint16_t* words = GetAttributes(index, kind, addressing);
          const char* text = GetText(index, kind, addressing);
          if (words && text) {
            const int length = static_cast<int>(std::char_traits<char>::length(text));
            // With sentence addressing the caret counts displayed characters, so it is converted
            // to a byte position to look up the attribute word. The caret itself stays in its own
            // counting and moves one further when that word has class 0x2000.
            const int at = addressing == kBySentence
                               ? DisplayToByte(text, words, length, nullptr, caret, 2)
                               : caret;
            if (at < length && (words[at] & kAttrClassMask) == 0x2000) ++caret;
          }
          window_->SetCaretPos(index, caret, kind, addressing);
        } else {
          ErrorBeep(host_);
        }
        undo_.kind &= ~kUndoEdit;
        window_->ClearSelection();
        if (addressing == kBySentence)
          window_->ScrollCaretIntoView();
        else
          window_->RepaintSentence(index, addressing, 0);
      }
      break;
    case kUndoPaste:
      UndoInsertedRange(0);
      break;
    case kUndoSplit:
      UndoInsertedRange(-1);
      break;
    case kUndoJoin:
      UndoInsertedRange(+1);
      break;
    case kUndoRewrite:
      UndoInsertedRange(0);
      break;
    default:
      break;
  }
  // Runs after the inserted text has been dealt with, so the steps are undone in the reverse of
  // the order in which they were made.
  if (undo_.kind & kUndoDelete) UndoRangeDeletion();
  // Removing the edit bit above may leave kUndoNone, and DiscardUndo would then return without
  // clearing anything.
  undo_.kind = kUndoNone + 1;  // let DiscardUndo clear the tables
  DiscardUndo();
  window_->ClearHighlight();
  ShowStatusById(host_, kMsgUndone);
  window_->NotifyParent();
  return kOk;
}

}  // namespace tav::doc
