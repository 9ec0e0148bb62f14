// The double-array trie that both engines use as their dictionary index.
//
// A key (bytes of the engine's source code page, ending in the terminator 0x7F) maps to a
// record number. Four integer arrays make the index:
//  - the prefix double array (P_BASE, P_CHECK) holds every key up to the byte at which it
//    parts from all other keys; a negative P_BASE marks such a "separate" node and names
//    the key's first record;
//  - the suffix double array (S_BASE, S_CHECK) holds the remaining tails, each reversed, so
//    that keys with one ending share one path;
//  - the link array LA lists the suffix nodes at which stored tails end;
//  - rec_la gives, for each record number, the LA entry of its tail.
// The same arrays make up a ".da" file: four sections of little-endian int32, no header.
//
// The record file beside the ".da" file belongs to the engine: the engine derives from this
// class and is told through OnDaFileOpened whenever a ".da" file is loaded or saved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engines/common/engine_export.h"
#include "engines/common/trie_code.h"

namespace tav {

// Search modes of P_DA_SEAR.
enum TrieMode : int {
  kTrieFind = 1,
  kTrieInsert = 2,
  kTrieDelete = 3,
  kTriePrefixNode = 5,
  kTrieLongestPrefix = 6,  // the tail comparison of the longest-prefix search
};

// The state of one enumerating search (EnumeratePrefixes) between the trie and its caller. The engine's
// collector derives from it to add its hit lists.
struct TAV_ENGINE_EXPORT CTrieParameters {
  virtual ~CTrieParameters() = default;
  std::int32_t filter = 0;
  std::int32_t matched_length = 0;
  std::int32_t count = 0;
  std::string_view text;  // the text searched; it outlives the search
  std::int32_t last_node = 0;
};

// One double array with its statistic (total length of the strings ever inserted).
struct DoubleArray {
  std::vector<std::int32_t> base;
  std::vector<std::int32_t> check;
  std::int32_t stat = 0;
};

// All four arrays: what a ".da" file holds. Swapped in and out whole while a specialist
// dictionary is searched.
struct TrieArrays {
  std::vector<std::int32_t> rec_la;
  std::vector<std::int32_t> LA;
  DoubleArray P;
  DoubleArray S;
};

class TAV_ENGINE_EXPORT DoubleArrayTrie {
 public:
  static constexpr std::int32_t kRecStep = 40000;
  static constexpr std::int32_t kLaStep = 100000;
  static constexpr std::int32_t kDaStep = 100000;
  // No array grows beyond this many cells; a larger index means a damaged file.
  static constexpr std::int64_t kMaxCells = std::int64_t{1} << 26;

  DoubleArrayTrie();
  virtual ~DoubleArrayTrie();
  DoubleArrayTrie(const DoubleArrayTrie&) = delete;
  DoubleArrayTrie& operator=(const DoubleArrayTrie&) = delete;

  static int code(unsigned char b) { return TrieCode(b); }
  static unsigned char inv_code(int n);

  // Search (1), insert (2), delete (3), enumerate the stored prefixes of the text (4) or
  // return the key's separate prefix node (5). The key ends in 0x7F.
  // Find: the key's first record number or 0. Insert: 0 for a new key (its record number is
  // then rec_la[0] + 1, which the caller writes and counts), else the existing record number.
  // Delete: the record number (key wholly in the prefix array) or 1; 0 when not stored.
  int P_DA_SEAR(std::string_view key, int mode, CTrieParameters* params = nullptr);
  // Longest stored key that is a prefix of the key (a word followed by 0x7F); `matched`
  // receives it without the terminator. Returns its record number or 0.
  int zuvP_DA_SEAR(std::string_view key, int mode, std::string& matched,
                   CTrieParameters* params = nullptr);
  // The enumerating search of params->text as it stands, without a terminator: the
  // end of the text stops the walk as a byte no key holds would. Each stored key that begins
  // the text goes to SaveMatchRec, shorter keys first, params->matched_length being its
  // length; nothing is copied.
  void EnumeratePrefixes(CTrieParameters* params);

  // Record index.
  std::int32_t ch_rec_la(std::int32_t r) const;  // rec_la[r], 0 outside the array
  bool w_rec(std::int32_t r, std::int32_t value);  // rec_la[r] = value (grows as needed)
  std::int32_t rec_count() const { return arrays_.rec_la[0]; }
  std::int32_t rec_capacity() const { return static_cast<std::int32_t>(arrays_.rec_la.size()); }
  // Grows with every change of what a search can find (keys added or removed, record links,
  // a load; the records themselves in a derived class): answers kept from earlier searches
  // hold while it stays the same.
  std::uint64_t revision() const { return revision_; }
  std::int32_t REC_LA_ADD(std::int32_t laIndex);
  bool REC_LA_ADD2(std::int32_t negRecord, std::int32_t laIndex);

  // Link array.
  std::int32_t get_LA_add(std::int32_t suffixNode);
  std::int32_t get_LA_cont(std::int32_t index) const;
  void LA_change(std::int32_t oldNode, std::int32_t newNode);

  // Prefix-array cells.
  std::int32_t ch_P_BASE(std::int32_t cell) const;
  std::int32_t ch_S_BASE(std::int32_t cell) const;
  bool set_P_BASE(std::int32_t cell, std::int32_t value);
  int change_P_BASE(std::int32_t a, std::int32_t b);
  std::int32_t maxP() const { return arrays_.P.check[1]; }
  std::int32_t maxS() const { return arrays_.S.check[1]; }
  bool w_P_CHECK(std::int32_t t, std::int32_t parent);
  bool w_S_CHECK(std::int32_t t, std::int32_t parent);

  // The stored tail that ends at LA entry `laIndex`, read forwards (ends in 0x7F).
  bool ReadTail(std::int32_t laIndex, std::string* tail) const;

  // The last separate prefix node reached by a search without parameters.
  std::int32_t last_node() const { return last_node_; }

  // Whole-file load and save. FirstLoadDatabase loads into the arrays as they are (fresh),
  // loadDatabase first resets them. A missing file gives 0 and leaves the initial state; a
  // damaged one is refused with a message and leaves the initial state too. saveDatabase
  // writes a temporary file and renames it over the target.
  int FirstLoadDatabase(std::string_view path);
  int loadDatabase(std::string_view path);
  int saveDatabase(std::string_view path);
  const std::string& da_path() const { return da_path_; }

  // The serialised ".da" form of the arrays, and its parser (false for a damaged image).
  std::string SerializeDa() const;
  bool ParseDa(const std::uint8_t* data, std::size_t size, TrieArrays* out) const;

  // Back to the initial state (empty arrays).
  void ResetArrays();
  // Exchanges the arrays with another set (the specialist dictionaries).
  void SwapArrays(TrieArrays& other);
  static TrieArrays InitialArrays();
  const TrieArrays& arrays() const { return arrays_; }

  // The operations' consistency checks report here; a report stops the operation. The count
  // lets tests and callers see that something was refused.
  int error_count() const { return error_count_; }

 protected:
  // Told when a ".da" file has been opened: mode 'r' (loaded) or 'w' (about to be written).
  // The engine switches its record file; returning false stops a save before the ".da"
  // file is touched.
  virtual bool OnDaFileOpened(char mode, std::string_view daPath) { return true; }
  // The collector of enumerating searches.
  virtual void SaveMatchRec(std::int32_t r, CTrieParameters* params) {}
  // Consistency failure (silent: counted only).
  void err_exit(int code, const char* message);
  // The largest transition code the node placement reckons with (the keys of a dictionary
  // whose bytes use the codes above it place their nodes further apart).
  void set_placement_code_max(int code) { placement_code_max_ = code; }
  // Records a change of what a search can find (see revision()).
  void Touch() { ++revision_; }

  // For a trie that opens its file as it is made: its arrays are left empty instead of being
  // built for an empty trie (some two megabytes) only to be replaced by the file's. Its maker
  // loads the file, or calls ResetArrays where none loads, before anything else.
  struct OpenedLater {};
  explicit DoubleArrayTrie(OpenedLater) {}
  bool HasArrays() const { return !arrays_.P.base.empty(); }

  // Child cell of s for byte x without changing anything; 0 when there is none.
  std::int32_t Child(const DoubleArray& da, std::int32_t s, unsigned char x) const {
    if (s < 1 || static_cast<std::size_t>(s) >= da.base.size()) return 0;
    const std::int32_t b = da.base[s];
    const int c = code(x);
    if (b <= 0 || c == 0) return 0;
    const std::int64_t t = std::int64_t{b} + c;
    if (t > da.check[1] || static_cast<std::size_t>(t) >= da.check.size()) return 0;
    return da.check[t] == s ? static_cast<std::int32_t>(t) : 0;
  }

  TrieArrays arrays_;
  std::int32_t last_node_ = 0;
  std::string da_path_;

 private:
  using List = std::string;  // child bytes of a node

  bool Grow(DoubleArray& da, std::int64_t index);
  bool GrowRec(std::int64_t index);
  bool GrowLA(std::int64_t index);
  std::int32_t get_node(DoubleArray& da, std::int32_t s, unsigned char x);
  std::int32_t x_check(DoubleArray& da, const List& list);
  bool w_check(DoubleArray& da, std::int32_t t, std::int32_t parent, bool suffix);
  int set_list(const DoubleArray& da, std::int32_t s, List* out) const;
  static void add_list(List* list, unsigned char b);
  std::int32_t relocate(DoubleArray& da, std::int32_t a, std::int32_t o, unsigned char x,
                        const List& list, bool suffix);
  bool change_arc(DoubleArray& da, std::int32_t oldNode, std::int32_t newNode, bool suffix);

  bool a_insert(std::int32_t s, std::string_view rest);
  std::int32_t ins_str(bool isNew, std::int32_t s, std::string_view rest, std::int32_t negRecord);
  bool b_insert(std::string_view common, std::string_view newRest, std::string_view oldRest,
                std::int32_t negRecord, std::int32_t s);
  int suf_sear(std::int32_t laIndex, std::string_view rest, int mode, std::int32_t negRecord,
               std::int32_t s, CTrieParameters* params);
  // The stored tail at LA entry `laIndex` compared with the rest of an enumerated text; the
  // key of record r is reported when the rest runs past its end.
  void EnumerateTail(std::int32_t laIndex, std::string_view rest, std::int32_t r,
                     CTrieParameters* params);
  int get_s_temp(std::int32_t node, std::string_view rest, std::string* common,
                 std::string* newRest, std::string* oldRest, int mode);
  std::int32_t S_DA_ADD(std::string_view tail);
  std::int32_t branch_insert(std::int32_t s, std::string_view rest);
  std::int32_t string_insert(std::int32_t s, std::string_view rest);

  void InvalidateLaIndex() { la_index_valid_ = false; }
  int LoadFile(std::string_view path);

  std::uint64_t revision_ = 0;
  int error_count_ = 0;
  int placement_code_max_ = kPlacementCodeMax;
  // Suffix node -> first LA index holding it, built on demand (the link array is otherwise
  // scanned whole for every tail added).
  std::unordered_map<std::int32_t, std::int32_t> la_index_;
  bool la_index_valid_ = false;
};

}  // namespace tav
