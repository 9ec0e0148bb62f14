// The handle blocks and the directory of top-level windows, as files in the runtime folder:
// "ipc/<block>.lock" and "ipc/<block>.sock" per block, "windows/<block>/<handle>" per listed
// window, and the index: an empty file "<handle>-<class hash>-<title hash>" per listed window,
// once in "windex/c<class hash>/" and once in "windex/t<title hash>/". FindWindow lists the one
// small folder of the class (or of the title when no class is given), whatever the number of
// windows.
//
// What a process that died left behind goes block by block, always under the block's lock, so
// that a process claiming the block at the same moment never loses a file of its own: the
// claimer clears its block, and whoever meets the block of a dead process (FindWindow, a look
// at one of its windows, a claim's short sweep of the folders) removes all of it, lock file
// included. A lock file is only trusted once locked while it is still the file of that name.
#include "platform/window_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "platform/files.h"

namespace plat::detail {

namespace {

std::string Folder(const char* name) { return UserRuntimeSubfolder(name); }

std::string LockPathForBlock(std::uint32_t block) {
  std::string folder = Folder("ipc");
  return folder.empty() ? std::string() : folder + std::to_string(block) + ".lock";
}

// The folder of a block's window entries, ending in '/'.
std::string BlockFolder(std::uint32_t block) {
  std::string folder = Folder("windows");
  return folder.empty() ? std::string() : folder + std::to_string(block) + "/";
}

std::string EntryPath(HWND hwnd) {
  std::string folder = BlockFolder(HandleBlockOf(hwnd));
  return folder.empty() ? std::string() : folder + std::to_string(hwnd);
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

std::uint64_t HashText(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string IndexName(const WindowEntry& entry) {
  char name[64];
  std::snprintf(name, sizeof name, "%u-%016llx-%016llx", entry.hwnd,
                static_cast<unsigned long long>(HashText(entry.className)),
                static_cast<unsigned long long>(HashText(entry.title)));
  return name;
}

// The index folder of a class ('c') or title ('t') hash, ending in '/'.
std::string IndexFolder(const std::string& index, char kind, std::uint64_t hash) {
  char name[24];
  std::snprintf(name, sizeof name, "%c%016llx/", kind, static_cast<unsigned long long>(hash));
  return index + name;
}

struct IndexEntry {
  HWND hwnd = 0;
  std::uint64_t classHash = 0;
  std::uint64_t titleHash = 0;
  std::string_view name;  // valid during the visit only
};

// Reads "<handle>-<16 hex digits>-<16 hex digits>"; false for any other name.
bool ParseIndexName(std::string_view name, IndexEntry* entry) {
  const char* p = name.data();
  const char* end = p + name.size();
  unsigned long long hwnd = 0;
  auto [afterHandle, handleError] = std::from_chars(p, end, hwnd);
  if (handleError != std::errc() || afterHandle == p || hwnd == 0 || hwnd > 0x7FFFFFFFull ||
      end - afterHandle != 34 || afterHandle[0] != '-' || afterHandle[17] != '-') {
    return false;
  }
  auto hex = [](const char* from, std::uint64_t* value) {
    auto [last, error] = std::from_chars(from, from + 16, *value, 16);
    return error == std::errc() && last == from + 16;
  };
  if (!hex(afterHandle + 1, &entry->classHash) || !hex(afterHandle + 18, &entry->titleHash)) {
    return false;
  }
  entry->hwnd = static_cast<HWND>(hwnd);
  entry->name = name;
  return true;
}

// Calls `visit` with every well-formed entry of one index folder, in no order.
template <typename Visit>
void VisitIndexFolder(const std::string& folder, Visit visit) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  IndexEntry entry;
  while (dirent* d = ::readdir(dir)) {
    if (ParseIndexName(d->d_name, &entry)) visit(entry);
  }
  ::closedir(dir);
}

// Calls `visit` once with every entry of the index (from the class folders).
template <typename Visit>
void VisitWholeIndex(const std::string& index, Visit visit) {
  std::vector<std::string> folders;
  if (DIR* dir = ::opendir(index.c_str())) {
    while (dirent* d = ::readdir(dir)) {
      if (d->d_name[0] == 'c' && std::strlen(d->d_name) == 17) {
        folders.push_back(index + d->d_name + "/");
      }
    }
    ::closedir(dir);
  }
  for (const std::string& folder : folders) VisitIndexFolder(folder, visit);
}

// Removes a window's two index entries, and their folders once empty.
void RemoveIndexEntry(const std::string& index, const IndexEntry& entry) {
  const std::string name(entry.name);
  for (const std::string& folder : {IndexFolder(index, 'c', entry.classHash),
                                    IndexFolder(index, 't', entry.titleHash)}) {
    if (::unlink((folder + name).c_str()) == 0) ::rmdir(folder.c_str());
  }
}

// Makes an empty file in the folder, making the folder first when needed (again when another
// process removed it as empty in between).
bool MakeIndexFile(const std::string& folder, const std::string& name) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    const int fd = ::open((folder + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
    if (errno != ENOENT || (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)) return false;
  }
  return false;
}

// The index names of this process's listed windows, so that a change of class or title
// replaces its name.
std::mutex g_indexMutex;
std::unordered_map<HWND, std::string> g_indexNames;

// True while `fd` is still open on the file at `path`: a lock taken on a file that another
// process removed (and perhaps made again) in the meantime guards nothing.
bool IsStillTheFile(int fd, const std::string& path) {
  struct stat open, named;
  return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

enum class BlockLock { kTaken, kInUse, kFailed };

// Locks the block's lock file (made when missing); on kTaken `*fd` holds the lock.
BlockLock LockBlock(std::uint32_t block, int* fd) {
  const std::string path = LockPathForBlock(block);
  for (int attempt = 0; attempt < 16; ++attempt) {
    const int f = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (f < 0) return BlockLock::kFailed;
    if (!LockByte(f, F_WRLCK, F_OFD_SETLK)) {
      ::close(f);
      return BlockLock::kInUse;
    }
    if (IsStillTheFile(f, path)) {
      *fd = f;
      return BlockLock::kTaken;
    }
    ::close(f);
  }
  return BlockLock::kInUse;
}

// Removes what the block's last owner left behind: its socket, its window entries and their
// index entries. The caller holds the block's lock.
void ClearBlock(std::uint32_t block) {
  ::unlink(SocketPathForBlock(block).c_str());
  const std::string folder = BlockFolder(block);
  const std::string index = Folder("windex");
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* d = ::readdir(dir)) {
      if (d->d_name[0] != '.') names.emplace_back(d->d_name);
    }
    ::closedir(dir);
  }
  for (const std::string& name : names) {
    const std::string path = folder + name;
    char* end = nullptr;
    const unsigned long hwnd = std::strtoul(name.c_str(), &end, 10);
    if (!index.empty() && *end == '\0' && hwnd != 0 && hwnd <= 0x7FFFFFFFul) {
      if (auto entry = ReadEntry(path, static_cast<HWND>(hwnd))) {
        const std::string indexName = IndexName(*entry);
        IndexEntry parsed;
        if (ParseIndexName(indexName, &parsed)) RemoveIndexEntry(index, parsed);
      }
    }
    ::unlink(path.c_str());
  }
}

// Clears a block whose owner has died, its folder and lock file too; `alsoRemove` runs while
// the block is held. False when the block is in use (then nothing is touched).
template <typename AlsoRemove>
bool RemoveDeadBlock(std::uint32_t block, AlsoRemove alsoRemove) {
  int fd = -1;
  if (LockBlock(block, &fd) != BlockLock::kTaken) return false;
  ClearBlock(block);
  ::rmdir(BlockFolder(block).c_str());
  alsoRemove();
  ::unlink(LockPathForBlock(block).c_str());
  ::close(fd);
  return true;
}

bool RemoveDeadBlock(std::uint32_t block) {
  return RemoveDeadBlock(block, [] {});
}

// Reads a block number or handle at the start of a name: 0 when there is none.
std::uint32_t LeadingNumber(const char* name, const char** rest) {
  unsigned long value = 0;
  auto [last, error] = std::from_chars(name, name + std::strlen(name), value);
  *rest = last;
  return error == std::errc() && last != name && value <= 0x7FFFFFFFul
             ? static_cast<std::uint32_t>(value)
             : 0;
}

// How many names of each folder one claim's sweep looks at: what dead processes left goes a
// bounded piece at a time, so that starting never waits on a folder full of leftovers.
constexpr int kSweepNamesPerFolder = 64;

// Calls `visit` with the names of a folder, at most `budget` of them.
template <typename Visit>
void VisitSomeNames(const std::string& folder, int budget, Visit visit) {
  DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (budget > 0) {
    dirent* d = ::readdir(dir);
    if (d == nullptr) break;
    if (d->d_name[0] == '.') continue;
    --budget;
    visit(d->d_name);
  }
  ::closedir(dir);
}

// Removes a piece of what processes that died left in the shared folders, never touching
// `mine` or a block in use.
void SweepLeftovers(std::uint32_t mine) {
  const std::string windows = Folder("windows");
  std::unordered_map<std::uint32_t, bool> live;  // by block, asked once
  VisitSomeNames(windows, kSweepNamesPerFolder, [&](const char* name) {
    const char* rest = nullptr;
    const std::uint32_t number = LeadingNumber(name, &rest);
    if (number == 0) return;
    if (number <= kLastHandleBlock && *rest == '\0') {
      if (number != mine) RemoveDeadBlock(number);
    } else if (number > kLastHandleBlock) {
      // An entry of the former single-folder layout, still written by older builds.
      const std::uint32_t block = HandleBlockOf(number);
      auto known = live.find(block);
      if (known == live.end()) known = live.emplace(block, IsHandleBlockLive(block)).first;
      if (!known->second) ::unlink((windows + name).c_str());
    }
  });
  VisitSomeNames(Folder("ipc"), kSweepNamesPerFolder, [&](const char* name) {
    const char* rest = nullptr;
    const std::uint32_t block = LeadingNumber(name, &rest);
    if (block != 0 && block != mine && block <= kLastHandleBlock &&
        (std::strcmp(rest, ".lock") == 0 || std::strcmp(rest, ".sock") == 0) &&
        !IsHandleBlockLive(block)) {
      RemoveDeadBlock(block);
    }
  });
  const std::string index = Folder("windex");
  int entries = kSweepNamesPerFolder;
  VisitSomeNames(index, kSweepNamesPerFolder, [&](const char* name) {
    if ((name[0] != 'c' && name[0] != 't') || std::strlen(name) != 17 || entries <= 0) return;
    const std::string folder = index + name + "/";
    VisitIndexFolder(folder, [&](const IndexEntry& entry) {
      if (--entries < 0) return;
      const std::uint32_t block = HandleBlockOf(entry.hwnd);
      if (block != mine && !IsHandleBlockLive(block)) {
        RemoveDeadBlock(block, [&] { RemoveIndexEntry(index, entry); });
      }
    });
    ::rmdir(folder.c_str());  // once empty
  });
}

}  // namespace

std::optional<std::uint32_t> ClaimHandleBlock() {
  if (LockPathForBlock(1).empty() || Folder("windows").empty()) return std::nullopt;
  // Start somewhere of our own, so that processes starting together rarely meet.
  const std::uint32_t start = static_cast<std::uint32_t>(::getpid()) % kLastHandleBlock;
  for (std::uint32_t i = 0; i < kLastHandleBlock; ++i) {
    const std::uint32_t block = (start + i) % kLastHandleBlock + 1;
    int fd = -1;
    const BlockLock taken = LockBlock(block, &fd);
    if (taken == BlockLock::kFailed) return std::nullopt;
    if (taken == BlockLock::kInUse) continue;
    // Ours until the process ends: the descriptor is never closed.
    ClearBlock(block);
    if (::mkdir(BlockFolder(block).c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    SweepLeftovers(block);
    return block;
  }
  return std::nullopt;
}

std::string SocketPathForBlock(std::uint32_t block) {
  std::string folder = Folder("ipc");
  return folder.empty() ? std::string() : folder + std::to_string(block) + ".sock";
}

namespace {

enum class BlockState { kNone, kDead, kLive };

BlockState StateOfBlock(std::uint32_t block) {
  const std::string path = LockPathForBlock(block);
  const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return BlockState::kNone;
  const bool live = LockByte(fd, F_WRLCK, F_OFD_GETLK);
  ::close(fd);
  return live ? BlockState::kLive : BlockState::kDead;
}

}  // namespace

bool IsHandleBlockLive(std::uint32_t block) { return StateOfBlock(block) == BlockState::kLive; }

bool PublishWindow(const WindowEntry& entry) {
  const std::string path = EntryPath(entry.hwnd);
  if (path.empty()) return false;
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
  const std::string temp = path + ".new";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fclose(f) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  const std::string index = Folder("windex");
  if (index.empty()) return false;
  const std::string name = IndexName(entry);
  std::lock_guard<std::mutex> lock(g_indexMutex);
  std::string& old = g_indexNames[entry.hwnd];
  if (old == name) return true;
  IndexEntry parsed;
  ParseIndexName(name, &parsed);
  // The title's entry first: a window found by its class is found by its title as well (the
  // usual wait is for the class).
  const std::string titleFolder = IndexFolder(index, 't', parsed.titleHash);
  if (!MakeIndexFile(titleFolder, name)) return false;
  if (!MakeIndexFile(IndexFolder(index, 'c', parsed.classHash), name)) {
    ::unlink((titleFolder + name).c_str());
    return false;
  }
  if (!old.empty() && ParseIndexName(old, &parsed)) RemoveIndexEntry(index, parsed);
  old = name;
  return true;
}

void UnpublishWindow(HWND hwnd) {
  const std::string path = EntryPath(hwnd);
  if (!path.empty()) ::unlink(path.c_str());
  const std::string index = Folder("windex");
  std::lock_guard<std::mutex> lock(g_indexMutex);
  auto it = g_indexNames.find(hwnd);
  if (it == g_indexNames.end()) return;
  IndexEntry parsed;
  if (!index.empty() && ParseIndexName(it->second, &parsed)) RemoveIndexEntry(index, parsed);
  g_indexNames.erase(it);
}

std::optional<WindowEntry> LookupWindow(HWND hwnd) {
  const std::string path = EntryPath(hwnd);
  if (path.empty()) return std::nullopt;
  const BlockState state = StateOfBlock(HandleBlockOf(hwnd));
  if (state == BlockState::kDead) RemoveDeadBlock(HandleBlockOf(hwnd));
  if (state != BlockState::kLive) return std::nullopt;
  return ReadEntry(path, hwnd);
}

std::vector<WindowEntry> ListOtherWindows(std::string_view className, std::string_view title) {
  std::vector<WindowEntry> entries;
  const std::string folder = Folder("windows");
  const std::string index = Folder("windex");
  if (folder.empty() || index.empty()) return entries;
  const pid_t me = ::getpid();
  const std::uint64_t classHash = HashText(className), titleHash = HashText(title);
  std::unordered_map<std::uint32_t, bool> live;  // by block, asked once
  // Every entry's block is checked, matching or not, so that what processes that died left
  // behind goes at the next look and the folder keeps only live windows.
  std::vector<HWND> wanted;
  auto look = [&](const IndexEntry& found) {
    const std::uint32_t block = HandleBlockOf(found.hwnd);
    auto known = live.find(block);
    if (known == live.end()) known = live.emplace(block, IsHandleBlockLive(block)).first;
    if (!known->second) {
      RemoveDeadBlock(block, [&] { RemoveIndexEntry(index, found); });
      return;
    }
    if ((!className.empty() && found.classHash != classHash) ||
        (!title.empty() && found.titleHash != titleHash)) {
      return;
    }
    wanted.push_back(found.hwnd);
  };
  if (!className.empty()) {
    VisitIndexFolder(IndexFolder(index, 'c', classHash), look);
  } else if (!title.empty()) {
    VisitIndexFolder(IndexFolder(index, 't', titleHash), look);
  } else {
    VisitWholeIndex(index, look);
  }
  // A handle is listed twice when its owner was killed while changing its class or title.
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  for (const HWND hwnd : wanted) {
    auto entry = ReadEntry(EntryPath(hwnd), hwnd);
    if (!entry || entry->pid == me) continue;
    if ((!className.empty() && entry->className != className) ||
        (!title.empty() && entry->title != title)) {
      continue;
    }
    entries.push_back(std::move(*entry));
  }
  std::sort(entries.begin(), entries.end(), [](const WindowEntry& a, const WindowEntry& b) {
    return a.created != b.created ? a.created < b.created : a.hwnd < b.hwnd;
  });
  return entries;
}

}  // namespace plat::detail
