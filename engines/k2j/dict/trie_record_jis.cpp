// The Korean-to-Japanese dictionary: the trie over its record file.
#include "engines/k2j/dict/trie_record_jis.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <mutex>

#include "engines/common/dict_message.h"
#include "engines/common/double_array_cells.h"
#include "engines/common/trie_code.h"
#include "platform/files.h"

namespace {

// The two-byte specialist code F has no terminator.
constexpr tav::RecordTextField kTextFields[] = {
    {offsetof(CRecInfo, S), sizeof(CRecInfo::S)}, {offsetof(CRecInfo, D), sizeof(CRecInfo::D)},
    {offsetof(CRecInfo, P), sizeof(CRecInfo::P)}, {offsetof(CRecInfo, G), sizeof(CRecInfo::G)},
    {offsetof(CRecInfo, M), sizeof(CRecInfo::M)},
};
// The enumerating search of StoredKeyLengths, told from others by its filter.
constexpr std::int32_t kKeyLengthsFilter = 0x4C454E;
// Collects the lengths of stored keys as a bit set: bit n stands for a key of n bytes.
struct KeyLengths : tav::CTrieParameters {
  std::uint64_t lengths = 0;
};

constexpr tav::RecordTrieLayout kLayout{sizeof(CRecInfo), sizeof(CProRecInfo), ".kj",
                                        tav::kPlacementCodeMax, offsetof(CRecInfo, next),
                                        kTextFields, std::size(kTextFields)};

}  // namespace

trie_record_jis::trie_record_jis()
    : tav::RecordTrie(kLayout), user_list_(std::make_unique<CUserWordList>()) {}

trie_record_jis::trie_record_jis(const std::string& daPath)
    : tav::RecordTrie(kLayout, OpenedLater{}) {
  OpenDictionary(daPath);
  // The path depends on data_folder(), so the list is created after the dictionary has been
  // opened.
  user_list_ = std::make_unique<CUserWordList>(data_folder() + "userdict.kj");
}

trie_record_jis::~trie_record_jis() = default;

// ---------------------------------------------------------------------------------------------
// Records

std::unique_ptr<CRecInfo> trie_record_jis::GetRecInfo(std::int32_t r) {
  auto rec = std::make_unique<CRecInfo>();
  if (!ReadRecInfo(r, rec.get())) return nullptr;
  return rec;
}

bool trie_record_jis::ReadRecInfo(std::int32_t r, CRecInfo* rec) {
  std::memset(rec, 0, sizeof(CRecInfo));
  // With a specialist code set, the shorter record is widened into a CRecInfo. P becomes "KA10"
  // whatever is stored, and G and T stay empty from the memset.
  if (!specialist_code().empty()) {
    auto pro = GetProRecInfo(r);
    if (!pro) return false;
    rec->flag = pro->flag;
    k2j::PutField(rec->S, k2j::GetField(pro->S));
    k2j::PutField(rec->D, k2j::GetField(pro->D));
    k2j::PutField(rec->P, "KA10");
    k2j::PutField(rec->M, k2j::GetField(pro->M));
    k2j::PutCode(rec->F, k2j::GetField(pro->F));
    rec->next = pro->next;
    return true;
  }
  if (!ReadRecord(rec, kRecSize, r)) return false;
  k2j::UncomplementField(rec->S, sizeof(rec->S));
  // Ends the key even when the stored bytes hold no terminator.
  rec->S[sizeof(rec->S) - 1] = '\0';
  return true;
}

int trie_record_jis::PutRecInfo(CRecInfo* rec, std::int32_t r) {
  if (!rec) return 0;
  // Complements the caller's own record, so its key is unreadable afterwards. Writing the same
  // object a second time would turn the key back to plain text in the file.
  k2j::ComplementField(rec->S, sizeof(rec->S));
  rec->time = static_cast<std::int32_t>(std::time(nullptr));
  return WriteRecord(rec, kRecSize, r) ? 1 : 0;
}

std::unique_ptr<CProRecInfo> trie_record_jis::GetProRecInfo(std::int32_t r) {
  auto rec = std::make_unique<CProRecInfo>();
  std::memset(rec.get(), 0, sizeof(CProRecInfo));
  if (!ReadRecord(rec.get(), kProRecSize, r)) return nullptr;
  k2j::UncomplementField(rec->S, sizeof(rec->S));
  k2j::UncomplementField(rec->D, sizeof(rec->D));
  rec->S[sizeof(rec->S) - 1] = '\0';
  rec->D[sizeof(rec->D) - 1] = '\0';
  // A two-letter prior_list_ replaces the stored code in the returned copy.
  if (prior_list_.size() == 2) k2j::PutCode(rec->F, prior_list_);
  return rec;
}

int trie_record_jis::PutProRecInfo(CProRecInfo* rec, std::int32_t r) {
  if (!rec) return 0;
  // Both texts are complemented in the caller's record, which must be read again before further
  // use.
  k2j::ComplementField(rec->S, sizeof(rec->S));
  k2j::ComplementField(rec->D, sizeof(rec->D));
  rec->time = static_cast<std::int32_t>(std::time(nullptr));
  return WriteRecord(rec, kProRecSize, r) ? 1 : 0;
}

std::int32_t trie_record_jis::NextIndex(std::int32_t r) {
  auto rec = GetRecInfo(r);
  // An unreadable record counts as the end of the chain.
  return rec ? rec->next : 0;
}

std::int32_t trie_record_jis::NextProIndex(std::int32_t r) {
  auto rec = GetProRecInfo(r);
  // A link outside 0 to rec_count() ends the chain, so walkers are not led to a record that does
  // not exist.
  if (!rec || rec->next < 0 || rec->next > rec_count()) return 0;
  return rec->next;
}

std::int32_t trie_record_jis::FindFirstRecord(std::string& key, char mode) {
  std::size_t matched = key.size();
  const std::int32_t r = FindFirstRecord(std::string_view(key), mode, &matched);
  // In modes 'P' and 'Q' a hit may be shorter than the key, which is then cut to the matched part;
  // without a hit it stays whole.
  if (r != 0) key.resize(matched);
  return r;
}

std::int32_t trie_record_jis::FindFirstRecord(std::string_view key, char mode,
                                              std::size_t* matched) {
  // The key with its end mark, on the stack for every key a record can hold.
  char buffer[64];
  std::string heap;
  std::string_view k;
  // A key of 63 bytes and its end mark fill the buffer exactly; longer ones go to the heap.
  if (key.size() < sizeof buffer) {
    std::memcpy(buffer, key.data(), key.size());
    buffer[key.size()] = '\x7F';
    k = std::string_view(buffer, key.size() + 1);
  } else {
    heap.reserve(key.size() + 1);
    heap.append(key).push_back('\x7F');
    k = heap;
  }
  std::int32_t r;
  *matched = key.size();
  if (mode == 'P' || mode == 'Q') {
    // The longest stored prefix is a prefix of the key: only its length is taken.
    r = zuvP_DA_SEAR(k, tav::kTrieFind, prefix_);
    // The searched text is one byte longer than the key because of the end mark, so the length is
    // capped at the key's own.
    if (r != 0) *matched = std::min(prefix_.size(), key.size());
  } else {
    r = P_DA_SEAR(k, tav::kTrieFind);
  }
  // Remembered for DeleteFirstRec, which unlinks this record.
  last_found_ = r;
  return r;
}

// Follows the key through the trie and returns how many leading bytes, the end mark included,
// settle a prefix search. Texts that agree in these bytes get the same answer. 0 means that no
// such number could be determined.
std::size_t trie_record_jis::PrefixDecidingBytes(std::string_view key) {
  const tav::DoubleArray& P = arrays_.P;
  std::int32_t s = tav::trie::kRoot;
  for (std::size_t i = 0; i <= key.size(); ++i) {
    // A negative base ends the branching part and holds the record number, negated; the rest of
    // the stored key is in the tail.
    if (P.base[s] < 0) {
      // A stored tail: its comparison reads no further than the tail is long.
      const std::int32_t r = -P.base[s];
      if (static_cast<std::size_t>(r) >= arrays_.rec_la.size() ||
          !ReadTail(arrays_.rec_la[static_cast<std::size_t>(r)], &tail_) || tail_.empty())
        return 0;
      // With i = 1 and a tail of 3 bytes the result is 4, but a key of 2 bytes caps it at 3, its
      // own bytes and the end mark.
      return std::min(i + tail_.size(), key.size() + 1);
    }
    const unsigned char c =
        i < key.size() ? static_cast<unsigned char>(key[i]) : tav::kKeyEnd;
    const std::int32_t t = Child(P, s, c);
    // The byte at i was read to learn that the path ends here, so it counts too.
    if (t == 0 || c == tav::kKeyEnd) return i + 1;
    s = t;
  }
  return 0;
}

std::uint64_t trie_record_jis::StoredKeyLengths(std::string_view text) {
  KeyLengths params;
  params.filter = kKeyLengthsFilter;
  // 63 bytes is the longest length that has a bit in the 64-bit set.
  params.text = text.substr(0, std::min<std::size_t>(text.size(), 63));
  EnumeratePrefixes(&params);
  return params.lengths;
}

void trie_record_jis::SaveMatchRec(std::int32_t, tav::CTrieParameters* params) {
  // The filter value is what shows that params is a KeyLengths; the cast below would be invalid
  // for another parameter object.
  if (params->filter != kKeyLengthsFilter) return;
  const std::int32_t n = params->matched_length;
  // A match of 3 bytes sets bit 3, which adds 8 to the set.
  if (n >= 0 && n < 64) static_cast<KeyLengths*>(params)->lengths |= std::uint64_t{1} << n;
}

CRecList trie_record_jis::SearchRecord(std::string& key, char mode) {
  std::string found = key;
  const std::int32_t r = FindFirstRecord(found, mode);
  if (r == 0) return nullptr;
  CRecInfo rec;
  if (!ReadRecInfo(r, &rec)) return nullptr;
  // The caller's key changes only once the record has been read, so a failed search leaves it
  // alone.
  key = std::move(found);
  auto hit = std::make_unique<CRecData>(key, rec);
  hit->recNum = r;
  return hit;
}

CRecList trie_record_jis::RetrieveRecords(const std::string& key) {
  std::string k = key;
  CRecList head = SearchRecord(k, 0);
  if (!head) return nullptr;
  CRecData* last = head.get();
  // A sound chain visits each record once; a link back to a record seen ends the walk.
  ChainWalk walk(*this);
  walk.Visit(head->recNum);
  while (last->nextNum != 0) {
    if (!walk.Visit(last->nextNum)) {
      // Clears the link in the loaded list only, so that its last node does not name a record the
      // list lacks; the file is not changed.
      last->nextNum = 0;
      break;
    }
    auto rec = GetRecInfo(last->nextNum);
    if (!rec) {
      last->nextNum = 0;
      break;
    }
    auto node = std::make_unique<CRecData>(key, *rec);
    node->recNum = last->nextNum;
    // The list owns the new node from here on, so last is taken from the link and not from the
    // emptied pointer.
    last->next = std::move(node);
    last = last->next.get();
  }
  return head;
}

// ---------------------------------------------------------------------------------------------
// User dictionary

int trie_record_jis::InsertUserDict(int, const CUserRecord* rec) { return user_list_->Put(rec); }

int trie_record_jis::DeleteUserDict(int, const char* source) {
  // A null source is answered with 0 before the list is asked.
  return source ? user_list_->MarkDeleted(source) : 0;
}
