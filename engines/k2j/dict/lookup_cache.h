// Answers of the dictionary's look-ups by class letter, kept for the next look-up of the same
// key: a text repeats its words, and the analysis asks for the same key in several of its
// steps. An answer holds while the dictionary's revision stays the one it was read at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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
  // Beyond this many answers the cache starts afresh (a bound on its memory).
  static constexpr std::size_t kCapacity = 1 << 15;

  // The answer kept for the look-up at `revision`, or null.
  SharedHits Find(const LookupKey& key, std::uint64_t revision);
  void Store(const LookupKey& key, SharedHits hits, std::uint64_t revision);
  // Forgets every answer (another dictionary is about to be read).
  void Clear() { answers_.clear(); }
  std::size_t size() const { return answers_.size(); }

 private:
  // A stored look-up: the key's text owned.
  struct StoredKey {
    char mode;
    bool scFilter;
    int a;
    int b;
    std::string key;
    LookupKey View() const { return {mode, scFilter, a, b, key}; }
  };
  // Hash and equality over both forms, so that a probe copies nothing.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const LookupKey& k) const;
    std::size_t operator()(const StoredKey& k) const { return (*this)(k.View()); }
  };
  struct Equal {
    using is_transparent = void;
    static bool Same(const LookupKey& x, const LookupKey& y) {
      return x.mode == y.mode && x.scFilter == y.scFilter && x.a == y.a && x.b == y.b &&
             x.key == y.key;
    }
    bool operator()(const StoredKey& x, const StoredKey& y) const { return Same(x.View(), y.View()); }
    bool operator()(const LookupKey& x, const StoredKey& y) const { return Same(x, y.View()); }
    bool operator()(const StoredKey& x, const LookupKey& y) const { return Same(x.View(), y); }
  };

  std::unordered_map<StoredKey, SharedHits, Hash, Equal> answers_;
  std::uint64_t revision_ = 0;
};
