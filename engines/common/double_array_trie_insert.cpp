// Insertion into the double-array trie: new branches in the prefix array and tails in the
// suffix array.
#include "engines/common/double_array_trie.h"

#include <algorithm>

#include "engines/common/double_array_cells.h"

namespace tav {

using trie::kRoot;

// Adds a key that a search has found missing. a_insert takes the node where the walk through the
// prefix array stopped, and b_insert splits a tail that agreed only in part; both finish in
// ins_str, which claims a prefix cell, stores the remaining bytes through S_DA_ADD and ties a
// record to them. In both arrays check holds a cell's parent, so a wanted cell that another parent
// owns must first be freed by relocating one of the two families.
bool DoubleArrayTrie::a_insert(std::int32_t s, std::string_view rest) {
  auto& P = arrays_.P;
  const unsigned char c = static_cast<unsigned char>(rest[0]);
  const std::int32_t t = get_node(P, s, c);
  if (t == 0) return false;
  if (P.check[t] > 0) {
    const std::int32_t o = P.check[t];
    List list1, list2;
    const int n1 = set_list(P, s, &list1);
    const int n2 = set_list(P, o, &list2);
    if (n2 == 0) {
      err_exit(-1, "a_insert 함수에서 오류가 생겼습니다. 사전 파일에 오류가 있습니다.");
      return false;
    }
    // The new child counts for s: with n1 = 1 and n2 = 3 the children of s move (2 < 3), with n1 =
    // 2 those of o do. Since s may itself be a child of o, the returned index must replace it.
    s = (n1 + 1 < n2) ? relocate(P, s, s, c, list1, false) : relocate(P, s, o, 0, list2, false);
    if (s == 0) return false;
  }
  return ins_str(true, s, rest, 0) != 0;
}

// With isNew false, negRecord is the negated number of a stored record, which keeps its number and
// is only linked to its new, shorter tail.
std::int32_t DoubleArrayTrie::ins_str(bool isNew, std::int32_t s, std::string_view rest,
                                      std::int32_t negRecord) {
  auto& P = arrays_.P;
  if (rest.empty()) {
    err_exit(-1, "ins_str");
    return 0;
  }
  const std::int32_t d = get_node(P, s, static_cast<unsigned char>(rest[0]));
  if (d == 0 || !w_P_CHECK(d, s)) return 0;
  const std::int32_t node = S_DA_ADD(rest.substr(1));
  if (node == 0) return 0;
  const std::int32_t e = get_LA_add(node);
  if (e == 0) return 0;
  std::int32_t r;
  if (isNew) {
    r = REC_LA_ADD(e);
  } else {
    if (!REC_LA_ADD2(negRecord, e)) return 0;
    r = -negRecord;
  }
  if (r == 0) return 0;
  // The sign marks the end of the prefix walk: searches go on while base is 0 or more.
  P.base[d] = -r;
  return r;
}

// Turns the separate node s into an inner one. With "AB" stored and "AC" inserted, common is empty
// and the rests are "B" and "C", each with its terminator. The first base written replaces the
// record number in s, so the old key needs negRecord to be put back.
bool DoubleArrayTrie::b_insert(std::string_view common, std::string_view newRest,
                               std::string_view oldRest, std::int32_t negRecord, std::int32_t s) {
  auto& P = arrays_.P;
  if (newRest.empty() || oldRest.empty() || newRest[0] == oldRest[0]) {
    err_exit(-1, "b_insert");
    return false;
  }
  std::int32_t node = s;
  for (unsigned char c : common) {
    const std::int32_t q = x_check(P, List(1, static_cast<char>(c)));
    if (q == 0) return false;
    P.base[node] = q;
    const std::int32_t t = q + code(c);
    if (!Grow(P, t) || !w_P_CHECK(t, node)) return false;
    node = t;
  }
  List pair;
  pair.push_back(newRest[0]);
  pair.push_back(oldRest[0]);
  // Both bytes hang from the same base, so it is sought for the pair together.
  const std::int32_t q = x_check(P, pair);
  if (q == 0) return false;
  P.base[node] = q;
  if (ins_str(false, node, oldRest, negRecord) == 0) return false;
  return ins_str(true, node, newRest, 0) != 0;
}

// Stores the tail backwards so that equal endings share nodes: "xyz" and "qyz" both leave "yz"
// plus the terminator and get the same node. An empty tail is the root itself.
std::int32_t DoubleArrayTrie::S_DA_ADD(std::string_view tail) {
  auto& S = arrays_.S;
  S.stat += static_cast<std::int32_t>(tail.size());
  std::string reversed(tail.rbegin(), tail.rend());
  std::int32_t s = kRoot;
  for (std::size_t i = 0; i < reversed.size(); ++i) {
    const std::int32_t t = Child(S, s, static_cast<unsigned char>(reversed[i]));
    if (t == 0) return branch_insert(s, std::string_view(reversed).substr(i));
    s = t;
  }
  return s;
}

std::int32_t DoubleArrayTrie::branch_insert(std::int32_t s, std::string_view rest) {
  auto& S = arrays_.S;
  const unsigned char c = static_cast<unsigned char>(rest[0]);
  std::int32_t t = get_node(S, s, c);
  if (t == 0) return 0;
  if (S.check[t] > 0) {
    const std::int32_t o = S.check[t];
    List list1, list2;
    const int n1 = set_list(S, s, &list1);
    const int n2 = set_list(S, o, &list2);
    if (n2 == 0) {
      err_exit(-1, "branch_insert 함수에서 S_BASE 배열에 오류가 있음을 발견했습니다. 사전 파일에 오류가 있습니다.");
      return 0;
    }
    s = (n1 + 1 < n2) ? relocate(S, s, s, c, list1, true) : relocate(S, s, o, 0, list2, true);
    if (s == 0) return 0;
    // The relocation may have changed both s and its base, so the cell is worked out again.
    t = get_node(S, s, c);
    if (t == 0) return 0;
  }
  if (!w_S_CHECK(t, s)) return 0;
  return string_insert(t, rest.substr(1));
}

// Adds a chain of single children and returns its last node, from which the parents spell the tail
// forwards.
std::int32_t DoubleArrayTrie::string_insert(std::int32_t s, std::string_view rest) {
  auto& S = arrays_.S;
  for (unsigned char c : rest) {
    const std::int32_t q = x_check(S, List(1, static_cast<char>(c)));
    if (q == 0) return 0;
    S.base[s] = q;
    const std::int32_t t = q + code(c);
    if (!Grow(S, t) || !w_S_CHECK(t, s)) return 0;
    s = t;
  }
  return s;
}

}  // namespace tav
