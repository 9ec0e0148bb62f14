// The hierarchy test over the semantic-code table.
#include "engines/j2k/words/semantic_match.h"

#include <string>

#include "engines/j2k/words/literal_match.h"

namespace j2k {
namespace {

bool HasWholeUnit(std::string_view codes, std::string_view unit) {
  for (std::size_t i = 0; i + 3 <= codes.size(); i += 3) {
    if (codes.substr(i, 3) == unit) return true;
  }
  return false;
}

}  // namespace

bool IsUnderEntry(int entry, std::string_view codes, std::string_view pattern) {
  if (entry < 0 || entry >= tav::kSemanticCodeCount) return false;
  const tav::SemanticNode& node = tav::kSemanticHierarchy[entry];
  std::string letters(node.code, 3);
  for (std::size_t k = 0; k < 3 && k < pattern.size(); ++k) {
    if (pattern[k] == '*') letters[k] = '*';
  }
  if (MatchCodeUnits(letters, codes)) return true;
  for (int i = 0; i < tav::kMaxSemanticParents && node.parents[i][0]; ++i) {
    if (IsUnderEntry(tav::FindSemanticNode(std::string_view(node.parents[i], 3)), codes, pattern)) {
      return true;
    }
  }
  for (int i = 0; i < tav::kMaxSemanticChildren && node.children[i][0]; ++i) {
    if (HasWholeUnit(codes, std::string_view(node.children[i], 3))) return true;
  }
  return false;
}

}  // namespace j2k
