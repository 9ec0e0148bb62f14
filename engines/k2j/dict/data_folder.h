// The data folder of the Korean-to-Japanese dictionaries. Dictionary files are looked for
// there only. The engine sets it once at start-up (tests point it at their own folders).
#pragma once

#include <string>

namespace k2j {

// Sets the folder; a final separator is added when missing.
void SetDataFolder(std::string folder);
// The folder with its final separator; empty until set.
const std::string& DataFolder();

}  // namespace k2j
