// The editor's document model: the sentences of the open document in order, each with its
// texts by kind, attribute words, phrase tables, flags, tag and values, plus the one sentence
// open for editing and one level of undo.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "editor/document/document_host.h"
#include "editor/document/edit_buffer.h"
#include "editor/document/editor_window.h"
#include "editor/document/sentence_table.h"
#include "editor/document/work_file.h"
#include "platform/files.h"

namespace tav::doc {

class CTextSegmenter;

constexpr int kMaxSentences = 9999;
// A store without a work folder of its own makes a private one named by this (and removes it
// as it goes); the editor removes the ones of editors that were killed as it starts.
constexpr char kWorkFolderPrefix[] = "tavlin-work-";

// Undo kinds (bits).
enum UndoKind : int {
  kUndoNone = 0,
  kUndoEdit = 1,
  kUndoDelete = 2,
  kUndoPaste = 8,
  kUndoSplit = 16,
  kUndoJoin = 32,
  kUndoRewrite = 64,  // texts rewritten in place over a range of rows (replacements)
};

struct UndoState {
  int kind = kUndoNone;
  int deleteSubKind = 0;
  bool deletedRowsKept = false;  // a sub-kind 1 deletion that only emptied texts
  int deletedFirst = -1, deletedLast = -1;
  int insertedFirst = -1, insertedLast = -1;
  int caretSentence = 1, caretOffset = 0, caretKind = 0, caretAddressing = kByRow;
};

class CSentenceStore final : public EditBufferOwner {
 public:
  explicit CSentenceStore(DocumentHost& host);
  ~CSentenceStore();
  CSentenceStore(const CSentenceStore&) = delete;
  CSentenceStore& operator=(const CSentenceStore&) = delete;

  // Life cycle. Without a work-file folder (null or empty) the work files go in a folder of
  // the store's own, removed with it.
  std::int16_t Setup(EditorWindow* window, int stateWord, const char* programFolder,
                     const char* workFolder, int workNumber);
  std::int16_t Clear(bool repaint, bool resetColors);
  EditorWindow* GetFocusedEditor() const { return window_; }

  // Counts and numbering.
  int GetRowCount() const;
  int GetSentenceCount() const;
  int SentenceToRow(int sentence);
  int RowToSentence(int row, int* starts);
  int IsEmpty();

  // Adding and removing sentences.
  std::int16_t AddSentence(int index, const char* kind0, const char* kind1, const char* kind12,
                           std::uint16_t flags, std::int16_t tag, int addressing,
                           const char* extra, bool displayRules);
  std::int16_t DeleteSentence(int index, int addressing);

  // Reading.
  const char* GetText(int index, int kind, int addressing);
  const std::uint16_t* GetAttributes(int index, int kind, int addressing);
  const std::int16_t* GetSpanTable(int index, int kind, int addressing);
  int GetFlags(int index, int addressing);
  int GetSentenceTag(int index, int addressing);
  const char* GetExtraText(int index, int addressing);
  std::int32_t GetRowValue(int index, int addressing, int which);
  int GetSide(int index, int addressing);
  int GetLockKind(int index, int addressing);
  int GetSpanState(int index, int kind, int addressing);
  int CopyText(int index, int kind, char* buffer, int size, int addressing);
  // The displayed characters of a text, as CopyText copies them, whatever their length.
  std::string DisplayedText(int index, int kind, int addressing);

  // Writing.
  std::int16_t SetText(int index, int kind, const char* text, int addressing, bool notify,
                       int commitWhich = 1);
  std::int16_t SetTextRaw(int index, int kind, const char* text, int addressing,
                          bool displayRules, bool notify, int commitWhich = 1);
  std::int16_t SetAttributes(int index, int kind, const std::uint16_t* words, int addressing,
                             bool notify);
  std::int16_t SetFlags(int index, std::uint16_t flags, int addressing, bool notify);
  std::int16_t SetSentenceTag(int index, std::int16_t tag, int addressing, bool notify);
  std::int16_t SetExtraText(int index, const char* text, int addressing, bool notify);
  std::int16_t SetRowValue(int index, std::int32_t value, int addressing, bool notify, int which);
  std::int16_t SetSide(int index, int kind, int addressing, bool notify);
  std::int16_t SetLockKind(int index, int lockKind, int addressing, bool notify);
  std::int16_t LockRange(int first, int last, int operation, int addressing);
  std::int16_t DropTagSpans(int index, int addressing, bool repaint, bool clearSide);
  std::int16_t AddSpan(int index, int start, int end, int addressing, int type, bool notify);

  // Characters and positions.
  int GetCharCount(int index, int kind, int counting, bool doubleLineBreaks);
  int CharToByte(int index, int kind, int position, int addressing, int adjustment);
  int ByteToChar(int index, int kind, int offset, int addressing);
  int GetCharAt(int index, int position, int kind, unsigned char* byte, std::uint16_t* attribute,
                int counting);
  int GetPrevWideChar(int index, int position, int kind, int counting);
  int FindWordEdge(int index, int kind, int position, int direction, int counting);
  int IsEnglishSource() const { return 0; }

  // Modified state and maps.
  void MarkModified();
  void ClearModified();
  bool IsModified() const { return modified_ != 0; }
  std::map<std::int32_t, std::string>& GetPositionMap(int which) { return maps_[which == 1 ? 1 : 0]; }
  // Moves the position-map entries of sentences from `from` on by `delta`.
  void ShiftPositionMaps(int from, int delta);

  // Editing and undo.
  std::int16_t OpenForEdit(int index, int caretOffset, int kind, int addressing, bool newUndoStep,
                           int commitWhich = 1);
  std::int16_t CommitEdit(int which = 1);
  void ResetEditBuffer();
  std::int16_t InsertByte(int index, int position, int kind, unsigned char byte,
                          std::uint16_t attribute, int addressing);
  std::int16_t DeleteChar(int index, int position, int kind, int addressing);
  std::int16_t InsertWideChar(int index, int position, int kind, int addressing,
                              std::uint16_t character, bool newUndoStep);
  std::int16_t InsertBytes(int index, int position, int kind, const char* bytes, int length,
                           int addressing, bool notify);
  std::int16_t InsertBytesWithAttributes(int index, int position, int kind, const char* bytes,
                                         const std::uint16_t* words, int length, int counting,
                                         bool notify);
  std::int16_t DeleteChars(int index, int position, int kind, int count, int addressing,
                           bool notify);
  std::int16_t ReplaceText(int index, int position, int kind, int count, const char* bytes,
                           int length, int addressing, bool notify);
  int GetUndoKind() const { return window_ ? undo_.kind : 0; }
  std::int16_t Undo();
  std::int16_t DiscardUndo();
  std::int16_t CopyRowsForUndo(int firstRow, int lastRow, CSentenceTable& undoTable);
  // A change that rewrites texts of the rows first to last in place, as a run of replacements
  // does, is one undo step: BeginRewrite commits the open sentence and keeps those rows as
  // they are (with the caret to come back to, sentence addressing); EndRewrite commits the
  // last sentence changed. Undo then puts the kept rows back. A failed copy gives its code and
  // leaves nothing to undo.
  std::int16_t BeginRewrite(int firstRow, int lastRow, int caretSentence, int caretOffset,
                            int caretKind);
  void EndRewrite();
  std::int16_t RestoreRows(int afterRow, CSentenceTable& undoTable);

  // Search.
  std::int16_t Find(int* sentence, int* position, int kind, int addressing,
                    const char* pattern, int options);

  // Structural edits.
  std::int16_t DeleteRange(int s1, int o1, int k1, int s2, int o2, int k2, int addressing);
  std::int16_t InsertText(int sentence, int offset, int kind, const char* text, int length,
                          int pasteMode, int addressing);
  std::int16_t SplitSentence(int sentence, int offset, int kind, int addressing);
  std::int16_t JoinWithPrevious(int sentence, int kind, int addressing);

  // Collaborators.
  DocumentHost& Host() override { return host_; }
  EditorWindow* Window() override { return window_; }
  CTextSegmenter* Segmenter() { return segmenter_.get(); }
  CSentenceTable& Table() { return table_; }
  // The full name of work file 0 ("#JE…") or 1 ("#EJ…"); empty when it could not be made.
  const std::string& WorkFileName(int which) const { return workFiles_[which == 1 ? 1 : 0].Name(); }
  CEditBuffer& Buffer() { return buffer_; }
  const UndoState& GetUndoState() const { return undo_; }
  int Mode() const override { return host_.TranslationMode(); }
  int Layout() const { return state_ & 0x0F; }
  // The mode's source kind: kind 1 in mode 1, else kind 0.
  int SourceKind() const override {
    return Mode() == kModeKoreanToJapanese ? kKindKorean : kKindJapanese;
  }
  // The row of (index, addressing) when it exists; 0 otherwise.
  int ResolveRow(int index, int addressing) override;

 private:
  int ResolveKind(int index, int kind, int addressing);
  int ReadKind(int kind) const;
  bool IsOpenRow(int row);
  std::int16_t SetupTables();
  // Clears the mode's texts of a row range; used by range deletion.
  std::int16_t EmptyKindTexts(int sentence, int kind);
  void MergeRowsInto(int first, int last);
  void RestoreCaret();
  void UndoRangeDeletion();
  void UndoInsertedRange(int shiftMaps);

  DocumentHost& host_;
  EditorWindow* window_ = nullptr;
  std::map<std::int32_t, std::string> maps_[2];
  int state_ = 0;
  CSentenceTable table_;
  CEditBuffer buffer_;
  int modified_ = 0;
  UndoState undo_;
  CSentenceTable undoDelete_;
  CSentenceTable undoInsert_;
  std::string programFolder_;
  std::unique_ptr<plat::PrivateFolder> privateFolder_;
  std::unique_ptr<CTextSegmenter> segmenter_;
  CWorkFile workFiles_[2];
};

}  // namespace tav::doc
