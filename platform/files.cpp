#include "platform/files.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {
namespace {

std::vector<std::string> SplitParts(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The entry of `folder` named `name` whatever its case; empty when there is none.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
  std::string exact = Join(folder.empty() ? "" : folder, name);
  if (Exists(folder.empty() ? name : exact)) return name;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::string found;
  while (dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

bool IsWriteMode(const char* mode) {
  return std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr;
}

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

}  // namespace

std::string NormalizePath(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '\\') c = '/';
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out.push_back(c);
  }
  return out;
}

std::string FindPath(std::string_view path) {
  std::string normal = NormalizePath(path);
  if (normal.empty()) return {};
  if (Exists(normal)) return normal;
  bool absolute = normal.front() == '/';
  std::string current = absolute ? "/" : "";
  for (const std::string& part : SplitParts(normal)) {
    if (part == "." || part == "..") {
      current = current.empty() ? part : Join(current, part);
      continue;
    }
    std::string match = MatchInFolder(current, part);
    if (match.empty()) return {};
    current = current.empty() ? match : Join(current, match);
  }
  return current;
}

std::string PathForCreate(std::string_view path) {
  std::string normal = NormalizePath(path);
  if (normal.empty() || normal.back() == '/') return {};
  std::size_t slash = normal.rfind('/');
  std::string folder = slash == std::string::npos ? "" : normal.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? normal : normal.substr(slash + 1);
  std::string foundFolder;
  if (!folder.empty()) {
    foundFolder = folder == "/" ? "/" : FindPath(folder);
    if (foundFolder.empty()) return {};
  }
  std::string existing = MatchInFolder(foundFolder, name);
  return Join(foundFolder, existing.empty() ? name : existing);
}

std::FILE* OpenFile(std::string_view path, const char* mode) {
  std::string real = IsWriteMode(mode) ? PathForCreate(path) : FindPath(path);
  if (real.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  return std::fopen(real.c_str(), mode);
}

bool FileExists(std::string_view path) {
  std::string real = FindPath(path);
  struct stat st;
  return !real.empty() && ::stat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(std::string_view path) {
  std::string real = FindPath(path);
  struct stat st;
  return !real.empty() && ::stat(real.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::uint64_t> FileSize(std::string_view path) {
  std::string real = FindPath(path);
  struct stat st;
  if (real.empty() || ::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool RemoveFile(std::string_view path) {
  std::string real = FindPath(path);
  return !real.empty() && ::unlink(real.c_str()) == 0;
}

bool ReadWholeFile(std::string_view path, std::string* bytes) {
  std::FILE* f = OpenFile(path, "rb");
  if (f == nullptr) return false;
  bytes->clear();
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->append(buffer, n);
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

bool WriteFileAtomic(std::string_view path, std::string_view bytes) {
  std::string target = PathForCreate(path);
  if (target.empty()) return false;
  std::string temp = target + ".tmpXXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool ReplaceFile(std::string_view from, std::string_view to) {
  std::string source = FindPath(from);
  std::string target = PathForCreate(to);
  if (source.empty() || target.empty()) return false;
  return ::rename(source.c_str(), target.c_str()) == 0;
}

std::string InstallFolder() {
  if (const char* home = std::getenv("TAVLIN_HOME"); home != nullptr && *home != '\0') {
    return WithSlash(NormalizePath(home));
  }
  Dl_info info;
  if (::dladdr(reinterpret_cast<void*>(&InstallFolder), &info) != 0 && info.dli_fname) {
    std::string self = info.dli_fname;
    char resolved[PATH_MAX];
    if (::realpath(self.c_str(), resolved) != nullptr) self = resolved;
    std::size_t slash = self.rfind('/');
    if (slash != std::string::npos) return self.substr(0, slash + 1);
  }
  return "./";
}

std::string InstallDataFolder() { return InstallFolder() + "dat/"; }

namespace {
std::string MakeFolder(std::string folder) {
  folder = WithSlash(folder);
  std::string partial;
  for (const std::string& part : SplitParts(folder)) {
    partial += "/" + part;
    ::mkdir(partial.c_str(), 0700);
  }
  return folder;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? std::string(home) : std::string("/tmp");
}
}  // namespace

std::string UserConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base = xdg != nullptr && *xdg == '/' ? std::string(xdg) : HomeFolder() + "/.config";
  return MakeFolder(base + "/tavlin");
}

std::string UserRuntimeFolder() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg != nullptr && *xdg == '/' && Exists(xdg)) return MakeFolder(std::string(xdg) + "/tavlin");
  // A folder in /tmp is only used when it is ours alone: another user could have made it first.
  std::string folder = MakeFolder("/tmp/tavlin-" + std::to_string(::getuid()));
  struct stat st;
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 077) != 0) {
    return {};
  }
  return folder;
}

}  // namespace plat
