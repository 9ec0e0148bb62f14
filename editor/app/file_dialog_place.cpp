#include "editor/app/file_dialog_place.h"

#include "editor/app/app_settings.h"

namespace tav::app {

FileDialogPlace LoadFileDialogPlace(std::string_view use) {
  const std::string name(use);
  return FileDialogPlace{AppSettings::GetProfileString("DIR", name + "DIR", ""),
                         AppSettings::GetProfileInt("DIR", name + "FILTER", 1)};
}

void SaveFileDialogPlace(std::string_view use, std::string_view chosenPath, int filter) {
  const std::size_t slash = chosenPath.find_last_of('/');
  if (use.empty() || slash == std::string_view::npos) return;
  // The root's folder is "/", not the empty text before its slash.
  const std::string folder(chosenPath.substr(0, slash == 0 ? 1 : slash));
  const std::string name(use);
  AppSettings::WriteUserString("DIR", name + "DIR", folder);
  AppSettings::WriteUserInt("DIR", name + "FILTER", filter);
}

int OpenKindOfEntry(int entry) {
  switch (entry) {
    case 1: return 5;
    case 2: return 1;
    default: return 0;
  }
}

}  // namespace tav::app
