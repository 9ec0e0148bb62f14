// Building the data folder from readable source texts, outside an initialised engine.
//
// The source folder holds "jiskj.src.txt" and "yongunkj.src.txt": the same TAB-terminated
// lines as the dumps "JisKJ.src" and "YongUnKJ.src", written in UTF-8. Their Korean fields
// become KS X 1001 and their Japanese fields Shift_JIS; the rebuilds of the engine then make
// the dictionary and the cache file, which are installed under the names the engine loads
// ("jiskj.da", "jiskj.inf", "YongUnKJ.dat"), with empty "userdict.kj" and "study.kj" and an
// empty rule-text file "rulekj.dat" where none exist yet.
#pragma once

#include <string>

namespace k2j {

// Converts one UTF-8 source line of the main dictionary (S Korean, D Japanese) or of the
// cache (S Korean, D Japanese, the three surface parts and the tail Korean).
std::string ConvertMainSourceLine(const std::string& utf8Line);
std::string ConvertCacheSourceLine(const std::string& utf8Line);

// Builds the data folder; false with a message in `report` when a file cannot be written or
// a source line was rejected.
bool BuildDataFolder(const std::string& sourceFolder, const std::string& dataFolder,
                     std::string* report);

}  // namespace k2j
