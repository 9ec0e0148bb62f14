// Edits that change which sentences exist: deleting a selection, pasting, splitting a
// sentence at the caret and joining it with the one before.
#include <cstring>
#include <vector>

#include "editor/document/sentence_store.h"
#include "editor/document/text_attributes.h"
#include "editor/document/text_segmenter.h"

namespace tav::doc {
namespace {

bool IsEmptyText(const char* t) { return t == nullptr || *t == '\0'; }
bool IsLineFeed(const char* t) { return t != nullptr && std::strcmp(t, "\n") == 0; }

// The class of the last (first) displayed byte of a text, or -1 when it has none.
int EdgeClass(const KindBuffer& k, bool lastOne) {
  const int n = static_cast<int>(k.text.size());
  for (int j = 0; j < n; ++j) {
    // j counts inward from the chosen edge, so one loop serves both ends: for 4 bytes with lastOne
    // set it visits 3, 2, 1, 0.
    const int i = lastOne ? n - 1 - j : j;
    if (k.attributes[i] & kAttrDisplayed) return k.attributes[i] & kAttrClassMask;
  }
  return -1;
}

}  // namespace

std::int16_t CSentenceStore::EmptyKindTexts(int sentence, int kind) {
  const int row = ResolveRow(sentence, kBySentence);
  if (row == 0) return kErrArgument;
  if (const std::int16_t rc = OpenForEdit(row, 0, kind, kByRow, false); rc < 0) return rc;
  KindBuffer& k = buffer_.Kind(kind);
  if (!k.text.empty()) buffer_.DeleteBytes(0, kind, static_cast<int>(k.text.size()), false);
  return CommitEdit(1);
}

// Deletes a selection in one of three ways. Within one text it removes characters. Across
// sentences in one kind it empties that kind in the sentences touched, whatever the offsets.
// Across kinds it deletes the rows or, in Japanese-Korean-Japanese mode with Korean at either end,
// empties the two end kinds and keeps the rows. The copied rows, the row range and deleteSubKind
// are what UndoRangeDeletion works from.
std::int16_t CSentenceStore::DeleteRange(int s1, int o1, int k1, int s2, int o2, int k2,
                                         int addressing) {
  if (window_ == nullptr) return kErrArgument;
  if (!IsTextKind(k1) || !IsTextKind(k2) || o1 < 0 || o2 < 0) return 0;
  // The pending edit is committed before the rows are copied, so the copies hold it.
  MarkModified();
  CommitEdit(1);
  DiscardUndo();
  window_->LockUpdate();
  undo_.caretSentence = s1;
  undo_.caretOffset = o1;
  undo_.caretKind = k1;
  undo_.caretAddressing = addressing;
  undo_.deletedRowsKept = false;
  std::int16_t rc = kOk;
  if (s1 == s2 && k1 == k2) {
    const int r = ResolveRow(s1, addressing);
    rc = CopyRowsForUndo(r, r, undoDelete_);
    undo_.deleteSubKind = 0;
    undo_.deletedFirst = undo_.deletedLast = r;
    undo_.kind = kUndoDelete;
    if (rc == kOk) rc = DeleteChars(s1, o1, k1, o2 - o1, addressing, false);
    if (rc == kOk) rc = CommitEdit(1);
    window_->ClearSelection();
    window_->RepaintSentence(s1, addressing, o1);
    window_->UnlockUpdate();
    undo_.kind = kUndoDelete;
    return rc;
  }
  const int lastSentence = GetSentenceCount();
  // At the ends of the document the range is widened to the first or last row, so line-break rows
  // there go too. With one break row between sentences, sentence s is row 2s-1, and a selection
  // from 3 to 5 covers rows 5 to 9.
  const int r1 = s1 <= 1 ? 1 : ResolveRow(s1, kBySentence);
  const int r2 = s2 >= lastSentence ? GetRowCount() : ResolveRow(s2, kBySentence);
  rc = CopyRowsForUndo(r1, r2, undoDelete_);
  undo_.deletedFirst = r1;
  undo_.deletedLast = r2;
  undo_.kind = kUndoDelete;
  if (rc == kOk) {
    if (k1 == k2) {
      undo_.deleteSubKind = 0;
      for (int s = s1; s <= s2 && rc == kOk; ++s) rc = EmptyKindTexts(s, k1);
    } else {
      undo_.deleteSubKind = 1;
      if (Mode() == kModeJapaneseKoreanJapanese && (k1 == kKindKorean || k2 == kKindKorean)) {
        undo_.deletedRowsKept = true;
        for (int s = s1; s <= s2 && rc == kOk; ++s) {
          rc = EmptyKindTexts(s, k1);
          if (rc == kOk) rc = EmptyKindTexts(s, k2);
        }
      } else {
        // Rows go from last to first, because deleting a row renumbers those after it.
        for (int r = r2; r >= r1 && rc == kOk; --r) rc = table_.DeleteRow(r, kByRow);
        // When no sentence is left, one empty sentence is added; sub-kind 2 tells the undo to
        // remove it again.
        if (rc == kOk && table_.Rows().SentenceCount() == 0) {
          rc = AddSentence(0, "", "", "", 0, 0, kByRow, nullptr, false);
          undo_.deleteSubKind = 2;
        }
      }
    }
  }
  window_->ClearSelection();
  const int count = GetSentenceCount();
  window_->SetCaretPos(s1 <= count ? s1 : count, 0, k1, addressing);
  window_->ScrollCaretIntoView();
  window_->UnlockUpdate();
  undo_.kind = kUndoDelete;
  return rc;
}

// Puts back the rows DeleteRange copied. Sub-kind 0, and 1 with rows kept, left the edited rows
// behind, which must go first or they would stand beside their copies. Sub-kind 2 left one empty
// sentence to remove, and sub-kind 1 without kept rows left nothing.
void CSentenceStore::UndoRangeDeletion() {
  const int first = undo_.deletedFirst;
  const int last = undo_.deletedLast;
  const bool deleteRecorded =
      undo_.deleteSubKind == 0 || (undo_.deleteSubKind == 1 && undo_.deletedRowsKept);
  buffer_.Reset();
  if (deleteRecorded) {
    for (int r = last; r >= first; --r) table_.DeleteRow(r, kByRow);
  } else if (undo_.deleteSubKind == 2) {
    table_.DeleteRow(ResolveRow(1, kBySentence), kByRow);
  }
  CommitEdit(1);
  RestoreRows(first - 1, undoDelete_);
  RestoreCaret();
  window_->UnlockUpdate();
}

// Takes out rows insertedFirst to insertedLast and puts the copied originals in their place. After
// a paste beside existing text there are no copies, so removing the rows is enough.
void CSentenceStore::UndoInsertedRange(int shiftMaps) {
  buffer_.Reset();
  for (int r = undo_.insertedLast; r >= undo_.insertedFirst; --r) table_.DeleteRow(r, kByRow);
  CommitEdit(1);
  RestoreRows(undo_.insertedFirst - 1, undoInsert_);
  RestoreCaret();
  // A negative value reverses the shift of SplitSentence: after a split of sentence 3, which moved
  // entries from 4 up, those from 5 go back down. A positive one reverses JoinWithPrevious: after
  // a join of 4, entries from 4 go back up.
  if (shiftMaps < 0) ShiftPositionMaps(undo_.caretSentence + 2, -1);
  if (shiftMaps > 0) ShiftPositionMaps(undo_.caretSentence, +1);
}

// Pastes into the text at the caret (mode -1) or as new rows that the segmenter adds after the
// current one. The undo record is not discarded on entry, and the paste bit is added to its kind,
// so a deletion recorded just before stays beside the paste.
std::int16_t CSentenceStore::InsertText(int sentence, int offset, int kind, const char* text,
                                        int length, int pasteMode, int addressing) {
  if (window_ == nullptr || text == nullptr) return kErrArgument;
  if (!IsTextKind(kind) || offset < 0) return 0;
  undo_.caretSentence = sentence;
  undo_.caretOffset = offset;
  undo_.caretKind = kind;
  undo_.caretAddressing = addressing;
  const int sentences = segmenter_->CountSentences(text, length);
  if (pasteMode == 3 && sentences < 2) pasteMode = -1;
  const int mode = Mode();
  const int newKind =
      (mode == kModeKoreanToJapanese || (mode == kModeJapaneseKoreanJapanese && kind == kKindKorean))
          ? kKindKorean
          : kKindJapanese;
  const int r = ResolveRow(sentence, addressing);
  if (r == 0) return kErrArgument;
  if (pasteMode == -1) {
    std::int16_t rc = CopyRowsForUndo(r, r, undoInsert_);
    if (rc == kOk) rc = InsertBytes(sentence, offset, kind, text, length, addressing, false);
    undo_.insertedFirst = undo_.insertedLast = r;
    window_->RepaintSentence(sentence, addressing, offset + length);
    window_->ScrollCaretIntoView();
    MarkModified();
    undo_.kind = (undo_.kind & ~kUndoEdit) | kUndoPaste;
    return rc;
  }
  CommitEdit(1);
  int after = r;
  auto empty = [&](int k) { return IsEmptyText(table_.GetText(r, kByRow, k)); };
  const bool noText = mode == kModeKoreanToJapanese   ? empty(1) && empty(12)
                      : mode == kModeJapaneseToKorean ? empty(0) && empty(1)
                                                      : empty(0) && empty(1) && empty(12);
  // A row without text is copied and deleted, and the new rows start in its place: for r = 4,
  // after becomes 3 and the first new row is 4 again. If nothing gets added, the row is put back
  // there.
  if (noText) {
    CopyRowsForUndo(r, r, undoInsert_);
    table_.DeleteRow(r, kByRow);
    after = r - 1;
  } else {
    undoInsert_.Reset(false);
  }
  const int rowsBefore = GetRowCount();
  int added;
  if (pasteMode == 2 || pasteMode == 5 || pasteMode == 6)
    added = segmenter_->ReadBilingual(length, text, after, 2, kByRow, pasteMode);
  else if (pasteMode == 3 || pasteMode > 6)
    added = segmenter_->ReadPlainText(length, text, after, kByRow, 0);
  else
    added = segmenter_->ReadLines(length, text, after, kind, kByRow);
  // The difference in rows, not the reader's result, gives the undo range, because line-break rows
  // may be among those added. With after = 3 and 5 rows added it is 4 to 8.
  const int rowsAdded = GetRowCount() - rowsBefore;
  if (added <= 0 || rowsAdded <= 0) {
    if (noText) RestoreRows(after, undoInsert_);
    DiscardUndo();
    return kErrArgument;
  }
  undo_.insertedFirst = after + 1;
  undo_.insertedLast = after + rowsAdded;
  // The caret belongs in the last new row that holds a sentence, so trailing line-break rows are
  // stepped over, but not past the first new row.
  int caretRow = undo_.insertedLast;
  while (caretRow > after + 1 && (table_.Rows().Row(caretRow).flags & kFlagLineBreak)) --caretRow;
  int starts = 0;
  const int caretSentence = RowToSentence(caretRow, &starts);
  const int caretKind = (pasteMode == 3 && kind == kKindBack) ? kKindBack : newKind;
  window_->SetCaretPos(caretSentence, GetCharCount(caretSentence, caretKind, 1, false), caretKind, kBySentence);
  window_->ScrollCaretIntoView();
  MarkModified();
  undo_.kind |= kUndoPaste;
  return kOk;
}

// Makes a new sentence at the caret. At the end of the text an empty row is added after it, which
// also covers an empty text; at the start one is added before it. In the middle the tail of the
// given kind moves to a new row, and the other kinds stay with the first half.
std::int16_t CSentenceStore::SplitSentence(int sentence, int offset, int kind, int addressing) {
  if (window_ == nullptr) return kErrArgument;
  if (!IsTextKind(kind) || offset < 0) return 0;
  MarkModified();
  CommitEdit(1);
  DiscardUndo();
  const int r = ResolveRow(sentence, addressing);
  if (r == 0) return kErrArgument;
  window_->LockUpdate();
  undo_.caretSentence = sentence;
  undo_.caretOffset = offset;
  undo_.caretKind = kind;
  undo_.caretAddressing = addressing;
  // Adjustment 2 takes a caret right behind a phrase's start tag to before the tag, so the cut
  // does not part the tag from its phrase.
  const int p = CharToByte(sentence, kind, offset, addressing, 2);
  if (CopyRowsForUndo(r, r, undoInsert_) != kOk) {
    window_->UnlockUpdate();
    return kErrArgument;
  }
  undo_.insertedFirst = r;
  // By sentence a line-break row is added as well, so undo has rows r to r + 2 to remove.
  undo_.insertedLast = addressing == kBySentence ? r + 2 : r + 1;
  const int length = table_.GetTextLength(r, kByRow, kind);
  std::int16_t rc = kOk;
  // This holds for each branch: an empty row added in front takes number r and the old text moves
  // to r + 1, so the break still falls between them.
  int breakAfter = r;
  if (p >= length) {
    rc = AddSentence(r, "", "", "", 0, 0, kByRow, nullptr, false);
  } else if (p == 0) {
    rc = AddSentence(r - 1, "", "", "", 0, 0, kByRow, nullptr, false);
  } else {
    DropTagSpans(r, kByRow, false, false);
    CommitEdit(1);
    const SentenceRow row = table_.Rows().Row(r);
    const bool source = kind == SourceKind();
    // A row split off a translation has no source text and is marked with kFlagSide; one split off
    // the source starts without the side and lock flags.
    const std::uint16_t flags =
        source ? (row.flags & ~(kFlagSide | kFlagLock)) : (row.flags | kFlagSide);
    const KindTexts whole = table_.RawKind(r, CEditBuffer::Slot(kind));
    const std::string tail(whole.text + p);
    std::vector<std::uint16_t> tailWords(whole.attributes + p, whole.attributes + length + 1);
    // Element 0 counts the spans; each has five values, with byte start and end in the second and
    // third. Spans starting at or after p move with the tail: with p = 4, one from 6 to 9 becomes
    // 2 to 5.
    std::vector<std::int16_t> tailSpans(1, 0);
    if (source && whole.spans) {
      for (int i = 0; i < whole.spans[0]; ++i) {
        const std::int16_t* e = whole.spans + 1 + 5 * i;
        if (e[1] < p) continue;
        tailSpans.insert(tailSpans.end(), {e[0], static_cast<std::int16_t>(e[1] - p),
                                           static_cast<std::int16_t>(e[2] - p), e[3], e[4]});
        ++tailSpans[0];
      }
    }
    const std::string extra = table_.GetExtra(r, kByRow) ? table_.GetExtra(r, kByRow) : "";
    const KindTexts tailTexts{tail.c_str(), tailWords.data(), tailSpans.data()};
    const KindTexts none{};
    const bool mode2 = Mode() == kModeJapaneseToKorean;
    if (table_.Rows().SentenceCount() >= kMaxSentences) {
      rc = kErrTooManySentences;
    } else {
      rc = table_.AddRow(r, kByRow, flags, 0, -1, extra.c_str(), kind == 0 ? tailTexts : none,
                         kind == 1 ? tailTexts : none,
                         (kind == 12 || (mode2 && kind == 1)) ? tailTexts : none);
    }
    if (rc == kOk) {
      rc = OpenForEdit(r, 0, kind, kByRow, false);
      if (rc == kOk) {
        KindBuffer& k = buffer_.Kind(kind);
        k.text.resize(p);
        k.attributes.resize(p + 1);
        k.attributes[p] = kind == kKindKorean ? 0 : kAttrTerminator;
        // Spans that end by p are packed to the front. One lying across p, such as 2 to 6 with p =
        // 4, is left out here and above, so neither half keeps it.
        int kept = 0;
        for (int i = 0; i < k.SpanCount(); ++i)
          if (k.Span(i)[2] <= p) std::copy(k.Span(i), k.Span(i) + 5, k.Span(kept++));
        k.spans[0] = static_cast<std::int16_t>(kept);
        rc = CommitEdit(1);
      }
    }
  }
  if (rc == kOk && addressing == kBySentence)
    rc = AddSentence(breakAfter, "\n", "\n", "\n", kFlagLineBreak, 0, kByRow, "\n", false);
  CommitEdit(1);
  ShiftPositionMaps(sentence + 1, +1);
  window_->UnlockUpdate();
  window_->SetCaretPos(sentence + 1, 0, kind, addressing);
  window_->ScrollCaretIntoView();
  undo_.kind = kUndoSplit;
  return rc;
}

// Appends the texts of rows f + 1 to l to row f through the edit buffer. Spans come along for the
// source only. The merged rows stay in the table, and the caller deletes them.
void CSentenceStore::MergeRowsInto(int f, int l) {
  const int mode = Mode();
  const int t = mode == kModeKoreanToJapanese ? kKindBack : kKindKorean;
  const int lastTranslation = mode == kModeJapaneseToKorean ? kKindKorean : kKindBack;
  const int countT = GetCharCount(f, t, 3, false);
  std::vector<int> translations;
  if (mode == kModeKoreanToJapanese) translations = {kKindBack};
  else if (mode == kModeJapaneseToKorean) translations = {kKindKorean};
  else translations = {kKindKorean, kKindBack};
  const int source = SourceKind();
  OpenForEdit(f, 0, source, kByRow, false);
  std::uint16_t flags = buffer_.Flags();
  for (int m = f + 1; m <= l; ++m) {
    const SentenceRow row = table_.Rows().Row(m);
    const char* k1 = table_.RawKind(m, 1).text;
    const char* k0 = table_.RawKind(m, 0).text;
    const char* k12 = table_.RawKind(m, 2).text;
    // A break row that holds only line feeds adds nothing and is skipped; one with other text is
    // merged like a sentence, so that text is not lost with its row.
    if ((row.flags & kFlagLineBreak) && IsLineFeed(k1)) {
      const bool skip = mode == kModeKoreanToJapanese   ? IsLineFeed(k12)
                        : mode == kModeJapaneseToKorean ? IsLineFeed(k0)
                                                        : (IsLineFeed(k0) || IsLineFeed(k12));
      if (skip) continue;
    }
    if ((flags & kFlagLineBreak) && !(row.flags & kFlagLineBreak)) flags = row.flags;
    auto append = [&](int kind, bool withSpans) {
      KindBuffer& k = buffer_.Kind(kind);
      const KindTexts other = table_.RawKind(m, CEditBuffer::Slot(kind));
      const std::string text = other.text ? other.text : "";
      const int oldLength = static_cast<int>(k.text.size());
      // A blank goes in only where the displayed bytes on both sides are of class 0: "src3" and
      // "src4" give "src3 src4", while double-byte characters join directly.
      if (!k.text.empty() && !text.empty() && EdgeClass(k, true) == 0) {
        const std::vector<std::uint16_t> words = PlainAttributes(text);
        int firstClass = -1;
        for (std::size_t i = 0; i < text.size(); ++i)
          if (other.attributes && (other.attributes[i] & kAttrDisplayed)) {
            firstClass = other.attributes[i] & kAttrClassMask;
            break;
          }
        if (firstClass == 0) {
          const std::uint16_t blank = 0x4801;
          buffer_.InsertBytesWithAttributes(oldLength, kind, " ", &blank, 1, 0, false);
        }
      }
      // Taken after the blank is in, since the spans shift by it: behind "src3 " it is 5, and a
      // span from 0 to 2 becomes 5 to 7.
      const int at = static_cast<int>(k.text.size());
      if (!text.empty()) {
        std::vector<std::uint16_t> words(other.attributes, other.attributes + text.size());
        buffer_.InsertBytesWithAttributes(at, kind, text.c_str(), words.data(),
                                          static_cast<int>(text.size()), 0, false);
      }
      if (withSpans && other.spans) {
        for (int i = 0; i < other.spans[0] && k.SpanCount() < kMaxSpans; ++i) {
          const std::int16_t* e = other.spans + 1 + 5 * i;
          std::int16_t* d = k.Span(k.SpanCount());
          d[0] = e[0];
          d[1] = static_cast<std::int16_t>(e[1] + at);
          d[2] = static_cast<std::int16_t>(e[2] + at);
          d[3] = e[3];
          d[4] = e[4];
          ++k.spans[0];
        }
      }
    };
    append(source, true);
    for (int kind : translations) append(kind, false);
    // Row f keeps its own extra, and only without one does the first later row that has one supply
    // it. Value 1 follows the same rule, a negative number meaning none.
    if (buffer_.Extra().empty()) {
      const char* extra = table_.GetExtra(m, kByRow);
      if (extra) buffer_.SetExtra(extra);
    }
    if (buffer_.Value(1) < 0 && row.value1 >= 0) buffer_.SetValue(row.value1, 1);
  }
  buffer_.SetFlags(flags, false);
  CommitEdit(1);
  const int after = GetCharCount(f, lastTranslation, 3, false);
  if (countT > 0 && countT < after) table_.Rows().Row(f).flags = flags | kFlagLock;
  DropTagSpans(f, kByRow, false, false);
  CommitEdit(1);
}

// Both sentences are looked up by sentence number whatever the addressing, because the rows
// between them, such as a line break, must be copied, merged and deleted too. Sentence 1 has none
// before it and is refused.
std::int16_t CSentenceStore::JoinWithPrevious(int sentence, int kind, int addressing) {
  if (window_ == nullptr || sentence <= 1) return kErrArgument;
  if (!IsTextKind(kind)) return 0;
  MarkModified();
  CommitEdit(1);
  DiscardUndo();
  const int f = ResolveRow(sentence - 1, kBySentence);
  const int l = ResolveRow(sentence, kBySentence);
  if (f == 0 || l == 0) return kErrArgument;
  window_->LockUpdate();
  undo_.caretSentence = sentence;
  undo_.caretOffset = 0;
  undo_.caretKind = kind;
  undo_.caretAddressing = addressing;
  std::int16_t rc = CopyRowsForUndo(f, l, undoInsert_);
  if (rc != kOk) {
    window_->UnlockUpdate();
    return rc;
  }
  undo_.insertedFirst = undo_.insertedLast = f;
  DropTagSpans(l, kByRow, false, false);
  CommitEdit(1);
  // The second text is measured before the merge, and the caret is set that far from the end of
  // the merged one: "src3 src4" has 9 characters, less 4 gives 5, just behind the blank.
  const int g = GetCharCount(l, kind, 3, false);
  MergeRowsInto(f, l);
  for (int r = l; r > f; --r) table_.DeleteRow(r, kByRow);
  maps_[0].erase(sentence - 1);
  maps_[1].erase(sentence - 1);
  ShiftPositionMaps(sentence + 1, -1);
  window_->UnlockUpdate();
  window_->SetCaretPos(sentence - 1, GetCharCount(f, kind, 3, false) - g, kind, addressing);
  window_->ScrollCaretIntoView();
  undo_.kind = kUndoJoin;
  return kOk;
}

}  // namespace tav::doc
