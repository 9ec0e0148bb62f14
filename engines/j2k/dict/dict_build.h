// Building the Japanese-to-Korean data folder from a readable source text, outside an
// initialised engine.
//
// The source folder holds "jisjk.src.txt": the lines of the dump "JKDic.src" written in UTF-8
// (field 1 Japanese, field 2 Korean). It becomes "JKDic.src" in Shift_JIS and KS X 1001, the
// engine's rebuild makes "JisJK_NEW.da"/".inf", which are installed as "JisJK.da" and
// "JisJK.inf", with empty user dictionaries and learned words where none exist yet.
#pragma once

#include <string>

namespace j2k {

// Converts one UTF-8 source line.
std::string ConvertSourceLine(const std::string& utf8Line, bool* ok);

struct BuildCounts {
  int lines = 0;
  int rejected = 0;
};

// Builds the data folder; false with a message in `report` when a file cannot be written or a
// source line was rejected.
bool BuildDataFolder(const std::string& sourceFolder, const std::string& dataFolder,
                     std::string* report, BuildCounts* counts = nullptr);

}  // namespace j2k
