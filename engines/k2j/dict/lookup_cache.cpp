// The look-up cache of the dictionary manager.
#include "engines/k2j/dict/lookup_cache.h"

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

std::uint64_t LookupCache::HashOf(const LookupKey& k) {
  // Eight bytes of the key at a time, multiplied in; then the small fields.
  std::uint64_t h = 0xcbf29ce484222325ULL ^ k.key.size();
  std::size_t i = 0;
  for (; i + 8 <= k.key.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, k.key.data() + i, 8);
    h = (h ^ word) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 32;
  }
  if (i < k.key.size()) {
    std::uint64_t last = 0;
    std::memcpy(&last, k.key.data() + i, k.key.size() - i);
    h = (h ^ last) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 32;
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
  for (std::size_t set = 0; set < kSets; ++set) {
    SetMarks& marks = marks_[set];
    for (std::size_t way = 0; way < kWays; ++way)
      if (marks.tag[way] != 0) slots_[set * kWays + way].hits().~SharedHits();
    marks = SetMarks{};
  }
  size_ = 0;
}

std::size_t LookupCache::WayOf(std::size_t set, std::uint8_t tag, const LookupKey& key) const {
  const SetMarks& marks = marks_[set];
  for (std::size_t way = 0; way < kWays; ++way)
    if (marks.tag[way] == tag && slots_[set * kWays + way].Holds(key)) return way;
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
    slots_.reset(new Slot[kCapacity]);  // left unwritten (see Slot)
    marks_ = std::make_unique<SetMarks[]>(kSets);
  }
  if (revision != revision_) {
    Clear();
    revision_ = revision;
  }
  const std::size_t set = SetOf(h);
  const std::uint8_t tag = TagOf(h);
  SetMarks& marks = marks_[set];
  // The slot that holds the key, else an empty one, else the first not used lately.
  std::size_t way = WayOf(set, tag, key);
  for (std::size_t w = 0; way == kWays && w < kWays; ++w)
    if (marks.tag[w] == 0) way = w;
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
  slot.a = key.a;
  slot.b = key.b;
  slot.mode = key.mode;
  slot.shape = Slot::ShapeOf(key);
  std::memcpy(slot.key, key.key.data(), key.key.size());
  Use(marks, way);
}
