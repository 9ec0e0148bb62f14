// The look-up cache of the dictionary manager.
#include "engines/k2j/dict/lookup_cache.h"

#include <cstring>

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

std::size_t LookupCache::Hash::operator()(const LookupKey& k) const {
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
  return static_cast<std::size_t>(h ^ (h >> 29));
}

SharedHits LookupCache::Find(const LookupKey& key, std::uint64_t revision) {
  if (revision != revision_) {
    answers_.clear();
    revision_ = revision;
    return nullptr;
  }
  auto it = answers_.find(key);
  return it == answers_.end() ? nullptr : it->second;
}

void LookupCache::Store(const LookupKey& key, SharedHits hits, std::uint64_t revision) {
  if (revision != revision_ || answers_.size() >= kCapacity) {
    answers_.clear();
    revision_ = revision;
  }
  answers_.emplace(StoredKey{key.mode, key.scFilter, key.a, key.b, std::string(key.key)},
                   std::move(hits));
}
