// The data folder an engine's host names.
#include "engines/common/data_folder.h"

#include "platform/files.h"

namespace tav {

// Keeps one folder string behind a mutex; an empty string stands for no folder, which sends Get to
// the installation's folder.
void DataFolder::Set(const std::string& folder) {
  std::string f = folder;
  if (f.empty() || (f.back() != '\\' && f.back() != '/')) f += '\\';
  std::lock_guard<std::mutex> lock(mutex_);
  folder_ = std::move(f);
}

void DataFolder::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  folder_.clear();
}

std::string DataFolder::Get() const {
  {
    // The inner scope releases the lock before the platform call.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!folder_.empty()) return folder_;
  }
  return plat::InstallDataFolder();
}

}  // namespace tav
