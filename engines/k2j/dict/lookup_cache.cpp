// The look-up cache of the dictionary manager.
#include "engines/k2j/dict/lookup_cache.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace k2j {
namespace {
std::atomic<bool> g_caching{true};
}  // namespace
void SetLookupCaching(bool on) { g_caching = on; }
bool LookupCaching() { return g_caching.load(std::memory_order_relaxed); }
}  // namespace k2j

CRecList CopyChain(const CRecData* first) {
  CRecList head;
  CRecList* tail = &head;
  for (const CRecData* h = first; h != nullptr; h = h->next.get()) {
    auto copy = std::make_unique<CRecData>();
    copy->S = h->S;
    copy->D = h->D;
    copy->P = h->P;
    copy->M = h->M;
    copy->G = h->G;
    copy->F = h->F;
    copy->X1 = h->X1;
    copy->X2 = h->X2;
    copy->T = h->T;
    copy->recNum = h->recNum;
    copy->nextNum = h->nextNum;
    *tail = std::move(copy);
    tail = &(*tail)->next;
  }
  return head;
}

LookupCache::LookupCache() = default;
LookupCache::~LookupCache() { Clear(); }

namespace {
// The bytes of `at` (fewer than eight, n of them) as one number, read without a counted copy.
std::uint64_t LoadShort(const char* at, std::size_t n) {
  auto load = [at](std::size_t from, auto type) {
    decltype(type) v;
    std::memcpy(&v, at + from, sizeof v);
    return static_cast<std::uint64_t>(v);
  };
  if (n >= 4) return load(0, std::uint32_t{}) | load(n - 4, std::uint32_t{}) << 32;
  if (n >= 2) return load(0, std::uint16_t{}) | load(n - 2, std::uint16_t{}) << 16;
  return n != 0 ? static_cast<unsigned char>(at[0]) : 0;
}
}  // namespace

std::uint64_t LookupCache::HashOf(const LookupKey& k) {
  // Eight bytes of the key at a time, multiplied in; then the small fields. The last eight
  // bytes are read over bytes already taken (the length is in the hash), and a key shorter than
  // eight is read in two overlapping halves: no counted copy for any key.
  const char* const data = k.key.data();
  const std::size_t size = k.key.size();
  std::uint64_t h = 0xcbf29ce484222325ULL ^ size;
  auto mix = [&h](std::uint64_t word) {
    h = (h ^ word) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 32;
  };
  if (size >= 8) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, data + i, 8);
      mix(word);
    }
    if (i < size) {
      std::uint64_t last;
      std::memcpy(&last, data + size - 8, 8);
      mix(last);
    }
  } else {
    mix(LoadShort(data, size));
  }
  const auto fields = static_cast<std::uint64_t>(static_cast<unsigned char>(k.mode)) |
                      (std::uint64_t{k.scFilter} << 8) |
                      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.a) & 0xFFFF) << 16) |
                      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.b) & 0xFFFF) << 32);
  h ^= fields * 0x9E3779B97F4A7C15ULL;
  h ^= h >> 29;
  return h;
}

void LookupCache::Clear() {
  if (slots_ == nullptr || size_ == 0) return;
  for (std::size_t set = 0; set < sets_; ++set) {
    SetMarks& marks = marks_[set];
    for (std::size_t way = 0; way < kWays; ++way)
      if (marks.tag[way] != 0) slots_[set * kWays + way].hits().~SharedHits();
    marks = SetMarks{};
  }
  size_ = 0;
}

std::size_t LookupCache::WayOf(std::size_t set, std::uint8_t tag, const LookupKey& key) const {
  // The ways whose tag byte matches, all four compared at once: most probes find none, or the
  // one that holds the key.
  std::uint32_t tags;
  std::memcpy(&tags, marks_[set].tag, sizeof tags);
  static_assert(kWays == sizeof tags);
  const std::uint32_t diff = tags ^ (0x01010101u * tag);
  // A byte of `diff` is 0 exactly where the tag matches (an empty way's 0 never does): the high
  // bit of each such byte, without a carry from one byte to the next.
  std::uint32_t match = ~(((diff & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | diff | 0x7F7F7F7Fu);
  while (match != 0) {
    const std::size_t way = static_cast<std::size_t>(__builtin_ctz(match)) / 8;
    if (slots_[set * kWays + way].Holds(key)) return way;
    match &= match - 1;
  }
  return kWays;
}

SharedHits LookupCache::Find(const LookupKey& key, std::uint64_t revision) {
  if (slots_ == nullptr || key.key.size() > kMaxKey || !k2j::LookupCaching()) return nullptr;
  return Find(key, HashOf(key), revision);
}

SharedHits LookupCache::Find(const LookupKey& key, std::uint64_t h, std::uint64_t revision) {
  if (slots_ == nullptr || key.key.size() > kMaxKey || !k2j::LookupCaching()) return nullptr;
  if (revision != revision_) {
    Clear();
    revision_ = revision;
    return nullptr;
  }
  const std::size_t set = SetOf(h);
  const std::size_t way = WayOf(set, TagOf(h), key);
  if (way == kWays) return nullptr;
  Use(marks_[set], way);
  return slots_[set * kWays + way].hits();
}

void LookupCache::Store(const LookupKey& key, SharedHits hits, std::uint64_t revision) {
  if (key.key.size() > kMaxKey || !k2j::LookupCaching()) return;
  Store(key, HashOf(key), std::move(hits), revision);
}

void LookupCache::Store(const LookupKey& key, std::uint64_t h, SharedHits hits,
                        std::uint64_t revision) {
  if (key.key.size() > kMaxKey || !k2j::LookupCaching()) return;
  if (slots_ == nullptr) {
    // Both left unwritten (see Slot), but for the marks of the sets in use.
    slots_.reset(new Slot[kCapacity]);
    marks_.reset(new SetMarks[kCapacity / kWays]);
    sets_ = kFirstCapacity / kWays;
    std::fill_n(marks_.get(), sets_, SetMarks{});
  }
  if (revision != revision_) {
    Clear();
    revision_ = revision;
  }
  std::size_t set = SetOf(h);
  const std::uint8_t tag = TagOf(h);
  // The slot that holds the key, else an empty one, else the first not used lately.
  std::size_t way = WayOf(set, tag, key);
  auto emptyWay = [this, &way](std::size_t at) {
    for (std::size_t w = 0; way == kWays && w < kWays; ++w)
      if (marks_[at].tag[w] == 0) way = w;
  };
  emptyWay(set);
  if (way == kWays && capacity() < kCapacity && 2 * size_ >= capacity()) {
    Grow();
    set = SetOf(h);
    emptyWay(set);
  }
  SetMarks& marks = marks_[set];
  for (std::size_t w = 0; way == kWays && w < kWays; ++w)
    if ((marks.used & (1u << w)) == 0) way = w;
  Slot& slot = slots_[set * kWays + way];
  if (marks.tag[way] == 0) {
    new (slot.room) SharedHits(std::move(hits));
    ++size_;
  } else {
    slot.hits() = std::move(hits);
  }
  marks.tag[way] = tag;
  slot.SetKey(key);
  Use(marks, way);
}

void LookupCache::Grow() {
  const std::size_t oldSets = sets_;
  sets_ = oldSets * 2;
  std::fill_n(marks_.get() + oldSets, oldSets, SetMarks{});
  // With one more bit of the hash, an answer of set s stays there or goes to s + oldSets, in
  // the same way: the new set is empty where it comes.
  for (std::size_t set = 0; set < oldSets; ++set) {
    SetMarks& from = marks_[set];
    for (std::size_t way = 0; way < kWays; ++way) {
      if (from.tag[way] == 0) continue;
      Slot& old = slots_[set * kWays + way];
      const LookupKey key = old.Key();
      const std::size_t to = SetOf(HashOf(key));
      if (to == set) continue;
      Slot& slot = slots_[to * kWays + way];
      new (slot.room) SharedHits(std::move(old.hits()));
      old.hits().~SharedHits();
      slot.SetKey(key);
      SetMarks& into = marks_[to];
      into.tag[way] = from.tag[way];
      from.tag[way] = 0;
      const auto bit = static_cast<std::uint8_t>(1u << way);
      if ((from.used & bit) != 0) {
        into.used = static_cast<std::uint8_t>(into.used | bit);
        from.used = static_cast<std::uint8_t>(from.used & ~bit);
      }
    }
  }
}
