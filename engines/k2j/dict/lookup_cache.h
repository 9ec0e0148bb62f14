// Answers of the dictionary's look-ups by class letter, kept for the next look-up of the same
// key: a text repeats its words, and the analysis asks for the same key in several of its
// steps. An answer holds while the dictionary's revision stays the one it was read at.
//
// The answers sit in one flat table of two-way sets, so that a probe reads one place of
// memory: a new answer takes the place of the one of its set used less lately, never of the
// whole table. Keys longer than a word (a run of text the analysis tries whole) are not kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engines/k2j/dict/rec_data.h"

// The hits of one look-up, shared by the cache and the readers walking them.
struct HitChain {
  CRecList head;
  int count = 0;  // what the look-up counts (can exceed the chain for specialist hits)
};
using SharedHits = std::shared_ptr<const HitChain>;

// A copy of the chain from `first` on.
CRecList CopyChain(const CRecData* first);

// What decides a look-up's answer besides the dictionary: the class letter, the ending's
// class numbers, the "Sc" filter and the key.
struct LookupKey {
  char mode;
  bool scFilter;
  int a;
  int b;
  std::string_view key;
};

class LookupCache {
 public:
  // The answers kept at most (a bound on the cache's memory), and the longest key kept.
  static constexpr std::size_t kCapacity = 1 << 16;
  static constexpr std::size_t kMaxKey = 38;

  LookupCache();
  ~LookupCache();
  LookupCache(const LookupCache&) = delete;
  LookupCache& operator=(const LookupCache&) = delete;

  // The answer kept for the look-up at `revision`, or null.
  SharedHits Find(const LookupKey& key, std::uint64_t revision);
  void Store(const LookupKey& key, SharedHits hits, std::uint64_t revision);
  // Forgets every answer (another dictionary is about to be read).
  void Clear();
  std::size_t size() const { return size_; }

 private:
  struct Slot {
    std::uint64_t hash = 0;  // 0: empty
    SharedHits hits;
    std::int32_t a = 0;
    std::int32_t b = 0;
    char mode = 0;
    bool scFilter = false;
    bool recent = false;  // used since the other slot of its set was
    std::uint8_t length = 0;
    char key[kMaxKey];
    bool Holds(std::uint64_t h, const LookupKey& k) const {
      return hash == h && mode == k.mode && scFilter == k.scFilter && a == k.a && b == k.b &&
             std::string_view(key, length) == k.key;
    }
  };

  static std::uint64_t HashOf(const LookupKey& k);
  // The set from the hash's high half (its lowest bit is always set).
  Slot* SetOf(std::uint64_t hash) const {
    return &slots_[((hash >> 32) & (kCapacity / 2 - 1)) * 2];
  }

  std::unique_ptr<Slot[]> slots_;  // made at the first answer kept
  std::size_t size_ = 0;
  std::uint64_t revision_ = 0;
};

namespace k2j {
// Whether the look-up caches of every dictionary manager keep and give answers: on, unless
// turned off to compare the translations made without them.
void SetLookupCaching(bool on);
bool LookupCaching();
}  // namespace k2j
