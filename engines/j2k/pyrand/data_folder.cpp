// The engine's data folder.
#include "engines/j2k/pyrand/data_folder.h"

#include "engines/common/data_folder.h"

namespace {
// One folder for the whole process: a folder set through one engine object is what the others read
// too.
tav::DataFolder g_dataFolder;
}  // namespace

std::string GetJ2KMainDir() { return g_dataFolder.Get(); }
void SetJ2KDataFolder(const std::string& folder) { g_dataFolder.Set(folder); }
void ClearJ2KDataFolder() { g_dataFolder.Clear(); }
