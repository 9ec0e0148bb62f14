// The rows of a document in order, 1-based, with the numbering of the sentences among them
// (rows that are not translation targets carry no number).
#pragma once

#include <cstdint>
#include <vector>

namespace tav::doc {

// Row flags.
enum RowFlag : std::uint16_t {
  kFlagSide = 0x0001,
  kFlagLock = 0x0002,
  kFlag0004 = 0x0004,
  kFlagLineBreak = 0x0008,  // not a translation target
  kFlagHalfLock = 0x0010,
  kFlag0020 = 0x0020,
  kFlagFromEngine = 0x0100,
  kFlagStatusMask = 0x0F00,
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
  // Addressing 1: the row of a sentence number (see the lookup rules); otherwise the index.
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
