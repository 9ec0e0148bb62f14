// Search in the double-array trie: finding, enumerating and deleting keys, the longest stored
// prefix, and the walk through stored tails.
#include "engines/common/double_array_trie.h"

#include <algorithm>

#include "engines/common/double_array_cells.h"

namespace tav {

using trie::kMaxWalk;
using trie::kRoot;

// Follows a key byte by byte through the prefix array to a node with a negative base, whose
// negation is the record number, then compares the remaining bytes with the tail linked to that
// record. P_DA_SEAR finds, inserts or deletes on this walk, while EnumeratePrefixes and
// zuvP_DA_SEAR look along it for stored keys that begin the text. Tails are read from child to
// parent through check, up to the root. Insert mode answers 0 for a key that was not stored
// before, even when it has just been added.
int DoubleArrayTrie::P_DA_SEAR(std::string_view key, int mode, CTrieParameters* params) {
  auto& P = arrays_.P;
  if (mode == kTrieInsert || mode == kTrieDelete) Touch();
  if (mode == kTrieInsert) {
    // The whole key is tested before the arrays change, so a byte without a code cannot leave a
    // key half inserted.
    for (unsigned char b : key) {
      if (code(b) == 0) {
        err_exit(-1, "code");
        return 0;
      }
    }
    // Added before the search, so inserting a stored key again still counts its length.
    P.stat += static_cast<std::int32_t>(key.size());
  }
  // check[1] is the highest index of the array; a child beyond it counts as missing.
  const std::int32_t maxp = P.check[1];
  std::int32_t s = kRoot;
  std::size_t pos = 0;
  unsigned char last = 0;
  while (P.base[s] >= 0) {
    if (pos >= key.size()) return 0;  // a key without its terminator
    const unsigned char c = static_cast<unsigned char>(key[pos]);
    const std::int32_t t = Child(P, s, c);
    if (t == 0 || t > maxp) {
      if (mode == kTrieInsert) a_insert(s, key.substr(pos));
      return 0;
    }
    s = t;
    last = c;
    ++pos;
  }
  if (mode == kTriePrefixNode) return s;
  if (params)
    params->last_node = s;
  else
    last_node_ = s;
  const std::int32_t r = -P.base[s];
  if (r < 1 || static_cast<std::size_t>(r) >= arrays_.rec_la.size()) {
    err_exit(-1, "rec_la 배열에 오류가 있습니다. 사전 데이터 파일에 오류가 생겼습니다.");
    return 0;
  }
  // The terminator was consumed in the prefix array, so no tail is left to compare. "ab" ends this
  // way once "abc" is stored too.
  if (last == kKeyEnd) {
    if (mode == kTrieDelete) {
      // Only the record's link and this one cell are given up. The tail stays, because other
      // records may share it.
      arrays_.rec_la[r] = 0;
      P.base[s] = 0;
      w_P_CHECK(s, 0);
    }
    return r;
  }
  const std::int32_t laIndex = arrays_.rec_la[r];
  // In insert mode a mismatch splits the tail inside this call and still comes back as 0.
  if (suf_sear(laIndex, key.substr(pos), mode, -r, s, params) == 0) return 0;
  if (mode == kTrieFind || mode == kTrieInsert) return r;
  if (mode == kTrieDelete) {
    arrays_.rec_la[r] = 0;
    P.base[s] = 0;
    w_P_CHECK(s, 0);
  }
  // A deletion that went through a tail answers 1, the one above the record number, so only
  // non-zero can be relied on.
  return 1;
}

// Reports the stored keys that begin the text, shorter ones first. matched_length is counted on
// from the value the caller left in it, and EnumerateTail continues the same count.
void DoubleArrayTrie::EnumeratePrefixes(CTrieParameters* params) {
  const auto& P = arrays_.P;
  const std::string_view text = params->text;
  // Every look-up of the analysis walks here: the arrays are read through plain pointers, and
  // what Child checks of the arrays' bounds is reckoned once. A child t is a cell of both
  // arrays' range: t <= P.check[1] and t < P.check.size().
  const std::int32_t* const base = P.base.data();
  const std::int32_t* const check = P.check.data();
  const std::size_t baseSize = P.base.size();
  const std::int64_t lastCell = std::min<std::int64_t>(P.check[1], static_cast<std::int64_t>(P.check.size()) - 1);
  const int endCode = code(kKeyEnd);
  std::int32_t s = kRoot;
  std::size_t pos = 0;
  unsigned char last = 0;
  // Each step asks the node for two children, the terminator's (a key ends here) and the next
  // byte's: the node's base and range are read once for both.
  for (std::int32_t b; (b = base[s]) >= 0;) {
    // A node outside the array, or one without children, ends the walk.
    if (s < 1 || static_cast<std::size_t>(s) >= baseSize || b == 0) return;
    if (endCode != 0) {
      const std::int64_t end = std::int64_t{b} + endCode;
      // A terminator child with a negative base is a complete key. With "ab" and "abc" stored and
      // the text "abcd", "ab" is saved here after two steps, and "abc" later by EnumerateTail.
      if (end <= lastCell && check[end] == s && base[end] < 0) SaveMatchRec(-base[end], params);
    }
    if (pos >= text.size()) return;
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    const int next = code(c);
    if (next == 0) return;
    // Summed in 64 bits, so a large base cannot overflow before the range test.
    const std::int64_t t = std::int64_t{b} + next;
    if (t > lastCell || check[t] != s) return;
    ++params->matched_length;
    s = static_cast<std::int32_t>(t);
    last = c;
    ++pos;
  }
  params->last_node = s;
  const std::int32_t r = -P.base[s];
  if (r < 1 || static_cast<std::size_t>(r) >= arrays_.rec_la.size()) {
    err_exit(-1, "rec_la 배열에 오류가 있습니다. 사전 데이터 파일에 오류가 생겼습니다.");
    return;
  }
  if (last == kKeyEnd) {
    SaveMatchRec(r, params);
    return;
  }
  EnumerateTail(arrays_.rec_la[r], text.substr(pos), r, params);
}

void DoubleArrayTrie::EnumerateTail(std::int32_t laIndex, std::string_view rest, std::int32_t r,
                                    CTrieParameters* params) {
  const auto& S = arrays_.S;
  std::int32_t node = get_LA_cont(laIndex);
  if (node < 1 || node > S.check[1] || static_cast<std::size_t>(node) >= S.check.size()) {
    err_exit(-1, "LA");
    return;
  }
  // Tails are stored reversed: the walk from the tail's node up to the root reads it forwards,
  // its last step being the terminator (the root's 0x7F child).
  const std::int32_t endNode = S.base[kRoot] + code(kKeyEnd);
  std::size_t steps = 0;
  for (std::size_t i = 0; node != kRoot; ++i) {
    const std::int32_t p = S.check[node];
    // The step limit ends the walk when damaged parents form a cycle.
    if (p < 1 || p > S.check[1] || ++steps > kMaxWalk) {
      err_exit(-1, "S_CHECK");
      return;
    }
    const int c = i < rest.size() ? code(static_cast<unsigned char>(rest[i])) : 0;
    // When the text runs out or differs, the key still matches if the terminator is the only step
    // left.
    if (c == 0 || std::int64_t{S.base[p]} + c != node) {
      if (node == endNode && p == kRoot) SaveMatchRec(r, params);
      return;
    }
    ++params->matched_length;
    node = p;
  }
}

// Finds the longest stored key that begins the given one and puts it in matched without its
// terminator. best and bestLength keep the last complete key passed, as the fallback when a longer
// one fails: with "ab" and "abcde" stored, "abcdx" fails in the tail and yields "ab".
int DoubleArrayTrie::zuvP_DA_SEAR(std::string_view key, int mode, std::string& matched,
                                  CTrieParameters* params) {
  const auto& P = arrays_.P;
  std::int32_t s = kRoot;
  std::int32_t best = 0;
  std::size_t bestLength = 0;
  std::size_t i = 0;
  while (P.base[s] >= 0) {
    if (i >= key.size()) {
      matched.assign(key.substr(0, bestLength));
      return best;
    }
    const unsigned char c = static_cast<unsigned char>(key[i]);
    // Looked up before byte i is consumed, so bestLength is the number of bytes already matched.
    const std::int32_t end = Child(P, s, kKeyEnd);
    if (end != 0 && P.base[end] < 0) {
      best = -P.base[end];
      bestLength = i;
    }
    ++i;
    const std::int32_t t = Child(P, s, c);
    if (t == 0) {
      matched.assign(key.substr(0, bestLength));
      return best;
    }
    s = t;
    if (c == kKeyEnd) {
      matched.assign(key.substr(0, i - 1));
      return best;
    }
  }
  if (params)
    params->last_node = s;
  else
    last_node_ = s;
  const std::int32_t r = -P.base[s];
  if (r <= 0 || static_cast<std::size_t>(r) >= arrays_.rec_la.size()) {
    err_exit(-1, "rec_la 배열에 오류가 있습니다. 사전 데이터 파일에 오류가 생겼습니다.");
    matched.clear();
    return 0;
  }
  const std::int32_t laIndex = arrays_.rec_la[r];
  std::string common, newRest, oldRest;
  // In this mode 1 also means that the stored key ended while the given one goes on. For "xyzw"
  // against a stored "xyz", i is 1, and the tail "yz" is appended to "x".
  if (get_s_temp(get_LA_cont(laIndex), key.substr(i), &common, &newRest, &oldRest,
                 kTrieLongestPrefix) == 1) {
    std::string tail;
    if (!ReadTail(laIndex, &tail) || tail.empty()) {
      matched.assign(key.substr(0, bestLength));
      return best;
    }
    tail.pop_back();  // the terminator
    matched.assign(key.substr(0, i));
    matched += tail;
    return r;
  }
  matched.assign(key.substr(0, bestLength));
  return best;
}

// Compares a stored tail with rest and, unless in longest-prefix mode, splits them for b_insert.
// The tail "bcd" against "bxy", each with its terminator, gives common "b", newRest "xy" and
// oldRest "cd", the last two still terminated.
int DoubleArrayTrie::get_s_temp(std::int32_t node, std::string_view rest, std::string* common,
                                std::string* newRest, std::string* oldRest, int mode) {
  const auto& S = arrays_.S;
  common->clear();
  newRest->clear();
  oldRest->clear();
  if (node < 1 || node > S.check[1] || static_cast<std::size_t>(node) >= S.check.size()) {
    err_exit(-1, "LA");
    return 0;
  }
  const std::int32_t endNode = S.base[kRoot] + code(kKeyEnd);  // the root's 0x7F child
  std::size_t i = 0;
  std::size_t steps = 0;
  auto parentOf = [&](std::int32_t n) -> std::int32_t {
    const std::int32_t p = S.check[n];
    return (p < 1 || p > S.check[1]) ? 0 : p;
  };
  while (node != kRoot && i < rest.size()) {
    const std::int32_t p = parentOf(node);
    if (p == 0 || ++steps > kMaxWalk) {
      err_exit(-1, "S_CHECK");
      return 0;
    }
    const unsigned char b = static_cast<unsigned char>(rest[i]);
    const int c = code(b);
    if (c != 0 && std::int64_t{S.base[p]} + c == node) {
      common->push_back(static_cast<char>(b));
      ++i;
      node = p;
      continue;
    }
    const bool storedKeyEnds = node == endNode && p == kRoot;
    if (mode == kTrieLongestPrefix) return storedKeyEnds ? 1 : 0;
    break;
  }
  // A full match needs both sides used up; either one ending first is a mismatch.
  const int result = (node == kRoot && i == rest.size()) ? 1 : 0;
  newRest->assign(rest.substr(i));
  while (node != kRoot) {
    const std::int32_t p = parentOf(node);
    if (p == 0 || ++steps > kMaxWalk) {
      err_exit(-1, "S_CHECK");
      return 0;
    }
    // The distance from the parent's base is the byte's code, which inv_code turns back into the
    // byte.
    oldRest->push_back(static_cast<char>(inv_code(node - S.base[p])));
    node = p;
  }
  return result;
}

int DoubleArrayTrie::suf_sear(std::int32_t laIndex, std::string_view rest, int mode,
                              std::int32_t negRecord, std::int32_t s, CTrieParameters* params) {
  std::string common, newRest, oldRest;
  const int before = error_count_;
  if (get_s_temp(get_LA_cont(laIndex), rest, &common, &newRest, &oldRest, mode) == 1) {
    return 1;
  }
  // get_s_temp answers 0 both for a mismatch and for a damaged tail. An unchanged error count
  // tells that the three pieces are complete and may be used for a split.
  if (mode == kTrieInsert && error_count_ == before) b_insert(common, newRest, oldRest, negRecord, s);
  return 0;
}

}  // namespace tav
