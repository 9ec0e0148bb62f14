// Where the open and save dialogs start: each use ("FILEOPEN", "FILESAVE") keeps the folder of
// the file last chosen through it and the filter then chosen, in the registry section "DIR".
#pragma once

#include <string>
#include <string_view>

namespace tav::app {

inline constexpr const char* kOpenDialogUse = "FILEOPEN";
inline constexpr const char* kSaveDialogUse = "FILESAVE";

struct FileDialogPlace {
  std::string folder;  // empty: none kept
  int filter = 1;      // counted from 1
};

FileDialogPlace LoadFileDialogPlace(std::string_view use);
// After a file was chosen: its folder and the filter are kept (nothing for a path without a
// folder or a use without a name). A cancelled dialog keeps nothing.
void SaveFileDialogPlace(std::string_view use, std::string_view chosenPath, int filter);

// The file kind the open dialog's entry asks for: 0 by the extension, 5 plain text, 1 bilingual.
int OpenKindOfEntry(int entry);

}  // namespace tav::app
