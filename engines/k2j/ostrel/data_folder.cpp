// The data folder and the data file names.
#include "engines/k2j/ostrel/data_folder.h"

#include "engines/common/data_folder.h"

namespace {
tav::DataFolder g_dataFolder;  // the folder K2J_InitializeEx names
}  // namespace

void CGetFileNames::SetDataFolder(const std::string& folder) { g_dataFolder.Set(folder); }

void CGetFileNames::ClearDataFolder() { g_dataFolder.Clear(); }

std::string CGetFileNames::GetK2jDataDir() { return g_dataFolder.Get(); }

std::string CGetFileNames::GetMainDBFileName() { return GetK2jDataDir() + "jiskj.da"; }
std::string CGetFileNames::GetUserDBFileName() { return std::string(); }
// The Windows fallbacks (a shared web folder, drive X: and the current folder) are gone: a file
// is taken from the data folder only, so a stray copy where a program was started never loads.
std::string CGetFileNames::GetCacheDBFileName() { return GetK2jDataDir() + "YongUnKJ.dat"; }
std::string CGetFileNames::GetTekiRuleFileName() { return GetK2jDataDir() + "tekikj.dat"; }
std::string CGetFileNames::GetRuleFileName() { return GetK2jDataDir() + "rulekj.dat"; }
std::string CGetFileNames::GetTopicFileName() { return GetK2jDataDir() + "topickj.dat"; }
