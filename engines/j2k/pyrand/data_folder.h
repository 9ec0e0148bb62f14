// The data folder of the Japanese-to-Korean engine: the folder J2K_InitializeEx names, else
// the installation's data folder. "JisJK.da" and the user dictionaries are found there.
#pragma once

#include <string>

#include "engines/j2k/include/j2k_export.h"

// The folder, with a final separator. Exported: hosts ask the library where its data is.
J2K_EXPORT std::string GetJ2KMainDir();
// Stores the folder (a final "\" is added unless it ends with a separator).
void SetJ2KDataFolder(const std::string& folder);
void ClearJ2KDataFolder();
