// A growable pool of variable-length strings kept 1-based in one gap buffer, so that inserting
// or removing a string next to the previous change only moves offsets.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace tav::doc {

enum : std::int16_t {
  kOk = 0,
  kErrArgument = -1,
  kErrMemory = -1000,
  kErrWorkFile = -2000,
  kErrTooManySentences = -5000,
};

template <typename T>
class CTextPool {
 public:
  std::int16_t Setup(int step, int block) {
    step_ = step < 10 ? 10 : step;
    block_ = block < 1024 ? 1024 : block;
    try {
      offsets_.assign(static_cast<std::size_t>(step_) + 1, 0);
      data_.assign(static_cast<std::size_t>(block_) + 1, T{});
    } catch (const std::bad_alloc&) {
      Free();
      return kErrMemory;
    }
    offsetCapacity_ = step_;
    count_ = 0;
    gap_ = 0;
    offsets_[0] = 0;
    offsets_[1] = block_;
    return kOk;
  }

  std::int16_t Reset(bool full) {
    if (full) {
      const int step = step_, block = block_;
      Free();
      return Setup(step, block);
    }
    count_ = 0;
    gap_ = 0;
    offsets_[0] = 0;
    offsets_[1] = Capacity();
    return kOk;
  }

  void Free() {
    std::vector<std::int32_t>().swap(offsets_);
    std::vector<T>().swap(data_);
    count_ = gap_ = offsetCapacity_ = 0;
  }

  // Inserts a string so that it becomes string after + 1. Negative on failure.
  std::int32_t Insert(int after, const T* data, int length) {
    if (data_.empty()) return kErrArgument;
    if (after < 0) after = 0;
    if (after > count_) after = count_;
    if (length < 0) length = 0;
    if (const std::int16_t rc = MakeRoom(length); rc != kOk) return rc;
    MoveGap(after);
    if (length > 0) std::memcpy(&data_[offsets_[after]], data, sizeof(T) * length);
    ++count_;
    ++gap_;
    for (int i = count_ + 1; i >= after + 2; --i) offsets_[i] = offsets_[i - 1];
    offsets_[after + 1] = offsets_[after] + length;
    return after + 1;
  }

  std::int16_t Remove(int index) {
    if (index < 1 || index > count_) return kErrArgument;
    MoveGap(index);
    for (int i = index; i <= count_; ++i) offsets_[i] = offsets_[i + 1];
    --count_;
    --gap_;
    return kOk;
  }

  // Rewrites a string in place: the gap moves to its end, so that the offsets of the other
  // strings stay as they are and a run of replacements down the pool moves little data.
  std::int16_t Replace(int index, const T* data, int length) {
    if (index < 1 || index > count_) return kErrArgument;
    if (length < 0) length = 0;
    // Make room first, so that a failure leaves the old string in place.
    if (const std::int16_t rc = MakeRoom(length - GetLength(index)); rc != kOk) return rc;
    MoveGap(index);
    if (length > 0) std::memmove(&data_[offsets_[index - 1]], data, sizeof(T) * length);
    offsets_[index] = offsets_[index - 1] + length;
    return kOk;
  }

  const T* Get(int index) const {
    if (index <= 0 || index > count_) return nullptr;
    return &data_[index <= gap_ ? offsets_[index - 1] : offsets_[index]];
  }
  T* Get(int index) { return const_cast<T*>(static_cast<const CTextPool*>(this)->Get(index)); }

  int GetLength(int index) const {
    if (index <= 0 || index > count_) return 0;
    return index <= gap_ ? offsets_[index] - offsets_[index - 1]
                         : offsets_[index + 1] - offsets_[index];
  }

  int Count() const { return count_; }
  int Capacity() const { return data_.empty() ? 0 : static_cast<int>(data_.size()) - 1; }
  int GapIndex() const { return gap_; }
  int GapSize() const { return offsets_[gap_ + 1] - offsets_[gap_]; }

 private:
  std::int16_t MakeRoom(int length) {
    try {
      if (offsetCapacity_ - count_ <= 1) {
        offsets_.resize(static_cast<std::size_t>(offsetCapacity_) + step_ + 1, 0);
        offsetCapacity_ += step_;
      }
      if (length + 16 >= GapSize()) {
        // The pool grows by whole blocks, at least an eighth of what it holds, so that a long
        // run of growing strings does not move the pool's tail once per block; the storage
        // under it doubles. The room opens where the gap is, so no string crosses it.
        const int needed = (length + 16 - 1 + block_ - 1) / block_;
        const int share = (Capacity() / 8 + block_ - 1) / block_;
        const int d = (needed > share ? needed : share) * block_;
        const int end = Capacity();
        const std::size_t size = data_.size() + static_cast<std::size_t>(d);
        if (size > data_.capacity()) data_.reserve(size > 2 * data_.capacity() ? size : 2 * data_.capacity());
        data_.resize(size);
        const int tail = offsets_[gap_ + 1];
        if (end > tail) std::memmove(&data_[tail + d], &data_[tail], sizeof(T) * (end - tail));
        for (int i = gap_ + 1; i <= count_ + 1; ++i) offsets_[i] += d;
      }
    } catch (const std::bad_alloc&) {
      return kErrMemory;
    }
    return kOk;
  }

  void MoveGap(int n) {
    if (n == gap_ || count_ == 0) return;
    const int g = GapSize();
    if (n < gap_) {
      const int from = offsets_[n];
      const int size = offsets_[gap_] - from;
      if (size > 0) std::memmove(&data_[from + g], &data_[from], sizeof(T) * size);
      for (int i = gap_; i >= n + 1; --i) offsets_[i] = offsets_[i - 1] + g;
    } else {
      const int from = offsets_[gap_ + 1];
      const int size = offsets_[n + 1] - from;
      if (size > 0) std::memmove(&data_[offsets_[gap_]], &data_[from], sizeof(T) * size);
      for (int i = gap_ + 1; i <= n; ++i) offsets_[i] = offsets_[i + 1] - g;
    }
    gap_ = n;
  }

  int step_ = 10;
  int block_ = 1024;
  int count_ = 0;
  int gap_ = 0;
  int offsetCapacity_ = 0;
  std::vector<std::int32_t> offsets_;
  std::vector<T> data_;
};

}  // namespace tav::doc
