// The recent-file list in the user's profile.
#include "editor/app/recent_files.h"

#include <algorithm>

#include "editor/app/app_settings.h"
#include "platform/files.h"

namespace tav::app {
namespace {

constexpr const char* kRecentSection = "Recent File List";

std::string EntryName(int i) { return "File" + std::to_string(i + 1); }

// Characters of a UTF-8 text (bytes that begin no character are counted alone).
int Chars(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

void RecentFiles::Load() {
  paths_.clear();
  for (int i = 0; i < kCapacity; ++i) {
    std::string path = AppSettings::GetUserString(kRecentSection, EntryName(i), "");
    if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end())
      paths_.push_back(std::move(path));
  }
}

void RecentFiles::Add(const std::string& given) {
  if (given.empty()) return;
  // The list is read from any folder the next start runs in: its names are absolute.
  const std::string full = plat::ResolveFilePath(given);
  const std::string& path = full.empty() ? given : full;
  std::erase(paths_, path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > static_cast<std::size_t>(kCapacity)) paths_.resize(kCapacity);
  Save();
}

void RecentFiles::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(paths_.size())) return;
  paths_.erase(paths_.begin() + index);
  Save();
}

void RecentFiles::Save() const {
  for (int i = 0; i < kCapacity; ++i) {
    if (i < static_cast<int>(paths_.size()))
      AppSettings::WriteUserString(kRecentSection, EntryName(i), paths_[i]);
    else
      AppSettings::DeleteUserValue(kRecentSection, EntryName(i));
  }
}

std::string RecentFiles::Abbreviate(const std::string& path, int chars) {
  if (Chars(path) <= chars) return path;
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The root and first folder stay, then "...", then the last parts that fit.
  const std::size_t second = path.find('/', path[0] == '/' ? 1 : 0);
  if (second != std::string::npos && second < slash) {
    const std::string head = path.substr(0, second + 1) + "...";
    std::string tail = path.substr(slash);
    if (Chars(head + tail) <= chars) {
      for (std::size_t at = slash; at > second;) {
        const std::size_t before = path.find_last_of('/', at - 1);
        if (before == std::string::npos || before <= second) break;
        const std::string longer = path.substr(before);
        if (Chars(head + longer) > chars) break;
        tail = longer;
        at = before;
      }
      return head + tail;
    }
  }
  return name;
}

std::string RecentFiles::MenuText(int index) const {
  if (index < 0 || index >= static_cast<int>(paths_.size())) return {};
  std::string text = Abbreviate(paths_[index], kMenuChars);
  // An ampersand in a name is shown, not taken as an access key.
  std::string escaped;
  for (char c : text) {
    if (c == '&') escaped += '&';
    escaped += c;
  }
  const int number = index + 1;
  return (number < 10 ? "&" + std::to_string(number) : "1&0") + " " + escaped;
}

}  // namespace tav::app
