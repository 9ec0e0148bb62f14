// Builds the conversion tables of the Korean-to-Japanese output and writes them as C++.
#pragma once

#include <string>

#include "tools/k2j_output_tables/han_sources.h"

namespace gen {

// dataDir holds the hand-written lists; the result is written to outPath. Prints a summary
// of what the Unicode data decided. Throws std::runtime_error on any inconsistency.
void WriteCodeTables(const std::string& dataDir, const HanSources& han, const std::string& outPath);

}  // namespace gen
