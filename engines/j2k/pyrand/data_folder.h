// The data folder of the Japanese-to-Korean engine: the folder J2K_InitializeEx names, else
// the installation's data folder. "JisJK.da" and the user dictionaries are found there.
#pragma once

#include <string>

// The folder, with a final separator.
std::string GetJ2KMainDir();
// Stores the folder (a final "\" is added unless it ends with a separator).
void SetJ2KDataFolder(const std::string& folder);
void ClearJ2KDataFolder();
