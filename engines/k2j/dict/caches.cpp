// The four analysis caches, bucketed by the jamo of their first syllables.
#include "engines/k2j/dict/caches.h"

#include <bit>

#include "engines/k2j/hangul/hangul.h"

namespace k2j {

// Files entries under numbers made from the jamo of their leading syllables and finds them again
// by computing the same numbers from a text. The two stem caches return a whole group, which the
// cache goes on owning. Particles share one sorted list with a parallel key array, and PreFind
// must set the key before Find walks it. Modality entries go by kind and slot code instead, in
// lists ordered by their parts.
int InitialIndex(int c) { return c >= 2 && c <= 20 ? c - 2 : -1; }

// The vowel codes come in four runs with gaps between them, and each run has its own offset to
// close the gaps: 3-7 become 0-4, 10-15 become 5-10, 18-23 become 11-16 and 26-29 become 17-20.
// Codes in the gaps give -1.
int MedialIndex(int v) {
  if (v >= 3 && v <= 7) return v - 3;
  if (v >= 10 && v <= 15) return v - 5;
  if (v >= 18 && v <= 23) return v - 7;
  if (v >= 26 && v <= 29) return v - 9;
  return -1;
}

namespace {
// Initial and medial index of the syllable at pos; false when either is missing.
bool SyllableIndex(std::string_view text, int pos, int* i, int* m) {
  *i = InitialIndex(GetJamoCode(text, pos, 1));
  *m = MedialIndex(GetJamoCode(text, pos, 2));
  return *i >= 0 && *m >= 0;
}
}  // namespace

}  // namespace k2j

// ---- CUgan2Cache ----

CUgan2Cache::CUgan2Cache() : row_of_(kBuckets / Row::kPairs, 0) {}

// Needs two double-byte characters, hence at least four bytes. The first counts as a whole
// syllable, the second only by its initial and medial. The largest result is (24 * 94 + 93) * 399
// + 18 * 21 + 20 = 937649, which is kBuckets - 1.
int CUgan2Cache::Bucket(std::string_view text) {
  if (text.size() <= 3) return -1;
  const auto b0 = static_cast<unsigned char>(text[0]);
  const auto b1 = static_cast<unsigned char>(text[1]);
  if (b0 < 0xB0 || b0 > 0xC8 || b1 < 0xA1 || b1 > 0xFE) return -1;
  int i, m;
  if (!k2j::SyllableIndex(text, 2, &i, &m)) return -1;
  return ((b0 - 0xB0) * 94 + (b1 - 0xA1)) * 399 + i * 21 + m;
}

namespace {

// Where the group of `pair` stands among the groups of its row: the groups of the pairs below.
std::size_t GroupIndex(const CUgan2Cache::Row& row, int pair) {
  const auto word = static_cast<std::size_t>(pair / 64);
  // Masks the bits below the pair in its own word; before[] covers the earlier words. For pair 70
  // this is word 1, bit 6: before[1] plus the set bits among the lowest six.
  const std::uint64_t lower = (std::uint64_t{1} << (pair % 64)) - 1;
  return row.before[word] + static_cast<std::size_t>(std::popcount(row.present[word] & lower));
}

bool HasGroup(const CUgan2Cache::Row& row, int pair) {
  return (row.present[static_cast<std::size_t>(pair / 64)] >> (pair % 64)) & 1;
}

}  // namespace

int CUgan2Cache::Add(const CCWord& entry) {
  const int b = Bucket(entry.GetS());
  if (b < 0) return 0;
  std::uint32_t& r = row_of_[static_cast<std::size_t>(b / Row::kPairs)];
  if (r == 0) {
    rows_.emplace_back();
    // Stored one above the index, because 0 means that the syllable has no row yet. Rows are named
    // by number since rows_ may move them when it grows.
    r = static_cast<std::uint32_t>(rows_.size());
  }
  Row& row = rows_[r - 1];
  const int pair = b % Row::kPairs;
  const std::size_t at = GroupIndex(row, pair);
  if (!HasGroup(row, pair)) {
    // The group goes in at its rank among the present pairs, so groups stay in pair order and
    // GroupIndex keeps matching them. The bit and the counts below must change together with this
    // insertion.
    row.groups.insert(row.groups.begin() + static_cast<std::ptrdiff_t>(at),
                      std::make_unique<CCacheItem>());
    row.present[static_cast<std::size_t>(pair / 64)] |= std::uint64_t{1} << (pair % 64);
    // Only the words after this one count the new group; within its own word the popcount finds
    // it.
    for (auto w = static_cast<std::size_t>(pair / 64) + 1; w < row.before.size(); ++w) ++row.before[w];
  }
  row.groups[at]->Add(entry);
  return 1;
}

// Bucket and the four-part Find in one, with no bucket number to take apart again: the stem
// groups of a word are looked up several times per word.
CCacheItem* CUgan2Cache::Find(std::string_view text) {
  if (text.size() <= 3) return nullptr;
  const auto b0 = static_cast<unsigned char>(text[0]);
  const auto b1 = static_cast<unsigned char>(text[1]);
  if (b0 < 0xB0 || b0 > 0xC8 || b1 < 0xA1 || b1 > 0xFE) return nullptr;
  int i, m;
  if (!k2j::SyllableIndex(text, 2, &i, &m)) return nullptr;
  const std::uint32_t r = row_of_[static_cast<std::size_t>((b0 - 0xB0) * 94 + (b1 - 0xA1))];
  if (r == 0) return nullptr;
  const Row& groups = rows_[r - 1];
  const int pair = i * 21 + m;
  if (!HasGroup(groups, pair)) return nullptr;
  // The pointer stays good when later additions shift the groups or move the rows, as each list is
  // held by its own unique_ptr.
  return groups.groups[GroupIndex(groups, pair)].get();
}

CCacheItem* CUgan2Cache::Find(int row, int column, int initial, int medial) {
  if (row < 0 || row >= 25 || column < 0 || column >= 94 || initial < 0 || initial >= 19 ||
      medial < 0 || medial >= 21) {
    return nullptr;
  }
  const std::uint32_t r = row_of_[static_cast<std::size_t>(row * 94 + column)];
  if (r == 0) return nullptr;
  const Row& groups = rows_[r - 1];
  const int pair = initial * 21 + medial;
  if (!HasGroup(groups, pair)) return nullptr;
  return groups.groups[GroupIndex(groups, pair)].get();
}

// ---- CUgan1Cache ----

CUgan1Cache::CUgan1Cache() : buckets_(kBuckets) {}

int CUgan1Cache::Bucket(std::string_view text) {
  // Two bytes make one syllable. Anything after it is ignored, so a longer text finds the stems
  // that share its first initial and medial.
  if (text.size() <= 1) return -1;
  int i, m;
  if (!k2j::SyllableIndex(text, 0, &i, &m)) return -1;
  return i * 21 + m;
}

int CUgan1Cache::Add(const CCWord& entry) {
  const int b = Bucket(entry.GetS());
  if (b < 0) return 0;
  if (!buckets_[b]) buckets_[b] = std::make_unique<CCacheItem>();
  buckets_[b]->Add(entry);
  return 1;
}

CCacheItem* CUgan1Cache::Find(std::string_view text) {
  const int b = Bucket(text);
  return b < 0 ? nullptr : buckets_[b].get();
}

CCacheItem* CUgan1Cache::Find(int initial, int medial) {
  if (initial < 0 || initial >= 19 || medial < 0 || medial >= 21) return nullptr;
  return buckets_[initial * 21 + medial].get();
}

// ---- CPreJosaCache ----

int CPreJosaCache::Key(std::string_view text) {
  if (text.size() <= 1) return -1;
  int i, m;
  if (!k2j::SyllableIndex(text, 0, &i, &m)) return -1;
  // The medial index is at most 20, so keys of different pairs never collide and they sort by
  // initial first: initial 11 with medial 5 gives 1105.
  return i * 100 + m;
}

int CPreJosaCache::Add(const CCWord& entry) {
  // keys_ has a fixed size, so a full cache refuses the entry before the list is touched.
  if (count_ >= kCapacity) return 0;
  const int key = Key(entry.GetS());
  if (key < 0) return 0;
  // The entry list is in descending surface order, which is descending key order: the key
  // goes where the entry went, so that key i always belongs to entry i.
  const int at = entries_.Add(entry);
  for (int j = count_; j > at; --j) keys_[j] = keys_[j - 1];
  keys_[at] = key;
  ++count_;
  return 1;
}

// A text without a key returns 0 and leaves the key of the last successful call in force.
int CPreJosaCache::PreFind(std::string_view text) {
  const int key = Key(text);
  if (key < 0) return 0;
  current_ = key;
  return 1;
}

int CPreJosaCache::Find(int& pos, TWord& word) {
  // Putcnt can set count_ apart from the list, so the smaller of the two bounds the walk.
  const int n = std::min(count_, entries_.GetSize());
  for (int i = pos < 0 ? 0 : pos; i < n; ++i) {
    // Keys descend, so the first smaller one ends the search.
    if (keys_[i] < current_) return 0;
    if (keys_[i] == current_) {
      word = entries_.At(i);
      // Moves past the hit, so calling again with the same pos yields the next entry of this key.
      // When nothing is found, pos keeps its value.
      pos = i + 1;
      return 1;
    }
  }
  return 0;
}

// ---- CYangSangCache ----

int CYangSangCache::Slot(std::string_view code) {
  if (code.empty()) return -1;
  const char c = code[0];
  if (c >= '0' && c <= '9') return c - '0';
  if (c == 'A') return 10;
  if (c == 'B') return 11;
  return -1;
}

int CYangSangCache::Add(int kind, const CCYang& entry) {
  const int slot = Slot(entry.code);
  if (kind < 0 || kind > 2 || slot < 0) return 0;
  auto& list = lists_[kind][slot];
  if (!list) list = std::make_unique<CCacheYItem>();
  CCYang copy = entry;
  // The stored ID becomes the kind, whatever ID the entry came with; the caller's entry is not
  // changed.
  copy.SetKind(kind);
  // First part ascending, second and third descending, an empty part after every other.
  auto before = [](const std::string& mine, const std::string& theirs, bool ascending) {
    if (theirs.empty() && !mine.empty()) return 1;
    if (!theirs.empty() && !mine.empty() && (ascending ? mine < theirs : mine > theirs)) return 1;
    return mine == theirs ? 0 : -1;  // 0: equal, go on comparing; -1: next entry
  };
  // The new entry goes before the first one it precedes, or else at the end. Entries equal in all
  // three parts therefore keep their order of arrival.
  int at = list->GetSize();
  for (int i = 0; i < list->GetSize(); ++i) {
    const CCYang& e = list->At(i);
    int r = before(copy.part1, e.part1, true);
    if (r == 0) r = before(copy.part2, e.part2, false);
    if (r == 0) r = before(copy.part3, e.part3, false);
    if (r == 1) {
      at = i;
      break;
    }
  }
  list->InsertAt(at, copy);
  return 1;
}

CCacheYItem* CYangSangCache::Find(int kind, int value) {
  // Lets callers pass a code character minus '0': 'A' gives 17 and 'B' 18, which become slots 10
  // and 11. Slots 0-11 also work directly, while 12-16 are refused below.
  if (value > 16) value -= 7;
  if (kind < 0 || kind > 2 || value < 0 || value > 11) return nullptr;
  return lists_[kind][value].get();
}
