// The document model: the sentences of the open document and their texts.
#include "editor/document/sentence_store.h"

#include <cstring>
#include <vector>

#include "editor/document/char_class.h"
#include "editor/document/messages.h"
#include "editor/document/text_attributes.h"
#include "editor/document/text_segmenter.h"

namespace tav::doc {

// Holds the document as a table of rows, reached either by row or by sentence number, with at most
// one row open in an edit buffer. Reads resolve the index to a row, then answer from the buffer if
// that row is open and from the table otherwise. Setters open the row with OpenForEdit and change
// only the buffer; CommitEdit brings the change into the table. AddSentence, DeleteSentence and
// LockRange work on the table directly, so they commit first. Until Setup has built the tables,
// lookups give 0 or null. The window may be null and is tested before each use.
CSentenceStore::CSentenceStore(DocumentHost& host)
    : host_(host), table_(&host), undoDelete_(&host), undoInsert_(&host) {
  // The caret kind starts as the mode's source kind, the same choice SourceKind makes.
  undo_.caretKind = host.TranslationMode() == kModeKoreanToJapanese ? 1 : 0;
}

// Defined here because the header only forward-declares CTextSegmenter, and its unique_ptr needs
// the complete type to delete it. The segmenter goes before the work files are closed. Both happen
// in the body, so they are done before the members are destroyed, among them privateFolder_, whose
// folder can hold those files.
CSentenceStore::~CSentenceStore() {
  table_.Free();
  undoDelete_.Free();
  undoInsert_.Free();
  if (segmenter_) segmenter_->Release();
  segmenter_.reset();
  workFiles_[0].Close(true);
  workFiles_[1].Close(true);
  maps_[0].clear();
  maps_[1].clear();
}

std::int16_t CSentenceStore::SetupTables() {
  // The two undo tables get the same layout flag as the main table: 0 for layout 2, 1 for any
  // other. Layout reads the low four bits of state_, so state_ must be set before this runs; a
  // state word of 0x12 gives layout 2 and so flag 0.
  const int layoutFlag = Layout() == 2 ? 0 : 1;
  std::int16_t rc = table_.Setup(layoutFlag);
  if (rc == kOk) rc = undoDelete_.Setup(layoutFlag);
  if (rc == kOk) rc = undoInsert_.Setup(layoutFlag);
  // The buffer is bound to the main table last, and only if all three tables were set up. The
  // first failing code is returned and the steps after it are skipped.
  if (rc == kOk) rc = buffer_.Setup(this, &table_);
  return rc;
}

// A null program folder is refused before anything changes. After that a failure does not stop the
// work: the segmenter, both work files and the tables are all attempted, and the code of the first
// that failed, in that order, is returned. A store can therefore hold usable tables although Setup
// reported an error.
std::int16_t CSentenceStore::Setup(EditorWindow* window, int stateWord, const char* programFolder,
                                   const char* workFolder, int workNumber) {
  if (programFolder == nullptr) return kErrArgument;
  window_ = window;
  state_ = stateWord;
  // Only the stored copy is cut to 259 bytes; the segmenter below is given the caller's full
  // string.
  programFolder_ = std::string(programFolder).substr(0, 259);
  std::string folder = workFolder ? workFolder : "";
  if (folder.empty()) {
    // Never the root folder that an empty folder would name, nor a name another store uses.
    privateFolder_ = std::make_unique<plat::PrivateFolder>(kWorkFolderPrefix);
    // If the private folder could not be made its path is empty, and the current folder is used
    // instead.
    folder = privateFolder_->Path().empty() ? "./" : privateFolder_->Path();
  }
  segmenter_ = std::make_unique<CTextSegmenter>();
  std::int16_t rc = segmenter_->Setup(this, programFolder, folder.c_str(), workNumber);
  // From here `first` keeps the earliest failure; each later result is taken over only while
  // `first` is still kOk.
  std::int16_t first = rc;
  const int w0 = workFiles_[0].Create(folder, "#JE", workNumber);
  const int w1 = workFiles_[1].Create(folder, "#EJ", workNumber);
  if (first == kOk && w0 != kOk) first = static_cast<std::int16_t>(w0);
  if (first == kOk && w1 != kOk) first = static_cast<std::int16_t>(w1);
  rc = SetupTables();
  if (first == kOk) first = rc;
  return first;
}

// Empties the document but keeps the window, state word and folders from Setup, so the store can
// be filled again at once. The returned code is that of rebuilding the tables alone.
std::int16_t CSentenceStore::Clear(bool repaint, bool resetColors) {
  if (segmenter_) segmenter_->Reset();
  for (CWorkFile& f : workFiles_) f.Recreate();
  DiscardUndo();
  undo_.kind = kUndoNone;
  table_.Free();
  undoDelete_.Free();
  undoInsert_.Free();
  buffer_.Reset();
  // The tables were freed above and have to be set up again, since ResolveRow, the counts and
  // AddSentence all refuse a table that is not set up.
  const std::int16_t rc = SetupTables();
  ClearModified();
  if (window_) {
    if (resetColors) window_->ResetColorSlots();
    window_->ResetPanes();
    if (repaint) window_->RepaintAll(true);
  }
  return rc;
}

// Turns either kind of index into a row number, with 0 meaning no such row; most methods here rest
// on that. The two addressings treat low values differently: sentence 0 or below is raised to
// sentence 1, while row 0 or below is simply missing.
int CSentenceStore::ResolveRow(int index, int addressing) {
  if (!table_.IsSetUp()) return 0;
  CSentenceRows& rows = table_.Rows();
  if (addressing == kBySentence) {
    if (index < 1) index = 1;
    const int r = rows.Find(index, kBySentence);
    // Find's row counts only if it carries exactly the number asked for, so a sentence number past
    // the end gives 0 and not some neighbouring row.
    if (!rows.Valid(r) || rows.Row(r).number != index) return 0;
    return r;
  }
  if (index < 1 || index > rows.Count()) return 0;
  return index;
}

// The comparison is made on resolved rows because the buffer remembers the index and addressing it
// was opened with, and the caller may use the other one. If sentence 3 sits in row 4, opening by
// sentence 3 and reading by row 4 must still meet in the buffer.
bool CSentenceStore::IsOpenRow(int row) {
  if (!buffer_.IsOpen() || row == 0) return false;
  return ResolveRow(buffer_.OpenIndex(), buffer_.OpenAddressing()) == row;
}

// Maps a requested kind to one the buffer keeps. In Japanese-to-Korean mode the back text is the
// Korean one, matching AddSentence, which stores the kind 1 text in both places. Any unknown kind
// also reads as Korean.
int CSentenceStore::ReadKind(int kind) const {
  if (kind == kKindBack && Mode() == kModeJapaneseToKorean) return kKindKorean;
  if (kind != kKindJapanese && kind != kKindBack) return kKindKorean;
  return kind;
}

// With the kKindOwnSide bit the kind is chosen by the row's side flag: Korean when set, Japanese
// when clear. The flag comes through GetFlags, so a change still in the buffer counts. For a
// missing row the flags are 0, which gives Japanese.
int CSentenceStore::ResolveKind(int index, int kind, int addressing) {
  if (kind & kKindOwnSide) return GetSide(index, addressing) ? kKindKorean : kKindJapanese;
  return kind;
}

// ---- counts ----

int CSentenceStore::GetRowCount() const { return table_.IsSetUp() ? table_.Rows().Count() : 0; }

int CSentenceStore::GetSentenceCount() const {
  if (!table_.IsSetUp()) return 0;
  int count = table_.Rows().SentenceCount();
  // The table's count still reflects the open row as it was stored. Line-break rows are not
  // counted, so a row opened as a break and since turned into text adds one (10 becomes 11), and
  // the opposite change takes one away.
  if (buffer_.IsOpen()) {
    const bool wasBreak = buffer_.FlagsAtOpen() & kFlagLineBreak;
    const bool isBreak = buffer_.Flags() & kFlagLineBreak;
    if (wasBreak && !isBreak) ++count;
    if (!wasBreak && isBreak) --count;
  }
  return count;
}

// Hands on what Find gives, without ResolveRow's check that the row really has this number.
int CSentenceStore::SentenceToRow(int sentence) {
  return table_.IsSetUp() ? table_.Rows().Find(sentence, kBySentence) : 0;
}

// For a row with its own number, gives that number and sets *starts to 1. A row without one gives
// what NumberBefore finds and sets *starts to 0. An invalid row gives 0 for both, but if the table
// is not set up *starts is left untouched. `starts` may be null.
int CSentenceStore::RowToSentence(int row, int* starts) {
  if (!table_.IsSetUp()) return 0;
  CSentenceRows& rows = table_.Rows();
  if (!rows.Valid(row)) {
    if (starts) *starts = 0;
    return 0;
  }
  if (rows.Row(row).number > 0) {
    if (starts) *starts = 1;
    return rows.Row(row).number;
  }
  if (starts) *starts = 0;
  return rows.NumberBefore(row, nullptr);
}

int CSentenceStore::IsEmpty() {
  // Committing first lets the checks below read the table directly without missing text still
  // being typed.
  CommitEdit(1);
  if (!table_.IsSetUp() || table_.Rows().Count() == 0) return 1;
  if (table_.Rows().Count() != 1) return 0;
  // A lone line break is content, so such a document is not empty.
  if (table_.Rows().Row(1).flags & kFlagLineBreak) return 0;
  auto empty = [this](int kind) {
    const char* t = table_.GetText(1, kByRow, kind);
    return t == nullptr || *t == '\0';
  };
  // Only the kinds the mode uses are examined. Kind 12 is left out for Japanese to Korean, where
  // it repeats kind 1.
  switch (Mode()) {
    case kModeKoreanToJapanese:
      return empty(1) && empty(12) ? 1 : 0;
    case kModeJapaneseToKorean:
      return empty(0) && empty(1) ? 1 : 0;
    default:
      return empty(0) && empty(1) && empty(12) ? 1 : 0;
  }
}

// ---- adding and removing ----

std::int16_t CSentenceStore::AddSentence(int index, const char* kind0, const char* kind1,
                                         const char* kind12, std::uint16_t flags,
                                         std::int16_t tag, int addressing, const char* extra,
                                         bool displayRules) {
  if (!table_.IsSetUp()) return kErrArgument;
  const char* source = Mode() == kModeKoreanToJapanese ? kind1 : kind0;
  const int sentences = table_.Rows().SentenceCount();
  // At the sentence limit a source text that is just a line feed is dropped with a result of 0, so
  // the caller can carry on; other text without the line-break flag gets an error.
  if (sentences >= kMaxSentences && source != nullptr && std::strcmp(source, "\n") == 0)
    return 0;
  // Rows that only keep the text between sentences are no sentences of their own.
  if (sentences >= kMaxSentences && !(flags & kFlagLineBreak)) return kErrTooManySentences;
  if (const std::int16_t rc = CommitEdit(1); rc < 0) return rc;
  // The buffer serves as scratch space for the new row, which is why the open sentence was
  // committed above. Zeroing the span counts keeps phrases of the previously held sentence out of
  // the new one.
  for (int kind : {0, 1, 12}) buffer_.Kind(kind).spans[0] = 0;
  std::int16_t rc = buffer_.StoreText(0, kind0, displayRules);
  if (rc == kOk) rc = buffer_.StoreText(1, kind1, displayRules);
  if (rc == kOk) rc = buffer_.StoreText(12, kind12, displayRules);
  if (rc != kOk) {
    buffer_.Reset();
    return rc;
  }
  // These are pointers into the buffer's own storage, so the buffer may be reset only after AddRow
  // has returned.
  auto texts = [this](int kind) {
    KindBuffer& k = buffer_.Kind(kind);
    return KindTexts{k.text.c_str(), k.attributes.data(), k.spans.data()};
  };
  const bool mode2 = Mode() == kModeJapaneseToKorean;
  rc = table_.AddRow(index, addressing, flags, tag, -1, extra, texts(0), texts(1),
                     mode2 ? texts(1) : texts(12));
  buffer_.Reset();
  return rc;
}

std::int16_t CSentenceStore::DeleteSentence(int index, int addressing) {
  // The commit comes before the lookup because a line-break flag changed in the buffer alters
  // which rows count as sentences, and with it what the index refers to.
  if (const std::int16_t rc = CommitEdit(1); rc < 0) return rc;
  const int row = ResolveRow(index, addressing);
  if (row == 0) return kErrArgument;
  return table_.DeleteRow(row, kByRow);
}

// ---- reading ----

const char* CSentenceStore::GetText(int index, int kind, int addressing) {
  kind = ResolveKind(index, kind, addressing);
  const int row = ResolveRow(index, addressing);
  if (row == 0) return nullptr;
  // The pointer goes into the edit buffer, so changing that text can invalidate it. Callers that
  // need the text across an edit should copy it.
  if (IsOpenRow(row)) return buffer_.Kind(ReadKind(kind)).text.c_str();
  return table_.GetText(row, kByRow, kind);
}

const std::uint16_t* CSentenceStore::GetAttributes(int index, int kind, int addressing) {
  kind = ResolveKind(index, kind, addressing);
  const int row = ResolveRow(index, addressing);
  if (row == 0) return nullptr;
  if (IsOpenRow(row)) return buffer_.Kind(ReadKind(kind)).attributes.data();
  return table_.GetAttributes(row, kByRow, kind);
}

const std::int16_t* CSentenceStore::GetSpanTable(int index, int kind, int addressing) {
  kind = ResolveKind(index, kind, addressing);
  const int row = ResolveRow(index, addressing);
  if (row == 0) return nullptr;
  if (IsOpenRow(row)) return buffer_.Kind(ReadKind(kind)).spans.data();
  return table_.GetSpans(row, kByRow, kind);
}

int CSentenceStore::GetFlags(int index, int addressing) {
  const int row = ResolveRow(index, addressing);
  if (row == 0) return 0;
  if (IsOpenRow(row)) return buffer_.Flags();
  return table_.Rows().Row(row).flags;
}

int CSentenceStore::GetSentenceTag(int index, int addressing) {
  const int row = ResolveRow(index, addressing);
  if (row == 0) return 0;
  if (IsOpenRow(row)) return buffer_.Tag();
  return table_.Rows().Row(row).tag;
}

const char* CSentenceStore::GetExtraText(int index, int addressing) {
  const int row = ResolveRow(index, addressing);
  if (row == 0) return nullptr;
  if (IsOpenRow(row)) return buffer_.Extra().c_str();
  return table_.GetExtra(row, kByRow);
}

std::int32_t CSentenceStore::GetRowValue(int index, int addressing, int which) {
  const int row = ResolveRow(index, addressing);
  if (row == 0) return -1;
  if (IsOpenRow(row)) return buffer_.Value(which);
  return table_.Rows().GetValue(row, which);
}

// Gives the masked flag bit, so test it for nonzero and do not compare it with 1.
int CSentenceStore::GetSide(int index, int addressing) { return GetFlags(index, addressing) & kFlagSide; }

// The full lock wins when both bits are set, a state SetLockKind and LockRange can produce because
// setting the full lock leaves the half-lock bit alone.
int CSentenceStore::GetLockKind(int index, int addressing) {
  const int flags = GetFlags(index, addressing);
  if (flags & kFlagLock) return 1;
  if (flags & kFlagHalfLock) return 2;
  return 0;
}

// Reports 0 for no spans, 1 for plain ones only, 2 for tagged ones only and 3 for a mixture. Word
// 0 of the table is the span count and each span takes five words, so the third span begins at
// word 11. Bits 4 to 7 of its first word are the tag class: 0x23 gives 2, which is tagged.
int CSentenceStore::GetSpanState(int index, int kind, int addressing) {
  const std::int16_t* spans = GetSpanTable(index, kind, addressing);
  if (spans == nullptr || spans[0] <= 0) return 0;
  bool plain = false, tagged = false;
  for (int i = 0; i < spans[0]; ++i) {
    const int tagClass = (spans[1 + 5 * i] >> 4) & 0xF;
    (tagClass == 0 ? plain : tagged) = true;
  }
  return plain && tagged ? 3 : tagged ? 2 : 1;
}

// Copies the displayed characters and returns the bytes written, not counting the terminator. A
// null buffer gives -1; a size of 0 or less gives 0 and writes nothing. A missing text gives an
// empty string when there is room for the terminator.
int CSentenceStore::CopyText(int index, int kind, char* buffer, int size, int addressing) {
  if (buffer == nullptr) return -1;
  if (size <= 0) return 0;
  const char* text = GetText(index, kind, addressing);
  const std::uint16_t* words = GetAttributes(index, kind, addressing);
  int written = 0;
  if (text && words) {
    const int length = static_cast<int>(std::strlen(text));
    for (int i = 0; i < length;) {
      const std::uint16_t w = words[i];
      const std::uint16_t cls = w & kAttrClassMask;
      // A trail byte is copied together with its lead below, so one met here on its own is
      // skipped.
      if (!(w & kAttrDisplayed) || cls == kClassTrail || cls == kClassControl ||
          cls == kClassEscape || cls == kClassHankaku) {
        ++i;
        continue;
      }
      if (cls == kClassLead) {
        // A two-byte character is never split, and one byte stays free for the terminator. With
        // size 4 and 2 bytes written, 2 + 2 + 1 is 5, so copying stops. It stops for good, since
        // letting a later narrow character in would leave a gap in the text.
        if (written + 2 + 1 > size) break;
        buffer[written++] = text[i];
        if (i + 1 < length) buffer[written++] = text[i + 1];
        i += 2;
        continue;
      }
      if (written + 1 + 1 > size) break;
      buffer[written++] = cls == kClassBlank ? ' ' : text[i];
      ++i;
    }
  }
  buffer[written] = '\0';
  return written;
}

std::string CSentenceStore::DisplayedText(int index, int kind, int addressing) {
  const char* text = GetText(index, kind, addressing);
  if (text == nullptr) return {};
  // Every displayed byte is copied as one byte, so the stored length is room enough.
  std::string displayed(std::strlen(text) + 1, '\0');
  displayed.resize(static_cast<std::size_t>(
      CopyText(index, kind, displayed.data(), static_cast<int>(displayed.size()), addressing)));
  return displayed;
}

// ---- writing ----

std::int16_t CSentenceStore::SetText(int index, int kind, const char* text, int addressing,
                                     bool notify, int commitWhich) {
  if (text == nullptr) return kErrArgument;
  if (!IsTextKind(kind)) return 0;
  // The kind is settled before the side flag is rewritten below, because a kKindOwnSide request
  // depends on the old flag.
  kind = ResolveKind(index, kind, addressing);
  if (const std::int16_t rc = OpenForEdit(index, 0, kind, addressing, false, commitWhich); rc < 0)
    return rc;
  const std::int16_t rc = buffer_.StoreText(kind, text, kind == kKindJapanese);
  // A failed store returns before the flags are touched, so the row keeps its side, but it remains
  // open in the buffer.
  if (rc != kOk) return rc;
  std::uint16_t flags = buffer_.Flags();
  bool side;
  if (Mode() == kModeJapaneseKoreanJapanese)
    side = kind != kKindJapanese;
  else
    side = kind == kKindKorean;
  flags = side ? (flags | kFlagSide) : (flags & ~kFlagSide);
  // Notification is off here; the repaint below is done once, and only if the caller asked for it.
  buffer_.SetFlags(flags, false);
  if (notify && window_) window_->RepaintSentence(index, addressing, 0);
  return kOk;
}

std::int16_t CSentenceStore::SetTextRaw(int index, int kind, const char* text, int addressing,
                                        bool displayRules, bool notify, int commitWhich) {
  if (text == nullptr) return kErrArgument;
  if (!IsTextKind(kind)) return 0;
  kind = ResolveKind(index, kind, addressing);
  if (const std::int16_t rc = OpenForEdit(index, 0, kind, addressing, false, commitWhich); rc < 0)
    return rc;
  const std::int16_t rc = buffer_.StoreText(kind, text, displayRules);
  if (rc == kOk && notify && window_) window_->RepaintSentence(index, addressing, 0);
  return rc;
}

std::int16_t CSentenceStore::SetAttributes(int index, int kind, const std::uint16_t* words,
                                           int addressing, bool notify) {
  if (words == nullptr) return kErrArgument;
  if (!IsTextKind(kind)) return 0;
  kind = ResolveKind(index, kind, addressing);
  if (const std::int16_t rc = OpenForEdit(index, 0, kind, addressing, false); rc < 0) return rc;
  const std::int16_t rc = buffer_.CopyAttributes(kind, words);
  if (rc == kOk && notify && window_) window_->RepaintSentence(index, addressing, 0);
  return rc;
}

// Flags belong to the row and not to one of its texts, so the row is opened under the mode's
// source kind with the caret at 0. The tag, extra text, value and lock setters do the same.
std::int16_t CSentenceStore::SetFlags(int index, std::uint16_t flags, int addressing, bool notify) {
  if (const std::int16_t rc = OpenForEdit(index, 0, SourceKind(), addressing, false); rc < 0)
    return rc;
  return buffer_.SetFlags(flags, notify);
}

std::int16_t CSentenceStore::SetSentenceTag(int index, std::int16_t tag, int addressing,
                                            bool notify) {
  if (const std::int16_t rc = OpenForEdit(index, 0, SourceKind(), addressing, false); rc < 0)
    return rc;
  buffer_.SetTag(tag, notify);
  return kOk;
}

std::int16_t CSentenceStore::SetExtraText(int index, const char* text, int addressing,
                                          bool notify) {
  if (text == nullptr) return kErrArgument;
  if (const std::int16_t rc = OpenForEdit(index, 0, SourceKind(), addressing, false); rc < 0)
    return rc;
  return buffer_.SetExtra(text);
}

std::int16_t CSentenceStore::SetRowValue(int index, std::int32_t value, int addressing,
                                         bool notify, int which) {
  if (const std::int16_t rc = OpenForEdit(index, 0, SourceKind(), addressing, false); rc < 0)
    return rc;
  buffer_.SetValue(value, which);
  return kOk;
}

std::int16_t CSentenceStore::SetSide(int index, int kind, int addressing, bool notify) {
  if (const std::int16_t rc = OpenForEdit(index, 0, kind, addressing, false); rc < 0) return rc;
  std::uint16_t flags = buffer_.Flags();
  flags = kind == SourceKind() ? (flags & ~kFlagSide) : (flags | kFlagSide);
  buffer_.SetFlags(flags, notify);
  if (addressing != kBySentence && window_) window_->RepaintSentence(index, addressing, 0);
  return kOk;
}

// A half lock clears the full-lock bit, since GetLockKind would otherwise still report 1. A lock
// kind other than 0, 1 or 2 leaves the flags as they were.
std::int16_t CSentenceStore::SetLockKind(int index, int lockKind, int addressing, bool notify) {
  if (const std::int16_t rc = OpenForEdit(index, 0, SourceKind(), addressing, false); rc < 0)
    return rc;
  std::uint16_t flags = buffer_.Flags();
  if (lockKind == 0)
    flags &= ~(kFlagLock | kFlagHalfLock);
  else if (lockKind == 1)
    flags |= kFlagLock;
  else if (lockKind == 2)
    flags = (flags & ~kFlagLock) | kFlagHalfLock;
  buffer_.SetFlags(flags, notify);
  if (window_) window_->NotifyParent();
  return kOk;
}

// Both ends are included, and a missing end is an error before any flag changes. An operation
// below 0 toggles, 0 unlocks, 2 half-locks and any other value locks fully.
std::int16_t CSentenceStore::LockRange(int first, int last, int operation, int addressing) {
  if (const std::int16_t rc = CommitEdit(1); rc < 0) return rc;
  const int firstRow = ResolveRow(first, addressing);
  const int lastRow = ResolveRow(last, addressing);
  if (firstRow == 0 || lastRow == 0) return kErrArgument;
  CSentenceRows& rows = table_.Rows();
  for (int r = firstRow; r <= lastRow; ++r) {
    // This reference writes straight into the table, past the buffer; the commit at the top
    // ensures that no open copy of a row holds older flags.
    std::uint16_t& flags = rows.Row(r).flags;
    if (flags & kFlagLineBreak) continue;
    // The toggle is decided row by row, so a range with locked and unlocked rows ends up with the
    // two swapped. A half-locked row counts as unlocked and gains the full lock.
    if (operation < 0)
      flags = (flags & kFlagLock) ? (flags & ~(kFlagLock | kFlagHalfLock)) : (flags | kFlagLock);
    else if (operation == 2)
      flags = (flags & ~kFlagLock) | kFlagHalfLock;
    else if (operation == 0)
      flags &= ~(kFlagLock | kFlagHalfLock);
    else
      flags |= kFlagLock;
  }
  CommitEdit(1);
  // The flags were changed without recording an undo step, so what was kept for undo no longer
  // matches the rows and is dropped.
  DiscardUndo();
  if (addressing == kBySentence && window_) window_->RepaintAll(false);
  return kOk;
}

std::int16_t CSentenceStore::DropTagSpans(int index, int addressing, bool repaint, bool clearSide) {
  if (const std::int16_t rc = OpenForEdit(index, 0, SourceKind(), addressing, false); rc < 0)
    return rc;
  buffer_.DropTagSpans(clearSide);
  if (repaint && window_) window_->RepaintSentence(index, addressing, 0);
  return kOk;
}

std::int16_t CSentenceStore::AddSpan(int index, int start, int end, int addressing, int type,
                                     bool notify) {
  if (const std::int16_t rc = OpenForEdit(index, 0, SourceKind(), addressing, false); rc < 0)
    return rc;
  return buffer_.AddSpan(type, start, end, 0, 0, false, notify);
}

// ---- characters and positions ----

int CSentenceStore::GetCharCount(int index, int kind, int counting, bool doubleLineBreaks) {
  const int addressing = (counting == 1 || counting == 2) ? kBySentence : kByRow;
  const bool displayedOnly = counting == 1 || counting == 3;
  const char* text = GetText(index, kind, addressing);
  const std::uint16_t* words = GetAttributes(index, kind, addressing);
  if (text == nullptr || words == nullptr) return 0;
  const int length = static_cast<int>(std::strlen(text));
  int count = 0;
  for (int i = 0; i < length; ++i) {
    const std::uint16_t w = words[i];
    if (displayedOnly && !(w & kAttrDisplayed)) continue;
    const std::uint16_t cls = w & kAttrClassMask;
    if (cls == 0 || cls == kClassLead || cls == kClassTrail) {
      ++count;
    } else if (cls == kClassBlank) {
      count += (doubleLineBreaks && IsLineBreakChar(static_cast<unsigned char>(text[i]))) ? 2 : 1;
    }
  }
  return count;
}

// Returns 0 for a missing text as well as for its start, so the result alone does not show whether
// the row exists. ByteToChar does the same.
int CSentenceStore::CharToByte(int index, int kind, int position, int addressing, int adjustment) {
  const char* text = GetText(index, kind, addressing);
  const std::uint16_t* words = GetAttributes(index, kind, addressing);
  if (text == nullptr || words == nullptr) return 0;
  return DisplayToByte(text, words, static_cast<int>(std::strlen(text)),
                       GetSpanTable(index, kind, addressing), position, adjustment);
}

int CSentenceStore::ByteToChar(int index, int kind, int offset, int addressing) {
  const char* text = GetText(index, kind, addressing);
  const std::uint16_t* words = GetAttributes(index, kind, addressing);
  if (text == nullptr || words == nullptr) return 0;
  return ByteToDisplay(words, static_cast<int>(std::strlen(text)), offset);
}

// Walks from the start of the text until `position` is reached, so a call costs time in proportion
// to the text's length. Counting 0 gives every byte a position; other modes pass over those that
// TakesPosition rejects. Returns the position itself when found and -1 otherwise; either output
// pointer may be null.
int CSentenceStore::GetCharAt(int index, int position, int kind, unsigned char* byte,
                              std::uint16_t* attribute, int counting) {
  const int addressing = counting == 3 ? 0 : 1;
  const char* text = GetText(index, kind, addressing);
  const std::uint16_t* words = GetAttributes(index, kind, addressing);
  if (text == nullptr || words == nullptr) return -1;
  const int length = static_cast<int>(std::strlen(text));
  int n = 0;
  for (int i = 0; i < length; ++i) {
    if (counting != 0 && !TakesPosition(words[i])) continue;
    if (n == position) {
      const bool blank = (words[i] & kAttrClassMask) == kClassBlank;
      if (byte) *byte = blank ? ' ' : static_cast<unsigned char>(text[i]);
      if (attribute) *attribute = words[i];
      return position;
    }
    ++n;
  }
  return -1;
}

// Gives the two-byte character that ends just before `position`, lead byte in the high half, or 0
// if the previous one is not wide. For a letter followed by bytes 0x88 0x9F, position 3 lands on
// the trail byte and yields 0x889F.
int CSentenceStore::GetPrevWideChar(int index, int position, int kind, int counting) {
  if (position <= 0) return 0;
  const int addressing = (counting == 1 || counting == 2) ? kBySentence : kByRow;
  const char* text = GetText(index, kind, addressing);
  const std::uint16_t* words = GetAttributes(index, kind, addressing);
  if (text == nullptr || words == nullptr) return 0;
  const int length = static_cast<int>(std::strlen(text));
  const bool displayedOnly = counting == 1 || counting == 3;
  int n = 0;
  for (int i = 0; i < length; ++i) {
    if (displayedOnly && !TakesPosition(words[i])) continue;
    if (n == position - 1) {
      if ((words[i] & kAttrClassMask) != kClassTrail || i == 0) return 0;
      // The casts to unsigned char matter: where char is signed, bytes from 0x80 up would
      // otherwise be negative and spoil the combined value.
      return (static_cast<unsigned char>(text[i - 1]) << 8) | static_cast<unsigned char>(text[i]);
    }
    ++n;
  }
  return 0;
}

// Searches for a word boundary, backward when bit 0x8000 of `direction` is set and forward
// otherwise. With "ab cd" and all of it displayed, forward from 0 gives 2, the blank, and backward
// from 5 gives 3, just after it. The search runs on byte offsets; in the displayed modes the
// position is converted on the way in and the result on the way out.
int CSentenceStore::FindWordEdge(int index, int kind, int position, int direction, int counting) {
  const int addressing = (counting == 1 || counting == 2) ? kBySentence : kByRow;
  const bool displayedOnly = counting == 1 || counting == 3;
  const char* text = GetText(index, kind, addressing);
  const std::uint16_t* words = GetAttributes(index, kind, addressing);
  if (text == nullptr || words == nullptr) return 0;
  const int length = static_cast<int>(std::strlen(text));
  int offset = displayedOnly
                   ? DisplayToByte(text, words, length, GetSpanTable(index, kind, addressing),
                                   position, 2)
                   : (position > length ? length : position);
  auto considered = [&](int i) { return !displayedOnly || (words[i] & kAttrDisplayed); };
  // A lead byte is a break too, so each two-byte character stands as a word of its own.
  auto breaks = [&](int i) {
    const std::uint16_t cls = words[i] & kAttrClassMask;
    const auto b = static_cast<unsigned char>(text[i]);
    return cls == kClassLead || cls == kClassBlank || (cls == 0 && IsWordBreakChar(b, 0));
  };
  int result;
  if (!(direction & 0x8000)) {
    // Without a break ahead the edge is the end of the text. The search includes the starting
    // byte, so starting on a break returns that same place.
    result = length;
    for (int i = offset; i < length; ++i) {
      if (considered(i) && breaks(i)) {
        result = i;
        break;
      }
    }
  } else {
    result = 0;
    for (int i = offset - 1; i >= 0; --i) {
      if (!considered(i)) continue;
      const std::uint16_t cls = words[i] & kAttrClassMask;
      if (cls == kClassLead) {
        // The edge lies after both bytes of the wide character, limited to the length in case the
        // text ends with a lone lead byte.
        result = i + 2 > length ? length : i + 2;
        break;
      }
      // Going backward a trail byte is met before its lead, so the decision waits for the lead.
      if (cls == kClassTrail) continue;
      if (breaks(i)) {
        result = i + 1;
        break;
      }
    }
  }
  return displayedOnly ? ByteToDisplay(words, length, result) : result;
}

// ---- modified state and maps ----

void CSentenceStore::MarkModified() {
  modified_ = 1;
  if (window_) {
    window_->SetDocModified(true);
    window_->ClearHighlight();
  }
}

void CSentenceStore::ClearModified() {
  modified_ = 0;
  if (window_) window_->SetDocModified(false);
}

// For a negative delta the entries of the removed sentences are dropped as well: from 5 with delta
// -2 erases keys 3 and 4, then 5 becomes 3 and 6 becomes 4. For a positive delta, entries from
// `from` on move up and the gap stays empty.
void CSentenceStore::ShiftPositionMaps(int from, int delta) {
  for (auto& map : maps_) {
    // Moved entries are gathered in a separate map so the loop cannot meet an entry it has already
    // shifted. By the time of the merge every key from the lower bound on has been erased, so no
    // shifted key finds its place taken.
    std::map<std::int32_t, std::string> moved;
    for (auto it = map.lower_bound(delta < 0 ? from + delta : from); it != map.end();) {
      if (it->first >= from) moved.emplace(it->first + delta, std::move(it->second));
      it = map.erase(it);
    }
    map.merge(moved);
  }
}

}  // namespace tav::doc
