// An engine's data folder: the one its host names at initialisation (kept with a final
// separator, in a growable string), else the installation's data folder.
#pragma once

#include <mutex>
#include <string>

namespace tav {

class DataFolder {
 public:
  // Stores the folder: a final "\" is added unless it ends with a separator.
  void Set(const std::string& folder);
  void Clear();
  // The stored folder, or the installation's data folder when none is stored.
  std::string Get() const;

 private:
  mutable std::mutex mutex_;
  std::string folder_;
};

}  // namespace tav
