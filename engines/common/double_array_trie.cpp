// The double-array trie both engines index their dictionaries with: its arrays, the placement of
// nodes and the record links.
#include "engines/common/double_array_trie.h"

#include <algorithm>

#include "engines/common/double_array_cells.h"
#include "engines/common/last_error.h"
#include "engines/common/trie_code.h"

namespace tav {

using trie::kMaxWalk;
using trie::kRoot;

namespace trie {

// Stores nodes in double arrays: the child of s for byte x sits at base[s] + code(x), and its
// check holds s. Free cells form an ascending list threaded through check, each holding minus the
// index of the next, with cell 0 as head; check[1] is the highest cell claimed so far. x_check
// finds a base that fits a set of bytes, get_node turns a base into a cell, and w_check claims or
// releases that cell. When a new byte does not fit, relocate combines them to move a node's
// children and repairs the links that named the old cells.
void InitDoubleArray(DoubleArray& da, std::size_t size) {
  da.base.assign(size, 0);
  da.check.resize(size);
  // For size 5 the finished check array is -2, 1, -3, -4, -5: the list runs 2, 3, 4 and ends by
  // naming 5, the first cell beyond the array.
  for (std::size_t i = 0; i < size; ++i) da.check[i] = -static_cast<std::int32_t>(i + 1);
  da.base[1] = 1;
  da.check[0] = -2;
  da.check[1] = 1;
  da.stat = 0;
}

}  // namespace trie

using trie::InitDoubleArray;

DoubleArrayTrie::DoubleArrayTrie() : arrays_(InitialArrays()) {}
DoubleArrayTrie::~DoubleArrayTrie() = default;

unsigned char DoubleArrayTrie::inv_code(int n) { return TrieInvCode(n); }

TrieArrays DoubleArrayTrie::InitialArrays() {
  TrieArrays a;
  a.rec_la.assign(kRecStep, 0);
  a.LA.assign(kLaStep, 0);
  // LA[1] holds the index of the last entry and entries start at 2, so 1 means an empty list.
  a.LA[1] = 1;
  InitDoubleArray(a.P, kDaStep);
  InitDoubleArray(a.S, kDaStep);
  return a;
}

void DoubleArrayTrie::ResetArrays() {
  Touch();
  arrays_ = InitialArrays();
  InvalidateLaIndex();
}

void DoubleArrayTrie::SwapArrays(TrieArrays& other) {
  std::swap(arrays_, other);
  // The map from suffix nodes to entries describes the link array that was just exchanged, so it
  // has to be rebuilt before its next use.
  InvalidateLaIndex();
}

void DoubleArrayTrie::err_exit(int /*code*/, const char* message) {
  ++error_count_;
  if (message != nullptr) tav::RecordFailure(message);
}

// ---------------------------------------------------------------------------------------------
// Growth

bool DoubleArrayTrie::Grow(DoubleArray& da, std::int64_t index) {
  if (index < 0 || index >= kMaxCells) {
    err_exit(-1, "메모리가 부족합니다. 다른 응용 프로그램을 종료하고 다시 실행하여 주십시오.");
    return false;
  }
  std::size_t size = da.base.size();
  if (static_cast<std::size_t>(index) < size) return true;
  std::size_t newSize = size;
  while (static_cast<std::size_t>(index) >= newSize) newSize += kDaStep;
  da.base.resize(newSize, 0);
  da.check.resize(newSize);
  // The old list already ends by naming the old size, so the new cells continue it without any
  // existing link being changed.
  for (std::size_t i = size; i < newSize; ++i) da.check[i] = -static_cast<std::int32_t>(i + 1);
  return true;
}

bool DoubleArrayTrie::GrowRec(std::int64_t index) {
  if (index < 0 || index >= kMaxCells) {
    err_exit(-1, "메모리가 부족합니다. 다른 응용 프로그램을 종료한 후 다시 실행해 주십시오.");
    return false;
  }
  std::size_t size = arrays_.rec_la.size();
  while (static_cast<std::size_t>(index) >= size) size += kRecStep;
  arrays_.rec_la.resize(size, 0);
  return true;
}

bool DoubleArrayTrie::GrowLA(std::int64_t index) {
  if (index < 0 || index >= kMaxCells) {
    err_exit(-1, "메모리가 부족합니다. 하나 이상의 응용 프로그램을 닫고 다시 실행하여 주십시오.");
    return false;
  }
  std::size_t size = arrays_.LA.size();
  while (static_cast<std::size_t>(index) >= size) size += kLaStep;
  arrays_.LA.resize(size, 0);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Cells

std::int32_t DoubleArrayTrie::ch_P_BASE(std::int32_t cell) const {
  if (cell < 0 || static_cast<std::size_t>(cell) >= arrays_.P.base.size()) {
    // Reading is const, but a bad index must still be counted, hence the cast.
    const_cast<DoubleArrayTrie*>(this)->err_exit(
        -1, "메모리가 부족합니다. 다른 응용 프로그램을 종료하고 다시 실행하여 주십시오.");
    return 0;
  }
  return arrays_.P.base[cell];
}

std::int32_t DoubleArrayTrie::ch_S_BASE(std::int32_t cell) const {
  if (cell < 0 || static_cast<std::size_t>(cell) >= arrays_.S.base.size()) {
    const_cast<DoubleArrayTrie*>(this)->err_exit(-1, "S_BASE 배열에 오류가 있습니다. 사전 파일에 오류가 있습니다.");
    return 0;
  }
  return arrays_.S.base[cell];
}

bool DoubleArrayTrie::set_P_BASE(std::int32_t cell, std::int32_t value) {
  Touch();
  // Cells 0 and 1 are refused because they hold the list head and the root.
  if (cell < 2 || static_cast<std::size_t>(cell) >= arrays_.P.base.size()) {
    err_exit(-1, "P_BASE");
    return false;
  }
  arrays_.P.base[cell] = value;
  return true;
}

int DoubleArrayTrie::change_P_BASE(std::int32_t a, std::int32_t b) {
  Touch();
  const std::int32_t max = maxP();
  for (std::int32_t i = 1; i <= max && static_cast<std::size_t>(i) < arrays_.P.base.size(); ++i) {
    if (arrays_.P.base[i] == -a) {
      arrays_.P.base[i] = b - a;
      return 1;
    }
  }
  return 0;
}

std::int32_t DoubleArrayTrie::get_node(DoubleArray& da, std::int32_t s, unsigned char x) {
  if (s < 1 || static_cast<std::size_t>(s) >= da.base.size() || code(x) == 0) {
    err_exit(-1, "get_node");
    return 0;
  }
  // Base 0 means the node has no children yet, so any base that leaves room for this one byte will
  // do. A negative base names a record and cannot have children.
  if (da.base[s] == 0) {
    const std::int32_t q = x_check(da, List(1, static_cast<char>(x)));
    if (q <= 0) return 0;
    da.base[s] = q;
  }
  if (da.base[s] < 0) {
    err_exit(-1, "get_node");
    return 0;
  }
  const std::int64_t t = std::int64_t{da.base[s]} + code(x);
  // The cell is only made to exist here; it stays on the free list until w_check claims it.
  if (!Grow(da, t)) return 0;
  return static_cast<std::int32_t>(t);
}

std::int32_t DoubleArrayTrie::x_check(DoubleArray& da, const List& list) {
  if (list.empty()) {
    err_exit(-1, "p_x_check  함수에서 오류가 생겼습니다. 사전 파일에 오류가 있습니다.");
    return 0;
  }
  for (unsigned char b : list) {
    if (code(b) == 0) {
      err_exit(-1, "x_check code");
      return 0;
    }
  }
  const std::int32_t f = -da.check[0];
  // Smaller bases would put every child below the first free cell f. With a largest code of 100
  // and f = 250 the search starts at 150, since base 149 reaches no further than 249.
  std::int64_t q = f > placement_code_max_ ? f - placement_code_max_ : 1;
  std::int32_t cursor = 0;
  for (;;) {
    bool free = true;
    for (unsigned char b : list) {
      const std::int64_t cell = q + code(b);
      // Growing in the middle of the search is harmless because the loop keeps indexes, not
      // pointers, and the added cells are free.
      if (!Grow(da, cell)) return 0;
      if (da.check[cell] >= 0) {
        free = false;
        break;
      }
    }
    if (free) return static_cast<std::int32_t>(q);
    ++q;
    // cursor is the list head or a free cell, so its check gives the next free index e. Nothing
    // can be skipped until q has reached e.
    const std::int64_t e = -std::int64_t{da.check[cursor]};
    if (q < e) continue;
    if (e <= cursor || !Grow(da, e)) {
      // A free list that does not ascend: the array is damaged.
      err_exit(-1, "x_check free list");
      return 0;
    }
    cursor = static_cast<std::int32_t>(e);
    // Children lie above q, so once q has passed a free cell only later ones count. With a largest
    // code of 100, q = 250 and the next free cell at 400, q jumps to 300, because bases up to 299
    // reach only used cells.
    const std::int64_t next = -std::int64_t{da.check[cursor]} - placement_code_max_;
    if (next > q) q = next;
  }
}

// Claims cell t for a positive parent, or releases it when parent is 0, keeping the free list
// ascending in both cases. The checks come before any link is written, so a refused call leaves
// the list as it was.
bool DoubleArrayTrie::w_check(DoubleArray& da, std::int32_t t, std::int32_t parent, bool suffix) {
  const char* msg = suffix ? "w_S_CHECK 함수에서 오류가 생겼습니다. 사전 파일에 오류가 있습니다."
                           : "w_P_CHECK 함수에서 오류가 생겼습니다. 사전 파일에 오류가 있습니다.";
  if (t < 2 || parent < 0) {
    err_exit(-1, msg);
    return false;
  }
  if (!Grow(da, t)) return false;
  if (parent == 0 && da.check[t] < 0) {
    err_exit(-1, msg);  // releasing a free cell
    return false;
  }
  if (parent > 0 && da.check[t] > 0) {
    err_exit(-1, msg);  // claiming a cell that is in use
    return false;
  }
  // A suffix parent must already have its base, so the base is set before its children are
  // claimed.
  if (suffix && parent > 0 &&
      (static_cast<std::size_t>(parent) >= da.base.size() || da.base[parent] < 1)) {
    err_exit(-1, "w_S_CHECK 함수에서  S_BASE 배열에 오류가 있음을 발견했습니다. 사전 파일에 오류가 있습니다.");
    return false;
  }
  // The free-list predecessor: the largest free index below t, or the head 0. Every cell
  // below the first free one is in use, so the scan only runs above it.
  const std::int32_t firstFree = -da.check[0];
  std::int32_t p = 0;
  if (t > firstFree) {
    for (p = t - 1; p > 0 && da.check[p] >= 0; --p) {
    }
  }
  // With cells 2, 3 and 4 free, claiming 3 finds p = 2 and changes check[2] from -3 to -4, which
  // takes 3 out of the list.
  if (da.check[t] <= 0) da.check[p] = da.check[t];  // unlink t from the free list
  if (parent > 0) {
    da.check[t] = parent;
  } else {
    // Releasing 3 again copies -4 from cell 2 into cell 3 and sets check[2] to -3. The order
    // matters: p's old link must be copied before it is overwritten.
    da.check[t] = da.check[p];
    da.check[p] = -t;
  }
  // The mark is not lowered on release, so it may name a free cell.
  if (t > da.check[1]) da.check[1] = t;
  return true;
}

bool DoubleArrayTrie::w_P_CHECK(std::int32_t t, std::int32_t parent) {
  Touch();
  return w_check(arrays_.P, t, parent, false);
}

bool DoubleArrayTrie::w_S_CHECK(std::int32_t t, std::int32_t parent) {
  Touch();
  return w_check(arrays_.S, t, parent, true);
}

int DoubleArrayTrie::set_list(const DoubleArray& da, std::int32_t s, List* out) const {
  out->clear();
  if (s < 1 || static_cast<std::size_t>(s) >= da.base.size()) return 0;
  const std::int64_t base = da.base[s];
  // Only bytes 0x20 to 0xFE are tried, in ascending order; a child under another byte would not be
  // listed and so would not be moved by relocate.
  for (int b = 0x20; b <= 0xFE; ++b) {
    const int c = code(static_cast<unsigned char>(b));
    if (c == 0) continue;
    const std::int64_t t = base + c;
    if (t >= 0 && t <= da.check[1] && static_cast<std::size_t>(t) < da.check.size() &&
        da.check[t] == s) {
      out->push_back(static_cast<char>(b));
    }
  }
  return static_cast<int>(out->size());
}

void DoubleArrayTrie::add_list(List* list, unsigned char b) {
  if (b == 0) return;
  if (list->find(static_cast<char>(b)) == List::npos) list->push_back(static_cast<char>(b));
}

bool DoubleArrayTrie::change_arc(DoubleArray& da, std::int32_t oldNode, std::int32_t newNode,
                                 bool suffix) {
  if (da.base[oldNode] == 0) {
    err_exit(-1, suffix ? "change_arc 함수에서 해당하는 S_BASE 값이 0입니다."
                        : "change_arc 함수에서 오류가 생겼습니다. 사전 파일에 오류가 있습니다.");
    return false;
  }
  List children;
  set_list(da, oldNode, &children);
  // The children stay in their cells and only their parent number changes. This works because
  // relocate has already given newNode the same base.
  for (unsigned char b : children) da.check[da.base[oldNode] + code(b)] = newNode;
  return true;
}

// Moves the children of o, given in list, to a base that also has room for x. Returns the node a,
// or its new cell if a was one of the moved children, so the caller can carry on from it; 0 means
// failure.
std::int32_t DoubleArrayTrie::relocate(DoubleArray& da, std::int32_t a, std::int32_t o,
                                       unsigned char x, const List& list, bool suffix) {
  List extended = list;
  add_list(&extended, x);
  const std::int32_t oldBase = da.base[o];
  const std::int32_t newBase = x_check(da, extended);
  if (newBase <= 0) return 0;
  // get_node computes from base[o], so the new base must be in place before the loop, while the
  // old cells are reached through oldBase. With codes 3 and 5, moving from base 10 to 40 takes
  // cells 13 and 15 to 43 and 45.
  da.base[o] = newBase;
  for (unsigned char b : list) {
    const std::int32_t d = oldBase + code(b);
    const std::int32_t f = get_node(da, o, b);
    if (f == 0 || !w_check(da, f, o, suffix)) return 0;
    da.base[f] = da.base[d];
    if (suffix) LA_change(d, f);
    // Only a positive base has children to repoint. This must happen before base[d] is cleared,
    // since change_arc finds them through it.
    if (da.base[d] > 0 && !change_arc(da, d, f, suffix)) return 0;
    if (a == d) a = f;
    da.base[d] = 0;
    if (!w_check(da, d, 0, suffix)) return 0;
  }
  return a;
}

// ---------------------------------------------------------------------------------------------
// Link and record arrays

std::int32_t DoubleArrayTrie::get_LA_add(std::int32_t suffixNode) {
  auto& la = arrays_.LA;
  const std::int32_t m = la[1];
  if (!la_index_valid_) {
    la_index_.clear();
    // emplace keeps the first index when a node occurs more than once, the same answer a scan from
    // the front would give.
    for (std::int32_t i = 2; i <= m; ++i) la_index_.emplace(la[i], i);
    la_index_valid_ = true;
  }
  if (auto it = la_index_.find(suffixNode); it != la_index_.end()) return it->second;
  if (!GrowLA(std::int64_t{m} + 1)) return 0;
  // In an empty list m is 1, so the first node becomes entry 2 and LA[1] becomes 2.
  la[m + 1] = suffixNode;
  la[1] = m + 1;
  la_index_.emplace(suffixNode, m + 1);
  return m + 1;
}

std::int32_t DoubleArrayTrie::get_LA_cont(std::int32_t index) const {
  const auto& la = arrays_.LA;
  if (index < 2 || index > la[1] || static_cast<std::size_t>(index) >= la.size()) return 0;
  return la[index];
}

void DoubleArrayTrie::LA_change(std::int32_t oldNode, std::int32_t newNode) {
  Touch();
  auto& la = arrays_.LA;
  // Only the first entry naming oldNode is changed; a node at which no tail ends has no entry, and
  // nothing happens.
  for (std::int32_t i = 2; i <= la[1]; ++i) {
    if (la[i] == oldNode) {
      la[i] = newNode;
      if (la_index_valid_) {
        la_index_.erase(oldNode);
        la_index_.emplace(newNode, i);
      }
      return;
    }
  }
}

std::int32_t DoubleArrayTrie::ch_rec_la(std::int32_t r) const {
  if (r < 0 || static_cast<std::size_t>(r) >= arrays_.rec_la.size()) return 0;
  return arrays_.rec_la[r];
}

bool DoubleArrayTrie::w_rec(std::int32_t r, std::int32_t value) {
  Touch();
  if (r < 0 || !GrowRec(r)) return false;
  // rec_la[0] is the highest record number: every number up to it has its cell.
  if (r == 0 && (value < 0 || !GrowRec(value))) return false;
  arrays_.rec_la[r] = value;
  return true;
}

// Writes the link one past the last record and returns that number without raising the count in
// rec_la[0]; until the caller raises it, another call would reuse the same cell.
std::int32_t DoubleArrayTrie::REC_LA_ADD(std::int32_t laIndex) {
  Touch();
  const std::int32_t n = arrays_.rec_la[0];
  if (!GrowRec(std::int64_t{n} + 1)) return 0;
  arrays_.rec_la[n + 1] = laIndex;
  return n + 1;
}

bool DoubleArrayTrie::REC_LA_ADD2(std::int32_t negRecord, std::int32_t laIndex) {
  Touch();
  const std::int32_t r = -negRecord;
  // The record comes negated, as a separate node's base holds it: -5 means record 5. One past the
  // count is accepted, for a record that is linked before it is counted.
  if (r < 1 || r > arrays_.rec_la[0] + 1 || static_cast<std::size_t>(r) >= arrays_.rec_la.size()) {
    err_exit(-1, "REC_LA_ADD2 함수에서 오류가 발생하였습니다. 사전 데이터 파일에 오류가 생겼습니다.");
    return false;
  }
  arrays_.rec_la[r] = laIndex;
  return true;
}

bool DoubleArrayTrie::ReadTail(std::int32_t laIndex, std::string* tail) const {
  tail->clear();
  const auto& S = arrays_.S;
  std::int32_t node = get_LA_cont(laIndex);
  if (node < 1) return false;
  while (node != kRoot) {
    if (tail->size() > kMaxWalk || static_cast<std::size_t>(node) >= S.check.size()) return false;
    // Tails are stored reversed, so climbing from the end node to the root yields the bytes in
    // reading order. A node at 45 whose parent has base 40 stands for code 5.
    const std::int32_t p = S.check[node];
    if (p < 1 || p > S.check[1]) return false;
    tail->push_back(static_cast<char>(inv_code(node - S.base[p])));
    node = p;
  }
  return true;
}

}  // namespace tav
