// Files and folders. Paths may be written the Windows way ("\dat\", "JisKJ.inf"): separators
// are normalised and each name is found whatever its case, as on the file system the system
// was designed for. A file being created keeps the name as the caller spells it, unless a file
// of the same name in another case already exists, which is then the one written.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace plat {

// Backslashes become '/', repeated separators collapse. "C:\x" keeps its drive as "C:/x",
// which never exists here.
PLAT_API std::string NormalizePath(std::string_view path);

// The existing file or folder the path names, each part matched without regard to case
// (an exact match wins); empty when there is none.
PLAT_API std::string FindPath(std::string_view path);

// The path to write for a new file: the folder found as by FindPath, the name as given,
// or the existing file whose name differs only in case. Empty when the folder is missing.
PLAT_API std::string PathForCreate(std::string_view path);

// fopen with the look-ups above: a read-only mode uses FindPath, a writing mode PathForCreate.
PLAT_API std::FILE* OpenFile(std::string_view path, const char* mode);

PLAT_API bool FileExists(std::string_view path);
// Whether the user may write the existing file (its permissions asked, the file not opened).
PLAT_API bool CanWriteFile(std::string_view path);
// Whether the user may read the existing file, asked the same way.
PLAT_API bool CanReadFile(std::string_view path);
PLAT_API bool FolderExists(std::string_view path);
PLAT_API std::optional<std::uint64_t> FileSize(std::string_view path);
PLAT_API bool RemoveFile(std::string_view path);
PLAT_API bool ReadWholeFile(std::string_view path, std::string* bytes);
// The same, telling why it failed: `error` is ENOENT when there is no such file, another errno
// value when the file is there but cannot be read, 0 on success.
// A path that names a folder, a pipe or a socket is no file to read (EISDIR, EINVAL): it is
// never opened for reading in a way that could wait for a writer.
PLAT_API bool ReadWholeFile(std::string_view path, std::string* bytes, int* error);

namespace detail {
// The call ReadWholeFile reads with: ::read unless a test puts another in its place, so that a
// failing disk can be shown whoever runs the test. Returns the call it replaced.
using ReadCall = ssize_t (*)(int fd, void* buffer, std::size_t size);
PLAT_API ReadCall ReplaceReadCall(ReadCall call);
}  // namespace detail

// The one file a path names, however it is spelled: absolute, each name found whatever its
// case, "." and ".." and symbolic links resolved. For a file that does not exist yet, its
// folder resolved and the name as PathForCreate gives it. Empty when the folder is missing, or
// when the name is a link that WriteFileAtomic refuses to follow.
PLAT_API std::string ResolveFilePath(std::string_view path);

// Writes the bytes to a temporary file beside the target, flushes it, and renames it over the
// target, so that a crash leaves either the old file or the new one whole. A symbolic link is
// followed: its target is replaced and the link stays. Only where the kernel's
// protected-symlinks rule would follow it, though: another user's link in a sticky folder that
// everyone may write to (as /tmp), not made by that folder's owner, is refused (false, errno
// EACCES, nothing written) and a message box says why. A file that exists keeps its mode (and,
// where the user may set them, its owner and group); a new one gets the mode the umask allows.
// The temporary file's name holds the writer's process id: the temporaries of the same
// target left by writers that died are removed by the next write.
PLAT_API bool WriteFileAtomic(std::string_view path, std::string_view bytes);
// The same, a new file made readable and writable by this user alone.
PLAT_API bool WritePrivateFileAtomic(std::string_view path, std::string_view bytes);
// Removes the temporaries that writers of the file who died mid-write left beside it (the next
// write would): a program that owns the file may clear them as it starts.
PLAT_API void RemoveLeftoverTemporaries(std::string_view path);
// A file written whole beside its target (a symbolic link followed) and flushed, not yet in
// place: several of them can be put in place together.
struct StagedFile {
  std::string target;
  std::string temp;  // empty once it is in place or discarded
};
// Writes the temporary file as WriteFileAtomic does; false (nothing left behind) when it fails.
PLAT_API bool StageFile(std::string_view path, std::string_view bytes, StagedFile* staged);
// Renames the staged files over their targets in order. When one fails, the files replaced
// before it get their old contents back and false is answered: all of them land or none.
// The temporaries are gone afterwards either way.
PLAT_API bool CommitStaged(std::vector<StagedFile>* files);
PLAT_API void DiscardStaged(StagedFile* staged);
// Renames `from` (usually a finished temporary file) over `to`, found as by PathForCreate.
PLAT_API bool ReplaceFile(std::string_view from, std::string_view to);

// The installation: the folder that holds the programs and libraries (with a final '/'),
// and its data folder "dat/" beside them. Overridden by the environment variable
// TAVLIN_HOME when it is set (tests point it at a build tree).
PLAT_API std::string InstallFolder();
PLAT_API std::string InstallDataFolder();

// The user's folders for settings and for runtime sockets and locks (created on demand). The
// runtime folder is "tavlin" in $XDG_RUNTIME_DIR or, without it, "~/.cache/tavlin/run"; it
// must be a folder of this user's that only this user may enter: otherwise it is empty, and
// what is wrong is reported once through the message box.
PLAT_API std::string UserConfigFolder();
PLAT_API std::string UserRuntimeFolder();
// The folder of that name in the runtime folder (made 0700 on first use), with a final '/';
// empty when there is no runtime folder.
PLAT_API std::string UserRuntimeSubfolder(std::string_view name);

// A folder of this process alone (mode 0700), made in the user's runtime folder or, without
// one, in the temporary folder ($TMPDIR or /tmp), named by the prefix, the process id and six
// characters. It is removed with everything in it when the object goes. Path() ends with '/';
// it is empty when the folder could not be made.
class PLAT_API PrivateFolder {
 public:
  explicit PrivateFolder(std::string_view prefix);
  // The same made in `place` instead.
  PrivateFolder(std::string_view prefix, std::string_view place);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::string& Path() const { return path_; }
  // Leaves the folder in place when the object goes, for files that another program may still
  // read after this one has ended: a later run removes it (RemoveFoldersWhere).
  void Keep() { keep_ = true; }
  // Whether the folder is still there as this user's alone: no link, mode 0700, ours.
  bool StillPrivate() const;

 private:
  void Make(const std::string& place, std::string_view prefix);
  std::string path_;
  bool keep_ = false;
};

// The temporary folder: $TMPDIR when it names a folder by an absolute path, else /tmp; with a
// final '/'.
PLAT_API std::string TemporaryFolder();

// Removes, with what they hold, the folders that PrivateFolder made with `prefix` for
// processes that no longer run (a program killed before it could remove its own), in the
// runtime folder and in the temporary folder: only this user's folders, never a link. Answers
// how many went.
PLAT_API int RemoveDeadPrivateFolders(std::string_view prefix);
// Removes, with what they hold, the folders in `place` whose names begin with `prefix` and that
// `goes` picks by the process id their name carries (ProcessIdInName, 0 for none) and the time
// they were last written: only this user's folders, never a link. Answers how many went.
PLAT_API int RemoveFoldersWhere(const std::string& place, std::string_view prefix,
                                const std::function<bool(pid_t, std::time_t)>& goes);

// The process id a name carries after `prefix` ("<prefix><id>-..."), or 0 when it carries none.
PLAT_API pid_t ProcessIdInName(std::string_view name, std::string_view prefix);
// Whether a process of that id runs (a process of another user counts).
PLAT_API bool ProcessRuns(pid_t pid);

}  // namespace plat
