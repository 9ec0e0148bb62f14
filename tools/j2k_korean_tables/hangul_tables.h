// The code tables of the Korean generation: the Johab codes of the 2,350 KS X 1001 syllables
// and the hanja reading table (runs of KS X 1001 hanja sharing a Hangul reading).
#pragma once

#include <string>

namespace gen {

// Reads libhangul's hanja list (and UnicodeData.txt for the compatibility ideographs) and writes the tables' header and source; prints the number
// of reading rows and the hanja whose reading had to be guessed.
void WriteHangulTables(const std::string& hanjaListPath, const std::string& unicodeDataPath, const std::string& headerPath,
                       const std::string& sourcePath);

}  // namespace gen
