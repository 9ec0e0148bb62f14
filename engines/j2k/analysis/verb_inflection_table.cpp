// The verb inflection table as the analyses read it.
#include "engines/j2k/analysis/verb_inflection.h"

#include "engines/j2k/analysis/verb_inflection_table.h"

namespace j2k {

// Lays the table out row by row in one array, built on the first call; a size that disagrees with
// the constants used to index it stops the build.
static_assert(std::size(VerbInflectionTable) == kVerbInflectionRows);
static_assert(std::size(VerbInflectionTable[0]) == kVerbForms);

const std::string* VerbInflectionCells() {
  static const std::vector<std::string> cells = [] {
    std::vector<std::string> t;
    t.reserve(static_cast<std::size_t>(kVerbInflectionRows * kVerbForms) + 1);
    for (const auto& row : VerbInflectionTable) t.insert(t.end(), std::begin(row), std::end(row));
    // Sits at index kVerbInflectionRows * kVerbForms, just past the last cell.
    t.emplace_back();
    return t;
  }();
  return cells.data();
}

}  // namespace j2k
