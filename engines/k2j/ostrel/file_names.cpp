// The data folder and the data file names.
#include "engines/k2j/ostrel/file_names.h"

#include <mutex>

#include "platform/files.h"

namespace {
std::mutex g_folderMutex;
std::string g_dataFolder;  // empty until K2J_InitializeEx names one
}  // namespace

void CGetFileNames::SetDataFolder(const std::string& folder) {
  std::string f = folder;
  if (f.empty() || (f.back() != '\\' && f.back() != '/')) f += '\\';
  std::lock_guard<std::mutex> lock(g_folderMutex);
  g_dataFolder = f;
}

void CGetFileNames::ClearDataFolder() {
  std::lock_guard<std::mutex> lock(g_folderMutex);
  g_dataFolder.clear();
}

std::string CGetFileNames::GetK2jDataDir() {
  {
    std::lock_guard<std::mutex> lock(g_folderMutex);
    if (!g_dataFolder.empty()) return g_dataFolder;
  }
  return plat::InstallDataFolder();
}

std::string CGetFileNames::GetMainDBFileName() { return GetK2jDataDir() + "jiskj.da"; }
std::string CGetFileNames::GetUserDBFileName() { return std::string(); }
// The Windows fallbacks (a shared web folder, drive X: and the current folder) are gone: a file
// is taken from the data folder only, so a stray copy where a program was started never loads.
std::string CGetFileNames::GetCacheDBFileName() { return GetK2jDataDir() + "YongUnKJ.dat"; }
std::string CGetFileNames::GetTekiRuleFileName() { return GetK2jDataDir() + "tekikj.dat"; }
std::string CGetFileNames::GetRuleFileName() { return GetK2jDataDir() + "rulekj.dat"; }
std::string CGetFileNames::GetTopicFileName() { return GetK2jDataDir() + "topickj.dat"; }
