// Where the Korean-to-Japanese dictionary files are found.
#include "engines/k2j/dict/data_folder.h"

namespace k2j {
namespace {
std::string& Folder() {
  static std::string folder;
  return folder;
}
}  // namespace

void SetDataFolder(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder.push_back('/');
  Folder() = std::move(folder);
}

const std::string& DataFolder() { return Folder(); }

}  // namespace k2j
