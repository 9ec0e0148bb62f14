// The look-up cache of the dictionary manager.
#include "engines/k2j/dict/lookup_cache.h"

#include <atomic>
#include <cstring>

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
LookupCache::~LookupCache() = default;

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
  return h | 1;  // never the empty mark
}

void LookupCache::Clear() {
  if (slots_ != nullptr && size_ != 0)
    for (std::size_t i = 0; i < kCapacity; ++i) slots_[i] = Slot{};
  size_ = 0;
}

SharedHits LookupCache::Find(const LookupKey& key, std::uint64_t revision) {
  if (slots_ == nullptr || key.key.size() > kMaxKey || !k2j::LookupCaching()) return nullptr;
  if (revision != revision_) {
    Clear();
    revision_ = revision;
    return nullptr;
  }
  const std::uint64_t h = HashOf(key);
  Slot* set = SetOf(h);
  for (int i = 0; i < 2; ++i) {
    if (!set[i].Holds(h, key)) continue;
    set[i].recent = true;
    set[1 - i].recent = false;
    return set[i].hits;
  }
  return nullptr;
}

void LookupCache::Store(const LookupKey& key, SharedHits hits, std::uint64_t revision) {
  if (key.key.size() > kMaxKey || !k2j::LookupCaching()) return;
  if (slots_ == nullptr) slots_ = std::make_unique<Slot[]>(kCapacity);
  if (revision != revision_) {
    Clear();
    revision_ = revision;
  }
  const std::uint64_t h = HashOf(key);
  Slot* set = SetOf(h);
  // The slot that holds the key, else an empty one, else the one used less lately.
  int pick = set[0].Holds(h, key) ? 0 : set[1].Holds(h, key) ? 1 : -1;
  if (pick < 0) pick = set[0].hash == 0 ? 0 : set[1].hash == 0 ? 1 : set[0].recent ? 1 : 0;
  Slot& slot = set[pick];
  if (slot.hash == 0) ++size_;
  slot.hash = h;
  slot.hits = std::move(hits);
  slot.a = key.a;
  slot.b = key.b;
  slot.mode = key.mode;
  slot.scFilter = key.scFilter;
  slot.length = static_cast<std::uint8_t>(key.key.size());
  std::memcpy(slot.key, key.key.data(), key.key.size());
  slot.recent = true;
  set[1 - pick].recent = false;
}
