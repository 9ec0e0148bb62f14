// The rows of a document in order and the numbering of its sentences.
#include "editor/document/sentence_rows.h"

#include <new>

#include "editor/document/text_pool.h"

namespace tav::doc {

// Keeps the rows in a 1-based array whose slot 0 is spare, and numbers the sentences among them 1,
// 2, 3 without gaps; line break rows have number 0. Insert, Delete and SetFlags repair the numbers
// of the rows that follow, while a cursor remembers a recent row from which Find starts looking.
// Create must come first, as Insert fails on an empty array.
std::int16_t CSentenceRows::Create(int step) {
  // Insert keeps ten rows spare and grows by one step at a time, so a smaller step could leave it
  // short.
  step_ = step < 10 ? 10 : step;
  try {
    rows_.assign(static_cast<std::size_t>(step_) + 1, SentenceRow{});
  } catch (const std::bad_alloc&) {
    return kErrMemory;
  }
  capacity_ = step_;
  count_ = sentences_ = cursor_ = 0;
  return kOk;
}

std::int16_t CSentenceRows::Reset(bool full) {
  if (full) {
    Free();
    return Create(step_);
  }
  // The old rows stay in the array; Insert sets every field of a row, so none of their content
  // comes back.
  count_ = sentences_ = cursor_ = 0;
  return kOk;
}

void CSentenceRows::Free() {
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<SentenceRow>().swap(rows_);
  count_ = capacity_ = sentences_ = cursor_ = 0;
}

int CSentenceRows::NumberBefore(int row, int* out) const {
  // Lets a caller pass count_ + 1 to ask for the last number in use.
  if (row > count_ + 1) row = count_ + 1;
  for (int r = row - 1; r >= 1; --r) {
    if (rows_[r].number > 0) {
      if (out) *out = r;
      return rows_[r].number;
    }
  }
  if (out) *out = 1;
  return 0;
}

int CSentenceRows::Find(int index, int addressing) {
  if (addressing != kBySentence) return index;
  if (count_ == 0) return 0;
  if (index <= 0) {
    for (int r = 1; r <= count_; ++r)
      if (rows_[r].number > 0) return r;
    return count_;
  }
  int p = 0;
  int r = 1;
  // Starts from the nearest numbered row above the cursor, which keeps lookups of neighbouring
  // sentences short.
  if (cursor_ > 0 && cursor_ <= count_) {
    p = NumberBefore(cursor_, &r);
    if (p == index) return r;
  }
  if (p < index) {
    for (int i = r; i < count_; ++i) {
      if (rows_[i].number == index) {
        cursor_ = i;
        return i;
      }
    }
    // The last row is not compared in the loop: it is the answer both for its own number and for a
    // number past the end.
    return count_;
  }
  for (int i = r; i >= 1; --i) {
    if (rows_[i].number == index) {
      cursor_ = i;
      return i;
    }
  }
  return 0;
}

void CSentenceRows::Renumber(int fromRow, int delta) {
  for (int r = fromRow; r <= count_; ++r)
    if (rows_[r].number > 0) rows_[r].number += delta;
}

int CSentenceRows::Insert(int after, std::uint16_t flags, std::int16_t tag, std::int32_t value) {
  if (rows_.empty()) return kErrMemory;
  if (after < 0) after = 0;
  if (after > count_) after = count_;
  if (count_ + 10 > capacity_) {
    try {
      rows_.resize(static_cast<std::size_t>(capacity_) + step_ + 1);
    } catch (const std::bad_alloc&) {
      return kErrMemory;
    }
    capacity_ += step_;
  }
  int number = 0;
  if (!(flags & kFlagLineBreak)) {
    // Numbers are settled before the rows move, while after + 1 is still the first row to follow.
    // Inserting a sentence after the first of 1, 2, 3 gives it 2, and the old 2 and 3 become 3 and
    // 4.
    number = NumberBefore(after + 1, nullptr) + 1;
    Renumber(after + 1, 1);
    ++sentences_;
  }
  // Runs from the end down so that no row is overwritten before it has been copied.
  for (int r = count_; r >= after + 1; --r) rows_[r + 1] = rows_[r];
  SentenceRow& row = rows_[after + 1];
  row.flags = flags;
  row.tag = tag;
  row.value1 = row.value2 = value;
  row.number = number;
  row.reserved = 0;
  cursor_ = after + 1;
  ++count_;
  return count_;
}

std::int16_t CSentenceRows::Delete(int row) {
  if (row < 1 || row > count_) return kErrArgument;
  if (!(rows_[row].flags & kFlagLineBreak)) {
    Renumber(row + 1, -1);
    --sentences_;
  }
  for (int r = row; r < count_; ++r) rows_[r] = rows_[r + 1];
  rows_[count_] = SentenceRow{};
  --count_;
  // Becomes 0 when the first row goes, which Find takes as no cursor.
  cursor_ = row - 1;
  return kOk;
}

std::int16_t CSentenceRows::SetFlags(int row, std::uint16_t flags) {
  if (row < 1 || row > count_) return kErrArgument;
  SentenceRow& r = rows_[row];
  const bool was = r.flags & kFlagLineBreak;
  const bool now = flags & kFlagLineBreak;
  // Only a change of the line break bit affects the numbering: the row gains or loses a number and
  // those after it shift by one.
  if (was && !now) {
    r.number = NumberBefore(row, nullptr) + 1;
    Renumber(row + 1, 1);
    ++sentences_;
  } else if (!was && now) {
    r.number = 0;
    Renumber(row + 1, -1);
    --sentences_;
  }
  r.flags = flags;
  cursor_ = row - 1;
  return kOk;
}

std::int32_t CSentenceRows::GetValue(int row, int which) {
  // A row can also hold -1 as its value, so this answer alone does not prove that the row is out
  // of range.
  if (row < 1 || row > count_) return -1;
  cursor_ = row;
  return which == 1 ? rows_[row].value1 : rows_[row].value2;
}

std::int16_t CSentenceRows::SetValue(int row, std::int32_t value, int which) {
  if (row < 1 || row > count_) return kErrArgument;
  cursor_ = row;
  (which == 1 ? rows_[row].value1 : rows_[row].value2) = value;
  return kOk;
}

}  // namespace tav::doc
