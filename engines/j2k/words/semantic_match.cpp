// The hierarchy test over the semantic-code table.
#include "engines/j2k/words/semantic_match.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engines/j2k/words/literal_match.h"

namespace j2k {
namespace {

// Steps by three from the start, so a match straddling two units does not count: "BCD" is not
// found in "ABCDEF". One or two leftover letters at the end are ignored.
bool HasWholeUnit(std::string_view codes, std::string_view unit) {
  for (std::size_t i = 0; i + 3 <= codes.size(); i += 3) {
    if (codes.substr(i, 3) == unit) return true;
  }
  return false;
}

// Packs the first three bytes high to low, so "ABC" gives 0x414243 and integer order is byte
// order. `code` must hold at least three characters.
std::uint32_t CodeKey(std::string_view code) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[2]));
}

// The hierarchy's entries ordered by code (and by place among equal codes), made once.
class EntryIndex {
 public:
  EntryIndex() {
    for (int e = 0; e < tav::kSemanticCodeCount; ++e) {
      keys_[static_cast<std::size_t>(e)] = {CodeKey(std::string_view(tav::kSemanticHierarchy[e].code, 3)), e};
    }
    std::sort(keys_.begin(), keys_.end());
    for (std::size_t i = 0; i < keys_.size(); ++i) entries_[i] = keys_[i].second;
  }
  EntryRange Of(std::string_view code) const {
    const std::uint32_t key = CodeKey(code);
    // Entry numbers start at 0, so -1 sorts before them all and the search lands on the key's
    // first pair. For an absent code both ends of the range coincide.
    const auto from = std::lower_bound(keys_.begin(), keys_.end(), std::pair<std::uint32_t, int>{key, -1});
    auto to = from;
    while (to != keys_.end() && to->first == key) ++to;
    const int* base = entries_.data();
    return {base + (from - keys_.begin()), base + (to - keys_.begin())};
  }

 private:
  std::array<std::pair<std::uint32_t, int>, tav::kSemanticCodeCount> keys_{};
  std::array<int, tav::kSemanticCodeCount> entries_{};
};

const EntryIndex& Index() {
  static const EntryIndex index;
  return index;
}

// The first entry of the code, -1 when the table holds none.
int EntryOf(std::string_view code) {
  const EntryRange r = Index().Of(code);
  return r.first == r.last ? -1 : *r.first;
}

}  // namespace

EntryRange EntriesOfCode(std::string_view code) { return Index().Of(code); }

bool IsUnderEntry(int entry, std::string_view codes, std::string_view pattern) {
  // Also ends the climb below when a parent's code has no entry, since EntryOf then gives -1.
  if (entry < 0 || entry >= tav::kSemanticCodeCount) return false;
  const tav::SemanticNode& node = tav::kSemanticHierarchy[entry];
  char letters[3] = {node.code[0], node.code[1], node.code[2]};
  // With entry code "ABC" and pattern "A**", the unit looked for becomes "A**".
  for (std::size_t k = 0; k < 3 && k < pattern.size(); ++k) {
    if (pattern[k] == '*') letters[k] = '*';
  }
  if (MatchCodeUnits(std::string_view(letters, 3), codes)) return true;
  // Each parent is tested with the same pattern, so its wild positions carry upwards; the climb
  // ends only if the table's parent links form no cycle.
  for (int i = 0; i < tav::kMaxSemanticParents && node.parents[i][0]; ++i) {
    if (IsUnderEntry(EntryOf(std::string_view(node.parents[i], 3)), codes, pattern)) {
      return true;
    }
  }
  // Compared exactly, without the pattern's "*". The calls for parents run this loop too, so a
  // sibling listed among a parent's children also matches.
  for (int i = 0; i < tav::kMaxSemanticChildren && node.children[i][0]; ++i) {
    if (HasWholeUnit(codes, std::string_view(node.children[i], 3))) return true;
  }
  return false;
}

}  // namespace j2k
