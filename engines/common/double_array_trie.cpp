// The double-array trie both engines index their dictionaries with: building and search.
#include "engines/common/double_array_trie.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engines/common/dict_message.h"
#include "engines/common/last_error.h"
#include "engines/common/trie_code.h"
#include "platform/files.h"
#include "platform/mapped_file.h"

static_assert(std::endian::native == std::endian::little,
              "the .da sections are copied as little-endian int32");

namespace tav {
namespace {

constexpr int kRoot = 1;
// A key or tail longer than this cannot come from a sound dictionary (record keys are at
// most 50 bytes); walks that run longer have met a cycle.
constexpr std::size_t kMaxWalk = 1024;

void InitDoubleArray(DoubleArray& da, std::size_t size) {
  da.base.assign(size, 0);
  da.check.resize(size);
  for (std::size_t i = 0; i < size; ++i) da.check[i] = -static_cast<std::int32_t>(i + 1);
  da.base[1] = 1;
  da.check[0] = -2;
  da.check[1] = 1;
  da.stat = 0;
}

constexpr char kMsgDamaged[] = "사전 데이터 파일에 오류가 생겼습니다.";

}  // namespace

DoubleArrayTrie::DoubleArrayTrie() : arrays_(InitialArrays()) {}
DoubleArrayTrie::~DoubleArrayTrie() = default;

int DoubleArrayTrie::code(unsigned char b) { return TrieCode(b); }
unsigned char DoubleArrayTrie::inv_code(int n) { return TrieInvCode(n); }

TrieArrays DoubleArrayTrie::InitialArrays() {
  TrieArrays a;
  a.rec_la.assign(kRecStep, 0);
  a.LA.assign(kLaStep, 0);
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

std::int32_t DoubleArrayTrie::Child(const DoubleArray& da, std::int32_t s, unsigned char x) const {
  if (s < 1 || static_cast<std::size_t>(s) >= da.base.size()) return 0;
  const std::int32_t b = da.base[s];
  const int c = code(x);
  if (b <= 0 || c == 0) return 0;
  const std::int64_t t = std::int64_t{b} + c;
  if (t > da.check[1] || static_cast<std::size_t>(t) >= da.check.size()) return 0;
  return da.check[t] == s ? static_cast<std::int32_t>(t) : 0;
}

std::int32_t DoubleArrayTrie::get_node(DoubleArray& da, std::int32_t s, unsigned char x) {
  if (s < 1 || static_cast<std::size_t>(s) >= da.base.size() || code(x) == 0) {
    err_exit(-1, "get_node");
    return 0;
  }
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
  std::int64_t q = f > placement_code_max_ ? f - placement_code_max_ : 1;
  std::int32_t cursor = 0;
  for (;;) {
    bool free = true;
    for (unsigned char b : list) {
      const std::int64_t cell = q + code(b);
      if (!Grow(da, cell)) return 0;
      if (da.check[cell] >= 0) {
        free = false;
        break;
      }
    }
    if (free) return static_cast<std::int32_t>(q);
    ++q;
    const std::int64_t e = -std::int64_t{da.check[cursor]};
    if (q < e) continue;
    if (e <= cursor || !Grow(da, e)) {
      // A free list that does not ascend: the array is damaged.
      err_exit(-1, "x_check free list");
      return 0;
    }
    cursor = static_cast<std::int32_t>(e);
    const std::int64_t next = -std::int64_t{da.check[cursor]} - placement_code_max_;
    if (next > q) q = next;
  }
}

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
  if (da.check[t] <= 0) da.check[p] = da.check[t];  // unlink t from the free list
  if (parent > 0) {
    da.check[t] = parent;
  } else {
    da.check[t] = da.check[p];
    da.check[p] = -t;
  }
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
  for (unsigned char b : children) da.check[da.base[oldNode] + code(b)] = newNode;
  return true;
}

std::int32_t DoubleArrayTrie::relocate(DoubleArray& da, std::int32_t a, std::int32_t o,
                                       unsigned char x, const List& list, bool suffix) {
  List extended = list;
  add_list(&extended, x);
  const std::int32_t oldBase = da.base[o];
  const std::int32_t newBase = x_check(da, extended);
  if (newBase <= 0) return 0;
  da.base[o] = newBase;
  for (unsigned char b : list) {
    const std::int32_t d = oldBase + code(b);
    const std::int32_t f = get_node(da, o, b);
    if (f == 0 || !w_check(da, f, o, suffix)) return 0;
    da.base[f] = da.base[d];
    if (suffix) LA_change(d, f);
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
    for (std::int32_t i = 2; i <= m; ++i) la_index_.emplace(la[i], i);
    la_index_valid_ = true;
  }
  if (auto it = la_index_.find(suffixNode); it != la_index_.end()) return it->second;
  if (!GrowLA(std::int64_t{m} + 1)) return 0;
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
    const std::int32_t p = S.check[node];
    if (p < 1 || p > S.check[1]) return false;
    tail->push_back(static_cast<char>(inv_code(node - S.base[p])));
    node = p;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Search

int DoubleArrayTrie::P_DA_SEAR(std::string_view key, int mode, CTrieParameters* params) {
  auto& P = arrays_.P;
  if (mode == kTrieInsert || mode == kTrieDelete) Touch();
  if (mode == kTrieInsert) {
    for (unsigned char b : key) {
      if (code(b) == 0) {
        err_exit(-1, "code");
        return 0;
      }
    }
    P.stat += static_cast<std::int32_t>(key.size());
  }
  const std::int32_t maxp = P.check[1];
  std::int32_t s = kRoot;
  std::size_t pos = 0;
  unsigned char last = 0;
  while (P.base[s] >= 0) {
    if (pos >= key.size()) return 0;  // a key without its terminator
    const unsigned char c = static_cast<unsigned char>(key[pos]);
    if (mode == kTrieEnumerate) {
      const std::int32_t end = Child(P, s, kKeyEnd);
      if (end != 0 && P.base[end] < 0) SaveMatchRec(-P.base[end], params);
    }
    const std::int32_t t = Child(P, s, c);
    if (t == 0 || t > maxp) {
      if (mode == kTrieInsert) a_insert(s, key.substr(pos));
      return 0;
    }
    if (mode == kTrieEnumerate && params) ++params->matched_length;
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
  if (last == kKeyEnd) {
    if (mode == kTrieDelete) {
      arrays_.rec_la[r] = 0;
      P.base[s] = 0;
      w_P_CHECK(s, 0);
    } else if (mode == kTrieEnumerate) {
      SaveMatchRec(r, params);
    }
    return r;
  }
  const std::int32_t laIndex = arrays_.rec_la[r];
  if (suf_sear(laIndex, key.substr(pos), mode, -r, s, params) == 0) return 0;
  if (mode == kTrieFind || mode == kTrieInsert) return r;
  if (mode == kTrieDelete) {
    arrays_.rec_la[r] = 0;
    P.base[s] = 0;
    w_P_CHECK(s, 0);
  }
  return 1;
}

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
  if (get_s_temp(get_LA_cont(laIndex), key.substr(i), &common, &newRest, &oldRest,
                 kTrieLongestPrefix, -r, params) == 1) {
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

int DoubleArrayTrie::get_s_temp(std::int32_t node, std::string_view rest, std::string* common,
                                std::string* newRest, std::string* oldRest, int mode,
                                std::int32_t negRecord, CTrieParameters* params) {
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
      if (mode == kTrieEnumerate && params) ++params->matched_length;
      node = p;
      continue;
    }
    const bool storedKeyEnds = node == endNode && p == kRoot;
    if (mode == kTrieEnumerate && storedKeyEnds) SaveMatchRec(-negRecord, params);
    if (mode == kTrieLongestPrefix) return storedKeyEnds ? 1 : 0;
    break;
  }
  const int result = (node == kRoot && i == rest.size()) ? 1 : 0;
  newRest->assign(rest.substr(i));
  while (node != kRoot) {
    const std::int32_t p = parentOf(node);
    if (p == 0 || ++steps > kMaxWalk) {
      err_exit(-1, "S_CHECK");
      return 0;
    }
    oldRest->push_back(static_cast<char>(inv_code(node - S.base[p])));
    node = p;
  }
  return result;
}

int DoubleArrayTrie::suf_sear(std::int32_t laIndex, std::string_view rest, int mode,
                              std::int32_t negRecord, std::int32_t s, CTrieParameters* params) {
  std::string common, newRest, oldRest;
  const int before = error_count_;
  if (get_s_temp(get_LA_cont(laIndex), rest, &common, &newRest, &oldRest, mode, negRecord,
                 params) == 1) {
    return 1;
  }
  if (mode == kTrieInsert && error_count_ == before) b_insert(common, newRest, oldRest, negRecord, s);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Insertion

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
    s = (n1 + 1 < n2) ? relocate(P, s, s, c, list1, false) : relocate(P, s, o, 0, list2, false);
    if (s == 0) return false;
  }
  return ins_str(true, s, rest, 0) != 0;
}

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
  P.base[d] = -r;
  return r;
}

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
  const std::int32_t q = x_check(P, pair);
  if (q == 0) return false;
  P.base[node] = q;
  if (ins_str(false, node, oldRest, negRecord) == 0) return false;
  return ins_str(true, node, newRest, 0) != 0;
}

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
    t = get_node(S, s, c);
    if (t == 0) return 0;
  }
  if (!w_S_CHECK(t, s)) return 0;
  return string_insert(t, rest.substr(1));
}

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

// ---------------------------------------------------------------------------------------------
// Files

namespace {

void PutInt(std::string* out, std::int32_t v) {
  out->append(reinterpret_cast<const char*>(&v), 4);
}

void PutRange(std::string* out, const std::vector<std::int32_t>& v, std::int32_t last) {
  const std::size_t count = static_cast<std::size_t>(last) + 1;
  const std::size_t have = std::min(count, v.size());
  out->append(reinterpret_cast<const char*>(v.data()), have * 4);
  out->append((count - have) * 4, '\0');
}

// Reads int32 values from a byte image, refusing to read past its end.
class SectionReader {
 public:
  SectionReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Int(std::int32_t* v) {
    if (size_ - pos_ < 4) return false;
    std::memcpy(v, data_ + pos_, 4);
    pos_ += 4;
    return true;
  }
  bool Range(std::vector<std::int32_t>* v, std::int32_t last) {
    const std::size_t count = static_cast<std::size_t>(last) + 1;
    if ((size_ - pos_) / 4 < count) return false;
    std::memcpy(v->data(), data_ + pos_, count * 4);
    pos_ += count * 4;
    return true;
  }
  bool AtEnd() const { return pos_ == size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

std::size_t CapacityFor(std::int64_t last, std::size_t initial, std::size_t step) {
  std::size_t size = initial;
  while (static_cast<std::size_t>(last) >= size) size += step;
  return size;
}

// Checks one double array as loaded: every value within the array, free cells listed in
// ascending order, so that no walk leaves the array or runs in a circle.
bool DoubleArraySound(const DoubleArray& da, std::int32_t max, bool prefix, std::int32_t recCap) {
  const std::int64_t limit = static_cast<std::int64_t>(da.base.size());
  if (da.check[1] != max) return false;
  for (std::int32_t i = 0; i <= max; ++i) {
    const std::int32_t b = da.base[i];
    const std::int32_t c = da.check[i];
    if (i >= 2) {
      if (c > max) return false;
      if (c < 0 && -std::int64_t{c} <= i) return false;
      if (c == 0) return false;
    }
    if (i == 0 && (c >= 0 || -std::int64_t{c} < 2)) return false;
    if (c < 0 && -std::int64_t{c} > limit) return false;
    if (b > 0 && std::int64_t{b} + kCodeMax >= limit + DoubleArrayTrie::kDaStep) return false;
    if (b < 0 && (!prefix || -std::int64_t{b} >= recCap)) return false;
  }
  return true;
}

}  // namespace

std::string DoubleArrayTrie::SerializeDa() const {
  std::string out;
  const std::int32_t n = arrays_.rec_la[0];
  const std::int32_t m = arrays_.LA[1];
  const std::int32_t mp = arrays_.P.check[1];
  const std::int32_t ms = arrays_.S.check[1];
  out.reserve((std::size_t(n) + m + 2 * std::size_t(mp) + 2 * std::size_t(ms) + 12) * 4);
  PutInt(&out, n);
  PutRange(&out, arrays_.rec_la, n);
  PutInt(&out, m);
  PutRange(&out, arrays_.LA, m);
  PutInt(&out, arrays_.P.stat);
  PutInt(&out, mp);
  PutRange(&out, arrays_.P.base, mp);
  PutRange(&out, arrays_.P.check, mp);
  PutInt(&out, arrays_.S.stat);
  PutInt(&out, ms);
  PutRange(&out, arrays_.S.base, ms);
  PutRange(&out, arrays_.S.check, ms);
  return out;
}

bool DoubleArrayTrie::ParseDa(const std::uint8_t* data, std::size_t size, TrieArrays* out) const {
  SectionReader in(data, size);
  TrieArrays a;  // every array is sized below, from the file's counts
  std::int32_t n, m, mp, ms;
  // Every count is checked against what the file still holds before anything grows.
  auto fits = [&](std::int32_t last, int copies) {
    return last >= 0 && std::int64_t{last} < kMaxCells &&
           (std::uint64_t(last) + 1) * 4 * copies <= size;
  };
  if (!in.Int(&n) || !fits(n, 1)) return false;
  a.rec_la.assign(CapacityFor(n, kRecStep, kRecStep), 0);
  if (!in.Range(&a.rec_la, n) || a.rec_la[0] != n) return false;
  if (!in.Int(&m) || m < 1 || !fits(m, 1)) return false;
  a.LA.assign(CapacityFor(m, kLaStep, kLaStep), 0);
  if (!in.Range(&a.LA, m) || a.LA[1] != m) return false;
  std::int32_t pstat;
  if (!in.Int(&pstat) || !in.Int(&mp) || mp < 1 || !fits(mp, 2)) return false;
  InitDoubleArray(a.P, CapacityFor(mp, kDaStep, kDaStep));
  a.P.stat = pstat;
  if (!in.Range(&a.P.base, mp) || !in.Range(&a.P.check, mp)) return false;
  std::int32_t sstat;
  if (!in.Int(&sstat) || !in.Int(&ms) || ms < 1 || !fits(ms, 2)) return false;
  InitDoubleArray(a.S, CapacityFor(ms, kDaStep, kDaStep));
  a.S.stat = sstat;
  if (!in.Range(&a.S.base, ms) || !in.Range(&a.S.check, ms)) return false;

  const std::int32_t recCap = static_cast<std::int32_t>(a.rec_la.size());
  for (std::int32_t r = 1; r <= n; ++r) {
    if (a.rec_la[r] < 0 || a.rec_la[r] > m) return false;
  }
  for (std::int32_t i = 2; i <= m; ++i) {
    if (a.LA[i] < 1 || a.LA[i] > ms) return false;
  }
  if (!DoubleArraySound(a.P, mp, true, recCap) || !DoubleArraySound(a.S, ms, false, recCap))
    return false;
  *out = std::move(a);
  return true;
}

int DoubleArrayTrie::LoadFile(std::string_view path) {
  Touch();
  plat::MappedFile file;
  if (!file.Open(path)) return 0;
  OnDaFileOpened('r', path);
  TrieArrays loaded;
  if (!ParseDa(file.data(), file.size(), &loaded)) {
    ResetArrays();
    ShowDictMessage(kMsgDamaged);
    return 0;
  }
  arrays_ = std::move(loaded);
  InvalidateLaIndex();
  return 1;
}

int DoubleArrayTrie::FirstLoadDatabase(std::string_view path) { return LoadFile(path); }

int DoubleArrayTrie::loadDatabase(std::string_view path) {
  ResetArrays();
  return LoadFile(path);
}

int DoubleArrayTrie::saveDatabase(std::string_view path) {
  da_path_.assign(path);
  if (!OnDaFileOpened('w', path)) return 0;
  return plat::WriteFileAtomic(path, SerializeDa()) ? 1 : 0;
}

}  // namespace tav
