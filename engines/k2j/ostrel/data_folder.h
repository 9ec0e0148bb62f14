// The engine's data folder and the names of its data files in it.
#pragma once

#include <string>

#include "engines/k2j/include/k2j_export.h"

class K2J_EXPORT CGetFileNames {
 public:
  // The folder given to K2J_InitializeEx (with a final separator); without one, the
  // installation's data folder. Data files are looked for there only.
  static std::string GetK2jDataDir();
  static std::string GetMainDBFileName();   // "jiskj.da"
  static std::string GetUserDBFileName();   // always empty
  static std::string GetCacheDBFileName();  // "YongUnKJ.dat"
  static std::string GetTekiRuleFileName(); // "tekikj.dat"
  static std::string GetRuleFileName();     // "rulekj.dat"
  static std::string GetTopicFileName();    // "topickj.dat"

  // Stores the folder of K2J_InitializeEx: a final "\" is added unless it ends with one.
  static void SetDataFolder(const std::string& folder);
  static void ClearDataFolder();
};
