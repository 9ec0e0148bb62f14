// One table of rows with its ten string pools (extra text, and text, attribute words and
// phrase table of kinds 0, 1 and 12), all addressed by the same row index.
#pragma once

#include <cstdint>

#include "editor/document/document_host.h"
#include "editor/document/sentence_rows.h"
#include "editor/document/text_pool.h"

namespace tav::doc {

// Text kinds.
enum TextKind : int {
  kKindJapanese = 0,
  kKindKorean = 1,
  kKindBack = 12,
  kKindOwnSide = 0x8000,
};

// A kind the store holds texts of: 0, 1, 12, or any kind that names the row's own side.
inline bool IsTextKind(int kind) {
  return kind == kKindJapanese || kind == kKindKorean || kind == kKindBack || (kind & kKindOwnSide);
}

// The texts of one kind as handed to a new row. Attributes hold one word per text byte plus
// the terminator's; a phrase table is a count followed by five words per entry.
struct KindTexts {
  const char* text = nullptr;
  const std::uint16_t* attributes = nullptr;
  const std::int16_t* spans = nullptr;
};

class CSentenceTable {
 public:
  explicit CSentenceTable(DocumentHost* host = nullptr) : host_(host) {}
  void SetHost(DocumentHost* host) { host_ = host; }

  std::int16_t Setup(int layoutFlag);
  void Free();
  std::int16_t Reset(bool full);

  // Inserts a row after the row of (index, addressing), with one string in every pool.
  std::int16_t AddRow(int index, int addressing, std::uint16_t flags, std::int16_t tag,
                      std::int32_t value, const char* extra, const KindTexts& kind0,
                      const KindTexts& kind1, const KindTexts& kind12);
  std::int16_t DeleteRow(int index, int addressing);

  std::int16_t SetText(int index, int addressing, int kind, const char* text);
  std::int16_t SetAttributes(int index, int addressing, int kind, const std::uint16_t* words);
  std::int16_t SetSpans(int index, int addressing, int kind, const std::int16_t* table);
  std::int16_t SetExtra(int index, int addressing, const char* text);

  const char* GetText(int index, int addressing, int kind);
  const std::uint16_t* GetAttributes(int index, int addressing, int kind);
  const std::int16_t* GetSpans(int index, int addressing, int kind);
  const char* GetExtra(int index, int addressing);
  // The text's length in bytes without its terminator.
  int GetTextLength(int index, int addressing, int kind);

  // The stored strings of a row by pool slot (0 kind 0, 1 kind 1, 2 kind 12), whatever the mode.
  KindTexts RawKind(int row, int slot) {
    return KindTexts{text_[slot].Get(row), attributes_[slot].Get(row), spans_[slot].Get(row)};
  }
  CSentenceRows& Rows() { return rows_; }
  const CSentenceRows& Rows() const { return rows_; }
  bool IsSetUp() const { return setUp_; }
  CTextPool<char>& TextPool(int kind) { return text_[Slot(kind, true)]; }

 private:
  int Mode() const { return host_ ? host_->TranslationMode() : 0; }
  // Pool slot of a kind: 0 kind 0, 1 kind 1, 2 kind 12.
  int Slot(int kind, bool forWrite) const;
  int Row(int index, int addressing) { return rows_.Find(index, addressing); }

  DocumentHost* host_ = nullptr;
  int layoutFlag_ = 1;
  bool setUp_ = false;
  CSentenceRows rows_;
  CTextPool<char> extra_;
  CTextPool<char> text_[3];
  CTextPool<std::uint16_t> attributes_[3];
  CTextPool<std::int16_t> spans_[3];
};

// Length in words of a phrase table (count * 5 + 1); 1 for a missing table.
int SpanTableWords(const std::int16_t* table);

}  // namespace tav::doc
