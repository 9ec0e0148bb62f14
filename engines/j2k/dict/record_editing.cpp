// Record maintenance of the Japanese-to-Korean dictionary: insertion (the rebuild's), chain
// surgery, the find-and-rewrite pair of the dictionary editor, and word-for-word substitution.
#include <cstring>

#include "engines/common/fixed_field.h"
#include "engines/common/trie_code.h"
#include "engines/j2k/dict/trie_record_jis.h"

namespace j2k {
namespace {

// Changes records, the chains that join the records of one key, and the trie nodes that lead to
// each chain's first record. New records go to number rec_count() + 1 and are reached through the
// old tail's link or through the key's node. UserDicSearch remembers the record it found and the
// one before it, and UpdateARecord and DeleteUserRecord act on those two numbers, so a successful
// search must come first. DeleteFirstRec likewise relies on the preceding exact search. WordChange
// only reads, through GetWordInfo.
constexpr std::size_t kSurfaceMax = sizeof(CRecInfo::surface) - 1;
constexpr unsigned char kTextStop = 0xFF;

// A surface that the trie can hold and the record field keeps whole.
bool StorableSurface(std::string_view s) {
  // The field has 31 bytes and the last is kept for the NUL: 30 bytes pass, 31 are refused, since
  // a cut surface would no longer equal its key.
  if (s.empty() || s.size() > kSurfaceMax) return false;
  for (unsigned char b : s) {
    // The end mark inside a surface would be mistaken for the end of the key.
    if (b == tav::kKeyEnd || tav::TrieCode(b) == 0) return false;
  }
  return true;
}

std::string KeyOf(std::string_view surface) {
  return std::string(surface) + static_cast<char>(tav::kKeyEnd);
}

}  // namespace

int trie_record_jis::isCorrectPartCode(std::string_view classCode) {
  return classCode.size() == 4 && classCode[0] >= 'A' && classCode[0] <= 'V' ? 1 : 0;
}

int trie_record_jis::InsertRecord(std::string_view surface, std::string_view korean,
                                  std::string_view classCode, std::string_view semantic,
                                  std::string_view features, std::string_view dicCode,
                                  std::string_view ruleText) {
  if (!StorableSurface(surface)) return 0;
  const int errorsBefore = error_count();
  const std::int32_t r = P_DA_SEAR(KeyOf(surface), tav::kTrieInsert);
  // The error count is compared as well because a failure need not show in r.
  if (r < 0 || error_count() != errorsBefore) return 0;
  const std::int32_t n = rec_count();
  auto next = [this](std::int32_t i) { return NextIndex(i); };
  auto link = [this](std::int32_t last, std::int32_t to) {
    auto tail = GetRecInfoData(last);
    if (!tail) return false;
    tail->link = to;
    return PutRecInfo(tail.get(), last) != 0;
  };
  // A nonzero r is the first record of a key already present, so the new record is hung on that
  // chain's tail. With 10 records and r = 4, the tail gets link 11. RecordInPlace refuses links
  // above rec_count(), so the tail can be read again only once the count is raised.
  if (r != 0 && !AppendToChain(r, n + 1, next, link)) return 0;
  CRecInfo rec(surface, korean, classCode, semantic, features, dicCode, 0, AppendRule(ruleText));
  w_rec(0, n + 1);
  return PutRecInfo(&rec, n + 1);
}

std::int32_t trie_record_jis::AppendRecord(std::int32_t a, CRecInfo* rec) {
  const std::int32_t n = rec_count();
  auto prev = GetRecInfoData(a);
  if (!prev || !rec) return 0;
  // Overwrites any link record a had, so a should be the end of its chain; `rec` is stored with
  // the link it came with.
  prev->link = n + 1;
  PutRecInfo(prev.get(), a);
  w_rec(0, n + 1);
  PutRecInfo(rec, n + 1);
  return n + 1;
}

void trie_record_jis::DeleteFirstRec(std::int32_t i) {
  // The node holds the first record's number negated. Record i takes over the entry of the old
  // first record before that entry is cleared; the other order would lose it.
  set_P_BASE(last_node(), -i);
  w_rec(i, ch_rec_la(last_found_));
  w_rec(last_found_, 0);
  last_found_ = i;
}

std::unique_ptr<CRecInfo> trie_record_jis::UserDicSearch(std::string_view key,
                                                         std::string_view twoChars) {
  // Cleared first, so that after a failed search an update or a deletion finds no record and
  // answers 0.
  user_found_ = user_found_prev_ = 0;
  CRecList head = SearchRecord(key);
  // The comparison below reads two characters of `twoChars`, which need not end in a NUL.
  if (!head || twoChars.size() < 2) return nullptr;
  std::int32_t prev = 0;
  std::int32_t cur = head->rec_num;
  ChainWalk walk(*this);
  while (cur != 0 && walk.Visit(cur)) {
    auto rec = GetRecInfoData(cur);
    if (!rec) return nullptr;
    // Only the first two characters count: "I1" finds "I110" but not "I210". The first match in
    // chain order wins.
    if (std::strncmp(rec->class_code, twoChars.data(), 2) == 0) {
      user_found_ = cur;
      user_found_prev_ = prev;
      return rec;
    }
    prev = cur;
    cur = rec->link;
  }
  return nullptr;
}

int trie_record_jis::UpdateARecord(std::string_view surface, std::string_view korean,
                                   std::string_view classCode, std::string_view semantic,
                                   std::string_view features, std::string_view dicCode,
                                   std::string_view) {
  auto stored = GetRecInfoData(user_found_);
  if (!stored || surface.size() > kSurfaceMax) return 0;
  // The stored link is carried over; without it the rest of the chain would be cut off.
  CRecInfo rec(surface, korean, classCode, semantic, features, dicCode, stored->link, 0);
  return PutRecInfo(&rec, user_found_);
}

int trie_record_jis::DeleteUserRecord(std::string_view key) {
  auto found = GetRecInfoData(user_found_);
  if (!found) return 0;
  // In a chain 5, 9, 12, deleting 9 makes 5 link to 12. The deleted record's bytes stay in the
  // file, but no chain leads to them.
  if (user_found_prev_ != 0) {
    auto prev = GetRecInfoData(user_found_prev_);
    if (!prev) return 0;
    prev->link = found->link;
    PutRecInfo(prev.get(), user_found_prev_);
    w_rec(user_found_, 0);
  } else if (found->link != 0) {
    // Deleting 5, the first of that chain, makes the key's node hold -9, and record 9 inherits the
    // entry of 5. `key` must be the one that was searched for.
    set_P_BASE(P_DA_SEAR(KeyOf(key), tav::kTriePrefixNode), -found->link);
    w_rec(found->link, ch_rec_la(user_found_));
    w_rec(user_found_, 0);
  } else {
    // The key's only record goes, so the key itself leaves the trie.
    P_DA_SEAR(KeyOf(key), tav::kTrieDelete);
  }
  return 1;
}

void trie_record_jis::Data2Inf(const CRecData& hit, CRecInfo* rec) {
  // The surface is left as it is in `rec`, because a hit carries the text looked up and not the
  // stored surface.
  tav::PutFieldCut(rec->korean, hit.korean);
  tav::PutFieldCut(rec->class_code, hit.class_code);
  tav::PutFieldCut(rec->semantic, hit.semantic);
  tav::PutFieldCut(rec->features, hit.features);
  tav::PutFieldCut(rec->dic_code, hit.dic_code);
  rec->link = hit.link;
  rec->rule = hit.rule;
}

void trie_record_jis::WordChange(std::string_view text, std::FILE* out) {
  std::size_t pos = 0;
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) != kTextStop) {
    CRecList hits;
    const std::string_view rest = text.substr(pos);
    // The text is cut at the next stop byte so that no match can run across it. The first hit of
    // the list decides the translation; an empty surface is passed over because it would not move
    // `pos`.
    if (GetWordInfo(rest.substr(0, rest.find(static_cast<char>(kTextStop))), &hits, kFilterAll) > 0 &&
        hits && !hits->surface.empty()) {
      std::fputs(hits->korean.c_str(), out);
      pos += hits->surface.size();
      continue;
    }
    // A byte from 0x80 up is taken as the first of a two-byte character and copied with its
    // second; at the end of the text only the bytes left are written.
    const std::size_t step = static_cast<unsigned char>(text[pos]) >= 0x80 ? 2 : 1;
    std::fwrite(text.data() + pos, 1, std::min(step, text.size() - pos), out);
    pos += step;
  }
}

}  // namespace j2k
