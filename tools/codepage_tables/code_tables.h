// Builds the KS X 1001 / Shift_JIS conversion tables and writes them as C++.
#pragma once

#include <string>

#include "tools/codepage_tables/han_sources.h"

namespace gen {

// dataDir holds the hand-written lists; the result is written to outPath. Prints a summary
// of what the Unicode data decided. Throws std::runtime_error on any inconsistency.
// The KS X 1001 to Shift_JIS tables of the Korean-to-Japanese generation.
void WriteCodeTables(const std::string& dataDir, const HanSources& han, const std::string& outPath);
// The Shift_JIS to KS X 1001 tables both engines read; dataDir holds its list of deviations.
void WriteJisToKsTables(const std::string& dataDir, const HanSources& han,
                        const std::string& outPath);

}  // namespace gen
