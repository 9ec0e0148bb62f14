// Turns a UTF-8 file of named engine texts ([string], [pairs], [table] sections) into a
// header and a source file with the texts in Shift_JIS or KS X 1001; a [pairs NAME sjis>ks]
// section pairs Shift_JIS texts with KS X 1001 replacements.
#pragma once

#include <string>

namespace gen {

void WriteTextTables(const std::string& inPath, const std::string& headerPath,
                     const std::string& sourcePath);

}  // namespace gen
