// Answers of the dictionary's look-ups by class letter, kept for the next look-up of the same
// key: a text repeats its words, and the analysis asks for the same key in several of its
// steps. An answer holds while the dictionary's revision stays the one it was read at.
//
// The answers sit in one flat table of four-way sets, each slot one cache line. Beside it a
// small array holds, for each set, a byte of the hash of each of its slots and which of them
// were used lately: a probe reads that first and reads a slot only when its byte matches, so
// that a key not kept costs one read of the small array. A new answer takes the place of one of
// its set not used lately, never of the whole table. Keys longer than a word (a run of text the
// analysis tries whole) are not kept.
//
// The table's room for its bound is taken at once but used from its start: it starts small and
// doubles in place while it is at least half full and a set has no room. Memory touched for the
// first time is dear (each new page costs a fault), and most texts need a small part of the
// bound. Doubling splits each set into itself and one in the new half, so growing never drops
// an answer and moves only the answers that go to the new half.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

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
  // The answers kept at most (a bound on the cache's memory), the room the table starts with,
  // and the longest key kept.
  static constexpr std::size_t kCapacity = 1 << 16;
  static constexpr std::size_t kFirstCapacity = 1 << 10;
  static constexpr std::size_t kMaxKey = 38;

  LookupCache();
  ~LookupCache();
  LookupCache(const LookupCache&) = delete;
  LookupCache& operator=(const LookupCache&) = delete;

  // The answer kept for the look-up at `revision`, or null.
  SharedHits Find(const LookupKey& key, std::uint64_t revision);
  void Store(const LookupKey& key, SharedHits hits, std::uint64_t revision);
  // The same with the key's hash (HashOf) given, for a caller that stores what it did not
  // find without hashing the key twice.
  SharedHits Find(const LookupKey& key, std::uint64_t hash, std::uint64_t revision);
  void Store(const LookupKey& key, std::uint64_t hash, SharedHits hits, std::uint64_t revision);
  static std::uint64_t HashOf(const LookupKey& k);
  // Forgets every answer (another dictionary is about to be read).
  void Clear();
  std::size_t size() const { return size_; }
  // The answers the table has room for now.
  std::size_t capacity() const { return sets_ * kWays; }

 private:
  static constexpr std::size_t kWays = 4;

  // Whether the n bytes (at most kMaxKey) at `x` and at `y` are the same: a key is a word, and
  // a few loads of known size compare it without a call.
  static bool SameBytes(const char* x, const char* y, std::size_t n) {
    auto differ = [x, y](std::size_t at, auto type) {
      decltype(type) u, v;
      std::memcpy(&u, x + at, sizeof u);
      std::memcpy(&v, y + at, sizeof v);
      return u != v;
    };
    if (n >= 8) {
      // Eight bytes at a time, the last eight over bytes already compared.
      for (std::size_t at = 0; at + 8 < n; at += 8)
        if (differ(at, std::uint64_t{})) return false;
      return !differ(n - 8, std::uint64_t{});
    }
    if (n >= 4) return !differ(0, std::uint32_t{}) && !differ(n - 4, std::uint32_t{});
    if (n >= 2) return !differ(0, std::uint16_t{}) && !differ(n - 2, std::uint16_t{});
    return n == 0 || x[0] == y[0];
  }

  // One answer and its whole key, in one cache line. A slot is left as the allocation gave it
  // until an answer is kept in it (its mark tells): the table's memory is touched only where
  // answers are, not all at once when it is made.
  struct alignas(64) Slot {
    alignas(SharedHits) unsigned char room[sizeof(SharedHits)];  // the answer, once kept
    std::int32_t a;
    std::int32_t b;
    char mode;
    std::uint8_t shape;  // the key's length, with kFiltered for the "Sc" filter
    char key[kMaxKey];
    SharedHits& hits() { return *std::launder(reinterpret_cast<SharedHits*>(room)); }
    static constexpr std::uint8_t kFiltered = 0x80;
    static std::uint8_t ShapeOf(const LookupKey& k) {
      return static_cast<std::uint8_t>(k.key.size() | (k.scFilter ? kFiltered : 0));
    }
    bool Holds(const LookupKey& k) const {
      return mode == k.mode && a == k.a && b == k.b && shape == ShapeOf(k) &&
             SameBytes(key, k.key.data(), k.key.size());
    }
    // The key kept, and keeping one (its bytes must not overlap the slot's).
    LookupKey Key() const {
      return {mode, (shape & kFiltered) != 0, a, b, std::string_view(key, shape & ~kFiltered)};
    }
    void SetKey(const LookupKey& k) {
      a = k.a;
      b = k.b;
      mode = k.mode;
      shape = ShapeOf(k);
      std::memcpy(key, k.key.data(), k.key.size());
    }
  };
  static_assert(sizeof(Slot) == 64);
  static_assert(std::is_trivially_default_constructible_v<Slot>);
  static_assert(kMaxKey < Slot::kFiltered);

  // What a probe reads first of a set. Left as the allocation gave it beyond the sets in use
  // (see Slot): SetMarks{} is an empty set.
  struct alignas(8) SetMarks {
    std::uint8_t tag[kWays];  // a byte of each slot's hash, never 0; 0: empty
    std::uint8_t used;        // a bit for each slot used since the set's last turn
  };
  static_assert(std::is_trivially_default_constructible_v<SetMarks>);

  std::size_t SetOf(std::uint64_t hash) const { return (hash >> 32) & (sets_ - 1); }
  static std::uint8_t TagOf(std::uint64_t hash) {
    const auto tag = static_cast<std::uint8_t>(hash >> 56);
    return tag != 0 ? tag : 1;
  }
  // The way of `set` that holds `key`, or kWays.
  std::size_t WayOf(std::size_t set, std::uint8_t tag, const LookupKey& key) const;
  // Marks a way used; when every way is, only it stays marked (the others' turn begins).
  void Use(SetMarks& marks, std::size_t way) {
    const auto bit = static_cast<std::uint8_t>(1u << way);
    marks.used = static_cast<std::uint8_t>(marks.used | bit);
    if (marks.used == (1u << kWays) - 1) marks.used = bit;
  }

  // Twice the sets, each answer of a set moved to the new one where its hash picks that.
  void Grow();

  std::unique_ptr<SetMarks[]> marks_;  // room for the bound, made with the slots
  std::unique_ptr<Slot[]> slots_;  // room for the bound, made at the first answer kept
  std::size_t sets_ = 0;           // in use: a power of two once the slots are made
  std::size_t size_ = 0;
  std::uint64_t revision_ = 0;
};

namespace k2j {
// Whether the look-up caches of every dictionary manager keep and give answers: on, unless
// turned off to compare the translations made without them.
void SetLookupCaching(bool on);
bool LookupCaching();
}  // namespace k2j
