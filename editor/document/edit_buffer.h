// The one sentence open for editing: a private copy of its texts, attribute words, phrase
// tables, flags and values. Until it is committed, the table still holds the sentence as it
// was opened, which is the first level of undo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/document/sentence_table.h"

namespace tav::doc {

class DocumentHost;
class EditorWindow;

// What the buffer needs of the store that owns it: the host (beeps, status, input method), the
// window (highlight, caret), the translation mode with its source kind, and the row of a
// sentence index.
class EditBufferOwner {
 public:
  virtual DocumentHost& Host() = 0;
  virtual EditorWindow* Window() = 0;
  virtual int Mode() const = 0;
  virtual int SourceKind() const = 0;
  // The row of (index, addressing) when it exists; 0 otherwise.
  virtual int ResolveRow(int index, int addressing) = 0;

 protected:
  ~EditBufferOwner() = default;
};

constexpr int kMaxSpans = 32;

struct KindBuffer {
  std::string text;
  std::vector<std::uint16_t> attributes{0};  // one word per byte plus the terminator's
  std::vector<std::int16_t> spans = std::vector<std::int16_t>(1 + 5 * kMaxSpans, 0);
  std::size_t capacity = 5000;

  int SpanCount() const { return spans[0]; }
  std::int16_t* Span(int i) { return &spans[1 + 5 * i]; }
  const std::int16_t* Span(int i) const { return &spans[1 + 5 * i]; }
};

class CEditBuffer {
 public:
  std::int16_t Setup(EditBufferOwner* store, CSentenceTable* table);
  std::int16_t Load(int index, int caretOffset, int kind, int addressing);
  std::int16_t Commit(int which);
  void Reset();

  std::int16_t StoreText(int kind, const char* text, bool displayRules);
  std::int16_t CopyAttributes(int kind, const std::uint16_t* words);
  std::int16_t CopySpans(int kind, const std::int16_t* table);
  void ClearSpans(int kind);
  std::int16_t AddSpan(int type, int start, int end, int value1, int value2, bool quiet,
                       bool notify);
  void DropTagSpans(bool clearSide);
  void ShiftSpans(int kind, int at, int count);
  void TrimSpans(int kind, int at, int count, bool quiet);

  std::int16_t SetFlags(std::uint16_t flags, bool notify);
  void ClearStatus();
  void SetTag(std::int16_t tag, bool notify);
  std::int16_t SetExtra(const char* text);

  std::int16_t InsertByte(int position, int kind, unsigned char byte, std::uint16_t attribute);
  std::int16_t OverwriteByte(int position, int kind, unsigned char byte, std::uint16_t attribute);
  std::int16_t DeleteByte(int position, int kind, int addressing);
  std::int16_t InsertBytes(int position, int kind, const char* bytes, int length, bool notify);
  std::int16_t InsertBytesWithAttributes(int position, int kind, const char* bytes,
                                         const std::uint16_t* words, int length, int counting,
                                         bool notify);
  std::int16_t DeleteBytes(int position, int kind, int count, bool notify);

  bool IsOpen() const { return openIndex_ != 0; }
  int OpenIndex() const { return openIndex_; }
  int OpenAddressing() const { return addressing_; }
  int OpenKind() const { return kindAtOpen_; }
  int CaretAtOpen() const { return caretAtOpen_; }
  std::uint16_t Flags() const { return flags_; }
  std::uint16_t FlagsAtOpen() const { return flagsAtOpen_; }
  std::int16_t Tag() const { return tag_; }
  std::int32_t Value(int which) const { return which == 1 ? value1_ : value2_; }
  void SetValue(std::int32_t value, int which) { (which == 1 ? value1_ : value2_) = value; }
  const std::string& Extra() const { return extra_; }
  KindBuffer& Kind(int kind) { return kinds_[Slot(kind)]; }
  const KindBuffer& Kind(int kind) const { return kinds_[Slot(kind)]; }
  static int Slot(int kind) { return kind == kKindJapanese ? 0 : kind == kKindBack ? 2 : 1; }

 private:
  int Mode() const;
  // Byte offset of a counted position; -1 beyond the end of the text.
  int ByteOffset(int kind, int position, bool sentenceAddressing) const;
  void ApplyEditFlagRules(int kind);
  void ApplyEmptiedLockRules(int kind, bool allKinds);
  std::int16_t MakeRoom(KindBuffer& k, std::size_t needed);
  void SetSideForKind(int kind);
  void Repaint(int from);

  EditBufferOwner* store_ = nullptr;
  CSentenceTable* table_ = nullptr;
  KindBuffer kinds_[3];
  std::string extra_;
  std::int16_t tag_ = 0;
  std::uint16_t flags_ = 0;
  std::uint16_t flagsAtOpen_ = 0;
  std::int32_t value1_ = -1;
  std::int32_t value2_ = -1;
  int openIndex_ = 0;
  int caretAtOpen_ = 0;
  int kindAtOpen_ = 0;
  int addressing_ = 0;
  bool loaded_ = true;
};

}  // namespace tav::doc
