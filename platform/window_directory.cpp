// The handle blocks and the directory of top-level windows, as files in the runtime folder:
// "ipc/<block>.lock" and "ipc/<block>.sock" per block, "windows/<handle>" per listed window.
#include "platform/window_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/files.h"

namespace plat::detail {

namespace {

std::string Folder(const char* name) { return UserRuntimeSubfolder(name); }

std::string LockPathForBlock(std::uint32_t block) {
  std::string folder = Folder("ipc");
  return folder.empty() ? std::string() : folder + std::to_string(block) + ".lock";
}

bool LockByte(int fd, short type, int command) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  return ::fcntl(fd, command, &lock) == 0 && (command != F_OFD_GETLK || lock.l_type != F_UNLCK);
}

// Texts in entries: control bytes and '%' as %XX, so each field stays on its line.
std::string Escape(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<WindowEntry> ReadEntry(const std::string& path, HWND hwnd) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return std::nullopt;
  WindowEntry entry;
  entry.hwnd = hwnd;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "pid") entry.pid = static_cast<pid_t>(std::atol(value.c_str()));
    if (key == "created") entry.created = std::strtoull(value.c_str(), nullptr, 10);
    if (key == "visible") entry.visible = value == "1";
    if (key == "class") entry.className = Unescape(value);
    if (key == "title") entry.title = Unescape(value);
    if (key == "placement") {
      WINDOWPLACEMENT& p = entry.placement;
      std::sscanf(value.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &p.flags, &p.showCmd,
                  &p.ptMinPosition.x, &p.ptMinPosition.y, &p.ptMaxPosition.x, &p.ptMaxPosition.y,
                  &p.rcNormalPosition.left, &p.rcNormalPosition.top, &p.rcNormalPosition.right,
                  &p.rcNormalPosition.bottom);
    }
  }
  if (entry.pid == 0) return std::nullopt;
  return entry;
}

std::vector<HWND> ListedHandles() {
  std::vector<HWND> handles;
  std::string folder = Folder("windows");
  DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
  if (dir == nullptr) return handles;
  while (dirent* d = ::readdir(dir)) {
    char* end = nullptr;
    unsigned long value = std::strtoul(d->d_name, &end, 10);
    if (end != d->d_name && *end == '\0' && value != 0 && value <= 0x7FFFFFFFul) {
      handles.push_back(static_cast<HWND>(value));
    }
  }
  ::closedir(dir);
  return handles;
}

}  // namespace

std::optional<std::uint32_t> ClaimHandleBlock() {
  if (LockPathForBlock(1).empty()) return std::nullopt;
  // Start somewhere of our own, so that processes starting together rarely meet.
  const std::uint32_t start = static_cast<std::uint32_t>(::getpid()) % kLastHandleBlock;
  for (std::uint32_t i = 0; i < kLastHandleBlock; ++i) {
    const std::uint32_t block = (start + i) % kLastHandleBlock + 1;
    int fd = ::open(LockPathForBlock(block).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    if (LockByte(fd, F_WRLCK, F_OFD_SETLK)) {
      // Ours until the process ends: the descriptor is never closed. What a dead owner left
      // behind goes.
      ::unlink(SocketPathForBlock(block).c_str());
      for (const HWND hwnd : ListedHandles()) {
        if (HandleBlockOf(hwnd) == block) UnpublishWindow(hwnd);
      }
      return block;
    }
    ::close(fd);
  }
  return std::nullopt;
}

std::string SocketPathForBlock(std::uint32_t block) {
  std::string folder = Folder("ipc");
  return folder.empty() ? std::string() : folder + std::to_string(block) + ".sock";
}

bool IsHandleBlockLive(std::uint32_t block) {
  int fd = ::open(LockPathForBlock(block).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool live = LockByte(fd, F_WRLCK, F_OFD_GETLK);
  ::close(fd);
  return live;
}

bool PublishWindow(const WindowEntry& entry) {
  std::string folder = Folder("windows");
  if (folder.empty()) return false;
  const WINDOWPLACEMENT& p = entry.placement;
  char placement[160];
  std::snprintf(placement, sizeof placement, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCmd,
                p.ptMinPosition.x, p.ptMinPosition.y, p.ptMaxPosition.x, p.ptMaxPosition.y,
                p.rcNormalPosition.left, p.rcNormalPosition.top, p.rcNormalPosition.right,
                p.rcNormalPosition.bottom);
  std::string text = "pid=" + std::to_string(entry.pid) + "\ncreated=" +
                     std::to_string(entry.created) + "\nvisible=" + (entry.visible ? "1" : "0") +
                     "\nclass=" + Escape(entry.className) + "\ntitle=" + Escape(entry.title) +
                     "\nplacement=" + placement + "\n";
  // Written beside and renamed into place: readers see the old entry or the new one. The
  // folder lives in memory or is thrown away with the session, so nothing is synced.
  const std::string path = folder + std::to_string(entry.hwnd);
  const std::string temp = path + ".new";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fclose(f) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

void UnpublishWindow(HWND hwnd) {
  std::string folder = Folder("windows");
  if (!folder.empty()) ::unlink((folder + std::to_string(hwnd)).c_str());
}

std::optional<WindowEntry> LookupWindow(HWND hwnd) {
  std::string folder = Folder("windows");
  if (folder.empty() || !IsHandleBlockLive(HandleBlockOf(hwnd))) return std::nullopt;
  return ReadEntry(folder + std::to_string(hwnd), hwnd);
}

std::vector<WindowEntry> ListOtherWindows() {
  std::vector<WindowEntry> entries;
  std::string folder = Folder("windows");
  if (folder.empty()) return entries;
  const pid_t me = ::getpid();
  for (HWND hwnd : ListedHandles()) {
    if (!IsHandleBlockLive(HandleBlockOf(hwnd))) {
      ::unlink((folder + std::to_string(hwnd)).c_str());  // left by a process that died
      continue;
    }
    auto entry = ReadEntry(folder + std::to_string(hwnd), hwnd);
    if (entry && entry->pid != me) entries.push_back(std::move(*entry));
  }
  std::sort(entries.begin(), entries.end(), [](const WindowEntry& a, const WindowEntry& b) {
    return a.created != b.created ? a.created < b.created : a.hwnd < b.hwnd;
  });
  return entries;
}

}  // namespace plat::detail
