// The four analysis caches, bucketed by the jamo of the first syllables so that a look-up is
// a table index: stems of two or more syllables (CUgan2Cache), one-syllable stems
// (CUgan1Cache), particles (CPreJosaCache) and modality patterns (CYangSangCache).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engines/k2j/dict/cache_entries.h"
#include "engines/k2j/include/k2j_export.h"

namespace k2j {
// Index 0-18 of an initial-consonant value, or -1.
int InitialIndex(int code);
// Index 0-20 of a medial-vowel value, or -1.
int MedialIndex(int code);
}  // namespace k2j

class K2J_EXPORT CUgan2Cache {
 public:
  static constexpr int kBuckets = 25 * 94 * 19 * 21;
  CUgan2Cache();
  CUgan2Cache(const CUgan2Cache&) = delete;
  CUgan2Cache& operator=(const CUgan2Cache&) = delete;
  // 1 when added, 0 when the entry has no valid key.
  int Add(const CCWord& entry);
  CCacheItem* Find(std::string_view text);
  CCacheItem* Find(int row, int column, int initial, int medial);
  int Delete(std::string_view, int) { return 0; }
  // The bucket of a text, or -1.
  static int Bucket(std::string_view text);

  // The stem groups of one first syllable: a bit for each of the 19 x 21 jamo pairs that may
  // open the second syllable, set where a group is, and the groups in bucket order. Few
  // syllables begin stems and few pairs follow each: the index stays small enough to be
  // found in the processor's caches, where one pointer for every bucket would fill megabytes.
  struct Row {
    static constexpr int kPairs = 19 * 21;
    static constexpr int kWords = (kPairs + 63) / 64;
    std::array<std::uint64_t, kWords> present{};
    std::array<std::uint16_t, kWords> before{};  // the groups of the pairs of the words before
    std::vector<std::unique_ptr<CCacheItem>> groups;
  };

 private:
  std::vector<std::uint32_t> row_of_;  // per first syllable: 1 + its index in rows_, or 0
  std::vector<Row> rows_;
};

class K2J_EXPORT CUgan1Cache {
 public:
  static constexpr int kBuckets = 19 * 21;
  CUgan1Cache();
  CUgan1Cache(const CUgan1Cache&) = delete;
  CUgan1Cache& operator=(const CUgan1Cache&) = delete;
  int Add(const CCWord& entry);
  CCacheItem* Find(std::string_view text);
  CCacheItem* Find(int initial, int medial);
  int Delete(std::string_view, int) { return 0; }
  static int Bucket(std::string_view text);

 private:
  std::vector<std::unique_ptr<CCacheItem>> buckets_;
};

class K2J_EXPORT CPreJosaCache {
 public:
  static constexpr int kCapacity = 100;
  CPreJosaCache() = default;
  CPreJosaCache(const CPreJosaCache&) = delete;
  CPreJosaCache& operator=(const CPreJosaCache&) = delete;
  int Add(const CCWord& entry);
  // Keeps the key of the text's first syllable; 0 when it has none.
  int PreFind(std::string_view text);
  // The next entry from `pos` with the current key; 0 when there is none.
  int Find(int& pos, TWord& word);
  CCacheItem* GetAll() { return &entries_; }
  int Getval(int i) const { return i >= 0 && i < kCapacity ? keys_[i] : 0; }
  void Putval(int i, int v) {
    if (i >= 0 && i < kCapacity) keys_[i] = v;
  }
  void Putcnt(int n) { count_ = n; }
  int GetCount() const { return count_; }
  int Delete(std::string_view, int) { return 0; }
  // The key of a text: initial index * 100 + medial index, or -1.
  static int Key(std::string_view text);

 private:
  CCacheItem entries_;
  std::array<int, kCapacity> keys_{};
  int count_ = 0;
  int current_ = -1;
};

class K2J_EXPORT CYangSangCache {
 public:
  CYangSangCache() = default;
  CYangSangCache(const CYangSangCache&) = delete;
  CYangSangCache& operator=(const CYangSangCache&) = delete;
  int Add(int kind, const CCYang& entry);
  CCacheYItem* Find(int kind, int value);
  // The slot of a code character ("0"-"9", "A", "B"), or -1.
  static int Slot(std::string_view code);

 private:
  std::unique_ptr<CCacheYItem> lists_[3][12];
};
