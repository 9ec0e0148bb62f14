// The rows of a document in order, 1-based, with the numbering of the sentences among them
// (rows that are not translation targets carry no number).
#pragma once

#include <cstdint>
#include <vector>

namespace tav::doc {

// Row flags: the names every layer of the editor uses for them.
enum RowFlag : std::uint16_t {
  kFlagSide = 0x0001,       // the translation is the side shown and edited
  kFlagLock = 0x0002,       // locked: a run passes the sentence over
  kFlag0004 = 0x0004,
  kFlagLineBreak = 0x0008,  // a line break between sentences: not a translation target
  kFlagHalfLock = 0x0010,   // in the three-way mode only the back translation is made again
  kFlagBackOutOfDate = 0x0020,  // the back translation no longer follows the Korean
  kFlagFromEngine = 0x0100,
  kFlagStatusMask = 0x0F00,
  // A sentence the engine translated, its translation the side shown.
  kFlagTranslated = kFlagFromEngine | kFlagSide,
};

// How the store's calls read their index: the row itself, or the sentence of that number
// (rows that are not translation targets carry none).
enum Addressing : int {
  kByRow = 0,
  kBySentence = 1,
};

struct SentenceRow {
  std::uint16_t flags = 0;
  std::int16_t tag = 0;
  std::int32_t value1 = -1;
  std::int32_t value2 = -1;
  std::int32_t number = 0;
  std::int32_t reserved = 0;
};

class CSentenceRows {
 public:
  std::int16_t Create(int step);
  std::int16_t Reset(bool full);
  void Free();

  // The number of the nearest numbered row among row - 1 down to 0, its row in `out`.
  int NumberBefore(int row, int* out) const;
  // kBySentence: the row of a sentence number (see the lookup rules); otherwise the index.
  int Find(int index, int addressing);
  // Inserts a row after `after`; the new row count, or -1000.
  int Insert(int after, std::uint16_t flags, std::int16_t tag, std::int32_t value);
  std::int16_t Delete(int row);
  std::int16_t SetFlags(int row, std::uint16_t flags);
  std::int32_t GetValue(int row, int which);
  std::int16_t SetValue(int row, std::int32_t value, int which);

  int Count() const { return count_; }
  int SentenceCount() const { return sentences_; }
  int Capacity() const { return capacity_; }
  int Cursor() const { return cursor_; }
  bool Valid(int row) const { return row >= 1 && row <= count_; }
  const SentenceRow& Row(int row) const { return rows_[row]; }
  SentenceRow& Row(int row) { return rows_[row]; }

 private:
  void Renumber(int fromRow, int delta);

  int count_ = 0;
  int capacity_ = 0;
  int step_ = 100;
  int sentences_ = 0;
  int cursor_ = 0;
  std::vector<SentenceRow> rows_;
};

}  // namespace tav::doc
