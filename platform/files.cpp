// Files and folders, with Windows-style paths found whatever their case.
#include "platform/files.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/message_box.h"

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

bool CanWriteFile(std::string_view path) {
  std::string real = FindPath(path);
  return !real.empty() && ::access(real.c_str(), W_OK) == 0;
}

bool CanReadFile(std::string_view path) {
  std::string real = FindPath(path);
  return !real.empty() && ::access(real.c_str(), R_OK) == 0;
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
  int error = 0;
  return ReadWholeFile(path, bytes, &error);
}

namespace {
std::atomic<detail::ReadCall> readCall{&::read};
}  // namespace

detail::ReadCall detail::ReplaceReadCall(ReadCall call) {
  return readCall.exchange(call != nullptr ? call : &::read);
}

bool ReadWholeFile(std::string_view path, std::string* bytes, int* error) {
  bytes->clear();
  const std::string real = FindPath(path);
  if (real.empty()) {
    *error = ENOENT;
    return false;
  }
  // Opened without waiting: a pipe nobody writes to would otherwise hold the reader for ever.
  const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *error = errno;
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0) {
    if (S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
      ::close(fd);
      *error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      return false;
    }
    if (S_ISREG(st.st_mode) && st.st_size > 0) bytes->reserve(static_cast<std::size_t>(st.st_size));
    if (!S_ISREG(st.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  const detail::ReadCall read = readCall.load();
  char buffer[65536];
  *error = 0;
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      bytes->append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      *error = errno;
      break;
    }
  }
  ::close(fd);
  if (*error != 0) bytes->clear();
  return *error == 0;
}

namespace {

constexpr int kMaxLinks = 40;            // as the kernel's own limit on a path's links
constexpr int kTempAttempts = 100;
constexpr std::string_view kTempTag = ".tmp-";
constexpr std::size_t kTempRandom = 6;   // characters that make the temporary name unique

// Whether a symbolic link may be followed where it lies, by the rule the kernel applies when
// its protected_symlinks setting is on: not in a folder that anyone may write to and that keeps
// others from removing what is not theirs (a sticky folder such as /tmp), unless the link is
// ours or the folder's owner's. Another user's link there could otherwise lead our write to
// any file of ours.
bool MayFollowLinkIn(const std::string& link, const struct stat& linkStat) {
  const std::size_t slash = link.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : link.substr(0, slash);
  struct stat dir;
  if (::stat(folder.c_str(), &dir) != 0) return false;
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return !shared || linkStat.st_uid == ::geteuid() || linkStat.st_uid == dir.st_uid;
}

// The file that writing to `path` reaches: symbolic links followed, a relative link taken
// from the link's folder. A dangling link gives the file it names. Empty on a loop, and when a
// link may not be followed (MayFollowLinkIn): `refused` then names that link.
std::string FollowLinks(std::string path, std::string* refused = nullptr) {
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (!MayFollowLinkIn(path, st)) {
      if (refused != nullptr) *refused = path;
      errno = EACCES;
      return {};
    }
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return {};
    target.resize(static_cast<std::size_t>(n));
    if (target.empty()) return {};
    if (target.front() != '/') {
      const std::size_t slash = path.rfind('/');
      target = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
    }
    path = std::move(target);
  }
  return {};
}

// Tells the user why a file was not written: the link that stood in its place.
void ReportRefusedLink(std::string_view path, const std::string& link) {
  MessageBox(0,
             "\"" + std::string(path) + "\" was not written: \"" + link + "\" is a symbolic link " +
                 "that another user made in a folder that everyone may write to, and following " +
                 "it could overwrite a file of yours. Save under another name or in a folder " +
                 "of your own.",
             "Tavlin", MB_OK | MB_ICONWARNING);
}

// Temporary files are named "<target's name, cut when needed>.tmp-<pid>-<random>", so that
// a later writer of the same file can tell the ones whose writer died and remove them.
std::string TemporaryStem(const std::string& target, std::string* folder) {
  const std::size_t slash = target.rfind('/');
  *folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  long limit = ::pathconf(folder->empty() ? "." : folder->c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = NAME_MAX;
  // The tag, the longest process id and its '-', the random characters.
  const std::size_t room = static_cast<std::size_t>(limit) - kTempTag.size() - 11 - kTempRandom;
  return name.substr(0, std::min(name.size(), room)) + std::string(kTempTag);
}

// Removes the temporary files of `target` left by writers that died mid-write.
void RemoveDeadTemporaries(const std::string& target) {
  std::string folder;
  const std::string stem = TemporaryStem(target, &folder);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(stem)) continue;
    std::string_view rest = name.substr(stem.size());
    std::size_t digits = 0;
    long long pid = 0;
    while (digits < rest.size() && digits < 10 && rest[digits] >= '0' && rest[digits] <= '9') {
      pid = pid * 10 + (rest[digits++] - '0');
    }
    if (digits == 0 || pid <= 0 || rest.size() != digits + 1 + kTempRandom || rest[digits] != '-') {
      continue;
    }
    // Only a writer that is gone: a live one (or one we may not signal) is still writing.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

// Creates a new temporary file beside `target` whose name fits the folder's name limit. The
// mode is given to open, so the umask applies without being touched.
int CreateTemporary(const std::string& target, mode_t mode, std::string* temp) {
  std::string folder;
  const std::string stem = TemporaryStem(target, &folder);
  const std::string prefix = folder + stem + std::to_string(::getpid()) + "-";
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::atomic<std::uint64_t> counter{0};
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    std::uint64_t seed = (static_cast<std::uint64_t>(::getpid()) << 32) ^
                         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    std::string candidate = prefix;
    for (std::size_t i = 0; i < kTempRandom; ++i, seed /= sizeof kAlphabet - 1)
      candidate.push_back(kAlphabet[seed % (sizeof kAlphabet - 1)]);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      *temp = std::move(candidate);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

namespace {
// StageFile, a new file made with `newMode` (the umask applies).
bool StageFileWithMode(std::string_view path, std::string_view bytes, mode_t newMode, StagedFile* staged) {
  *staged = StagedFile();
  const std::string found = PathForCreate(path);
  if (found.empty()) return false;
  std::string refused;
  const std::string target = FollowLinks(found, &refused);
  if (target.empty()) {
    if (!refused.empty()) {
      ReportRefusedLink(path, refused);
      errno = EACCES;
    }
    return false;
  }
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return false;
  RemoveDeadTemporaries(target);
  std::string temp;
  const int fd = CreateTemporary(target, exists ? (old.st_mode & 0600) : newMode, &temp);
  if (fd < 0) return false;
  bool ok = true;
  if (exists) {
    // Owner and group first: changing them may clear the set-id bits the mode then restores.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  }
  ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  staged->target = target;
  staged->temp = std::move(temp);
  return true;
}
}  // namespace

bool StageFile(std::string_view path, std::string_view bytes, StagedFile* staged) {
  return StageFileWithMode(path, bytes, 0666, staged);
}

void DiscardStaged(StagedFile* staged) {
  if (!staged->temp.empty()) ::unlink(staged->temp.c_str());
  staged->temp.clear();
}

namespace {
// Flushes the folder of a path, so that a rename in it survives a crash.
void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}
}  // namespace

bool CommitStaged(std::vector<StagedFile>* files) {
  // A second name for each file to be replaced, so that a failed rename can put back the
  // ones done before it.
  std::vector<std::string> kept(files->size());
  std::vector<bool> absent(files->size(), false);
  bool ok = true;
  std::size_t done = 0;
  for (; ok && done < files->size(); ++done) {
    StagedFile& f = (*files)[done];
    if (f.temp.empty()) {
      ok = false;
      break;
    }
    if (files->size() > 1) {
      std::string backup;
      const int fd = CreateTemporary(f.target, 0600, &backup);
      if (fd >= 0) {
        ::close(fd);
        ::unlink(backup.c_str());
        if (::link(f.target.c_str(), backup.c_str()) == 0) kept[done] = backup;
        else absent[done] = errno == ENOENT;
      }
    }
    if (::rename(f.temp.c_str(), f.target.c_str()) != 0) {
      ok = false;
      break;
    }
    f.temp.clear();
  }
  if (!ok) {
    // Put back what was replaced; a file that did not exist before is removed.
    for (std::size_t i = 0; i < done; ++i) {
      StagedFile& f = (*files)[i];
      if (!kept[i].empty())
        (void)::rename(kept[i].c_str(), f.target.c_str());
      else if (absent[i])
        ::unlink(f.target.c_str());
    }
  }
  for (std::size_t i = 0; i < files->size(); ++i) {
    if (!kept[i].empty()) ::unlink(kept[i].c_str());
    DiscardStaged(&(*files)[i]);
  }
  if (ok) {
    for (const StagedFile& f : *files) SyncFolderOf(f.target);
  }
  return ok;
}

std::string ResolveFilePath(std::string_view path) {
  const std::string found = PathForCreate(path);
  if (found.empty()) return {};
  const std::string target = FollowLinks(found);
  if (target.empty()) return {};
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  char real[PATH_MAX];
  if (name.empty() || name == "." || name == ".." || ::realpath(folder.c_str(), real) == nullptr) {
    return {};
  }
  // A link may name its file in another case than the folder holds it.
  const std::string matched = MatchInFolder(real, name);
  return Join(real, matched.empty() ? name : matched);
}

bool WriteFileAtomic(std::string_view path, std::string_view bytes) {
  std::vector<StagedFile> files(1);
  return StageFile(path, bytes, &files[0]) && CommitStaged(&files);
}

bool WritePrivateFileAtomic(std::string_view path, std::string_view bytes) {
  std::vector<StagedFile> files(1);
  return StageFileWithMode(path, bytes, 0600, &files[0]) && CommitStaged(&files);
}

void RemoveLeftoverTemporaries(std::string_view path) {
  const std::string found = PathForCreate(path);
  if (found.empty()) return;
  const std::string target = FollowLinks(found);
  if (!target.empty()) RemoveDeadTemporaries(target);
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
  if (home != nullptr && *home == '/') return home;
  // Without HOME, the home the user database gives: never a folder others can write.
  std::vector<char> buffer(16384);
  passwd entry;
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

// What is wrong with a runtime folder for this user; empty when it is a folder of ours that
// only we may enter.
std::string RuntimeFolderProblem(const std::string& folder) {
  struct stat st;
  if (::lstat(folder.c_str(), &st) != 0) return std::string("it cannot be made (") + std::strerror(errno) + ")";
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
  if (!S_ISDIR(st.st_mode)) return "it is not a folder";
  if (st.st_uid != ::getuid()) return "it belongs to another user (" + std::to_string(st.st_uid) + ")";
  if ((st.st_mode & 077) != 0) {
    char mode[16];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return std::string("others may use it (mode ") + mode + ", not 0700)";
  }
  return {};
}

}  // namespace

std::string UserConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base = xdg != nullptr && *xdg == '/' ? std::string(xdg) : HomeFolder() + "/.config";
  return MakeFolder(base + "/tavlin");
}

std::string UserRuntimeFolder() {
  // Made and checked once for each value of the variables it comes from: callers ask for it
  // on every message and lock.
  static std::mutex mutex;
  static std::string lastXdg, lastHome, lastFolder, reported;
  static bool known = false;
  const char* xdgValue = std::getenv("XDG_RUNTIME_DIR");
  const char* homeValue = std::getenv("HOME");
  const std::string xdg = xdgValue != nullptr ? xdgValue : "";
  const std::string home = homeValue != nullptr ? homeValue : "";
  std::lock_guard<std::mutex> lock(mutex);
  if (known && xdg == lastXdg && home == lastHome) return lastFolder;
  std::string folder;
  if (!xdg.empty() && xdg[0] == '/' && Exists(xdg)) {
    folder = xdg + "/tavlin";
  } else {
    // Never a shared folder such as /tmp, where another user could make ours first: a folder
    // in the user's own home.
    const std::string base = HomeFolder();
    if (!base.empty()) folder = base + "/.cache/tavlin/run";
  }
  std::string problem = folder.empty() ? std::string("there is no home folder") : std::string();
  if (!folder.empty()) {
    MakeFolder(folder);
    problem = RuntimeFolderProblem(folder);
  }
  std::string result = problem.empty() ? WithSlash(folder) : std::string();
  if (!problem.empty() && reported != folder + problem) {
    reported = folder + problem;
    MessageBox(0,
               "The folder \"" + folder + "\" cannot hold this program's windows, locks and " +
                   "settings: " + problem + ". Remove it, or set XDG_RUNTIME_DIR to a folder of " +
                   "your own.",
               "Tavlin", MB_OK | MB_ICONWARNING);
  }
  known = true;
  lastXdg = xdg;
  lastHome = home;
  lastFolder = result;
  return result;
}

std::string UserRuntimeSubfolder(std::string_view name) {
  const std::string root = UserRuntimeFolder();
  if (root.empty()) return {};
  const std::string folder = root + std::string(name);
  static std::mutex mutex;
  static std::set<std::string> made;
  std::lock_guard<std::mutex> lock(mutex);
  if (made.count(folder) == 0) {
    ::mkdir(folder.c_str(), 0700);
    made.insert(folder);
  }
  return folder + "/";
}

std::string TemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return WithSlash(tmp != nullptr && *tmp == '/' && Exists(tmp) ? std::string(tmp) : std::string("/tmp"));
}

PrivateFolder::PrivateFolder(std::string_view prefix) {
  std::string base = UserRuntimeFolder();
  if (base.empty()) base = TemporaryFolder();
  Make(base, prefix);
}

PrivateFolder::PrivateFolder(std::string_view prefix, std::string_view place) { Make(std::string(place), prefix); }

void PrivateFolder::Make(const std::string& place, std::string_view prefix) {
  std::string pattern = WithSlash(place) + std::string(prefix) + std::to_string(::getpid()) + "-XXXXXX";
  if (::mkdtemp(pattern.data()) != nullptr) path_ = WithSlash(pattern);
}

bool PrivateFolder::StillPrivate() const {
  if (path_.empty()) return false;
  struct stat st{};
  const std::string folder = path_.substr(0, path_.size() - 1);
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

PrivateFolder::~PrivateFolder() {
  if (path_.empty() || keep_) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

pid_t ProcessIdInName(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  long long pid = 0;
  std::size_t digits = 0;
  while (digits < name.size() && digits < 10 && name[digits] >= '0' && name[digits] <= '9')
    pid = pid * 10 + (name[digits++] - '0');
  if (digits == 0 || digits >= name.size() || name[digits] != '-' || pid > INT_MAX) return 0;
  return static_cast<pid_t>(pid);
}

bool ProcessRuns(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH); }

int RemoveFoldersWhere(const std::string& place, std::string_view prefix,
                       const std::function<bool(pid_t, std::time_t)>& goes) {
  DIR* dir = ::opendir(place.c_str());
  if (dir == nullptr) return 0;
  std::vector<std::string> picked;
  while (dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    struct stat st;
    if (!name.starts_with(prefix) || ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    if (goes(ProcessIdInName(name, prefix), st.st_mtime)) picked.push_back(WithSlash(place) + entry->d_name);
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& folder : picked) {
    std::error_code ignored;
    if (std::filesystem::remove_all(folder, ignored) > 0) ++removed;
  }
  return removed;
}

int RemoveDeadPrivateFolders(std::string_view prefix) {
  std::set<std::string> places = {TemporaryFolder()};
  if (const std::string runtime = UserRuntimeFolder(); !runtime.empty()) places.insert(runtime);
  int removed = 0;
  for (const std::string& place : places)
    removed += RemoveFoldersWhere(place, prefix, [](pid_t pid, std::time_t) { return pid != 0 && !ProcessRuns(pid); });
  return removed;
}

}  // namespace plat
