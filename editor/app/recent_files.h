// The recent-file list: the ten files last opened, newest first, kept in the user's profile
// under "Recent File List" as "File1" to "File10" and written again at every change, so that
// a second start sees it at once.
#pragma once

#include <string>
#include <vector>

namespace tav::app {

class RecentFiles {
 public:
  static constexpr int kCapacity = 10;
  // The first command of the list's menu entries; entry i is kFirstCommand + i.
  static constexpr int kFirstCommand = 57616;
  // Menu names are abbreviated to this many characters.
  static constexpr int kMenuChars = 30;

  // Reads the list from the profile (missing and empty entries are skipped).
  void Load();
  // Puts a file first (moving it there when listed), by its absolute name, and writes the list.
  void Add(const std::string& path);
  // Removes entry `index` (0-based) and writes the list.
  void Remove(int index);
  const std::vector<std::string>& Paths() const { return paths_; }

  // The menu text of entry `index`: its number as the access key and the abbreviated path.
  std::string MenuText(int index) const;
  // A path of at most `chars` characters (UTF-8): whole when it fits, else its first folder,
  // "..." and as many of its last parts as fit, else the file name alone.
  static std::string Abbreviate(const std::string& path, int chars);

 private:
  void Save() const;
  std::vector<std::string> paths_;
};

}  // namespace tav::app
