// The verb inflection table as the analyses read it.
#include "engines/j2k/analysis/verb_inflection.h"

#include "engines/j2k/analysis/verb_inflection_table.h"

namespace j2k {
namespace {

constexpr int kRows = static_cast<int>(std::size(VerbInflectionTable));
static_assert(std::size(VerbInflectionTable) == kFirstClassRow + kConjugationClasses);
static_assert(std::size(VerbInflectionTable[0]) == kVerbForms);

}  // namespace

const std::string& VerbInflection(int row, int column) {
  static const std::vector<std::vector<std::string>> table = [] {
    std::vector<std::vector<std::string>> t(kRows);
    for (int r = 0; r < kRows; ++r) t[r].assign(std::begin(VerbInflectionTable[r]), std::end(VerbInflectionTable[r]));
    return t;
  }();
  static const std::string empty;
  if (row < 0 || row >= kRows || column < 0 || column >= kVerbForms) return empty;
  return table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}  // namespace j2k
