// A table of values by byte-string key that keeps what is used and lets the rest go: its
// entries belong to two generations, the current one and the one before it. When the current
// generation is full it becomes the older one, and the entries of the older one that were not
// used since are dropped; an entry of the older one that is found again moves to the current
// one. The table so holds at most two generations' worth of entries.
//
// It is one flat table, so that a look-up reads a few known places of memory: a power-of-two
// array of slots (the key's hash checked there first), the entries in one vector, and their keys
// back to back in one string. A look-up probes once, whatever the generation of its entry.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace k2j {

// A hash of the bytes of `key`, sixteen at a time. A memo key is a word and some forty bytes of
// its surroundings, and a word asks for up to three keys: the bytes go through two lanes that
// do not wait on each other, each turned by a multiply and a rotation, and are mixed at the end.
inline std::uint64_t MemoKeyHash(std::string_view key) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
  constexpr std::uint64_t kMul2 = 0xC2B2AE3D27D4EB4FULL;
  auto load = [](const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
  };
  std::uint64_t a = 0xcbf29ce484222325ULL ^ key.size();
  std::uint64_t b = kMul2;
  const char* at = key.data();
  std::size_t left = key.size();
  for (; left >= 16; at += 16, left -= 16) {
    a = std::rotl((a ^ load(at)) * kMul, 31);
    b = std::rotl((b ^ load(at + 8)) * kMul2, 29);
  }
  if (left > 8) {
    // The last eight bytes, over bytes already taken: a load of a known size rather than a
    // copy of a counted one.
    a = std::rotl((a ^ load(at)) * kMul, 31);
    b = std::rotl((b ^ load(key.data() + key.size() - 8)) * kMul2, 29);
  } else if (left > 0) {
    std::uint64_t last = 0;
    if (key.size() >= 8)
      last = load(key.data() + key.size() - 8);
    else
      std::memcpy(&last, at, left);
    a = std::rotl((a ^ last) * kMul, 31);
  }
  std::uint64_t h = (a ^ std::rotl(b, 32)) * kMul;
  h ^= h >> 32;
  h *= kMul2;
  return h ^ (h >> 29);
}

template <typename Value, std::uint64_t (*Hash)(std::string_view) = &MemoKeyHash>
class GenerationTable {
 public:
  // `generation`: the entries of one generation, at least one.
  explicit GenerationTable(std::size_t generation) : generation_(generation) {}

  // The value kept under `key`, or null. The value stays where it is until the next Find,
  // Store or Clear.
  Value* Find(std::string_view key) {
    if (entries_.empty()) return nullptr;
    const std::uint64_t hash = Hash(key);
    const Slot& slot = *SlotOf(hash, key);
    if (slot.entry == kEmpty) return nullptr;
    std::size_t at = slot.entry;
    if (entries_[at].stamp != stamp_) {
      // Used again: it moves to the current generation.
      if (current_ >= generation_) at = Advance(at);
      entries_[at].stamp = stamp_;
      ++current_;
    }
    return &entries_[at].value;
  }

  // Keeps `value` under `key` in the current generation, in place of a value kept before.
  void Store(std::string_view key, Value value) {
    if (current_ >= generation_) Advance(kNone);
    const std::uint64_t hash = Hash(key);
    if (!slots_.empty()) {
      const Slot& slot = *SlotOf(hash, key);
      if (slot.entry != kEmpty) {
        Entry& e = entries_[slot.entry];
        e.value = std::move(value);
        if (e.stamp != stamp_) {
          e.stamp = stamp_;
          ++current_;
        }
        return;
      }
    }
    // At most half of the slots are taken, so that a probe ends soon at an empty one.
    if ((entries_.size() + 1) * 2 > slots_.size())
      Index(slots_.empty() ? kFirstSlots : slots_.size() * 2);
    // Room for the most entries the table holds, two generations, taken at once: the vector
    // never moves its entries, and only the pages entries are written to are touched.
    if (entries_.capacity() == 0) entries_.reserve(2 * generation_);
    Slot* slot = SlotOf(hash, key);
    const auto keyAt = static_cast<std::uint32_t>(keys_.size());
    keys_.append(key);
    entries_.push_back(Entry{hash, keyAt, static_cast<std::uint32_t>(key.size()), stamp_,
                             std::move(value)});
    *slot = Slot{static_cast<std::uint32_t>(hash >> 32),
                 static_cast<std::uint32_t>(entries_.size() - 1)};
    ++current_;
  }

  void Clear() {
    entries_.clear();
    keys_.clear();
    slots_.clear();
    current_ = 0;
  }

  std::size_t size() const { return entries_.size(); }

 private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;
  static constexpr std::size_t kNone = SIZE_MAX;
  static constexpr std::size_t kFirstSlots = 256;

  struct Entry {
    std::uint64_t hash;
    std::uint32_t keyAt;  // in keys_
    std::uint32_t keyLength;
    std::uint32_t stamp;  // the generation it was last used in
    Value value;
  };
  struct Slot {
    std::uint32_t check = 0;  // the hash's high half
    std::uint32_t entry = kEmpty;
  };

  // The slot that holds `key`, else the empty one where it goes.
  Slot* SlotOf(std::uint64_t hash, std::string_view key) {
    const std::size_t mask = slots_.size() - 1;
    const auto check = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.entry == kEmpty) return &slot;
      if (slot.check != check) continue;
      const Entry& e = entries_[slot.entry];
      if (e.hash == hash && e.keyLength == key.size() &&
          std::memcmp(keys_.data() + e.keyAt, key.data(), key.size()) == 0)
        return &slot;
    }
  }

  // Slots for every entry, `count` of them.
  void Index(std::size_t count) {
    slots_.assign(count, Slot{});
    const std::size_t mask = count - 1;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
      const std::uint64_t hash = entries_[k].hash;
      std::size_t i = hash & mask;
      while (slots_[i].entry != kEmpty) i = (i + 1) & mask;
      slots_[i] = Slot{static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(k)};
    }
  }

  // Starts a new current generation: the older generation's entries go, except the one at
  // `keep` (kNone: none), whose new place is returned.
  std::size_t Advance(std::size_t keep) {
    const std::uint32_t current = stamp_;
    ++stamp_;
    current_ = 0;
    std::size_t kept = kNone;
    std::size_t out = 0;
    std::string keys;
    keys.reserve(keys_.size());
    for (std::size_t k = 0; k < entries_.size(); ++k) {
      Entry& e = entries_[k];
      if (e.stamp != current && k != keep) continue;
      if (k == keep) kept = out;
      const std::uint32_t keyAt = static_cast<std::uint32_t>(keys.size());
      keys.append(keys_, e.keyAt, e.keyLength);
      e.keyAt = keyAt;
      if (out != k) entries_[out] = std::move(e);
      ++out;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(out), entries_.end());
    keys_ = std::move(keys);
    Index(slots_.size());
    return kept;
  }

  std::size_t generation_;
  std::vector<Slot> slots_;  // a power of two of them, at most half taken
  std::vector<Entry> entries_;
  std::string keys_;  // the entries' keys back to back
  std::uint32_t stamp_ = 1;  // the current generation's
  std::size_t current_ = 0;  // entries of the current generation
};

}  // namespace k2j
