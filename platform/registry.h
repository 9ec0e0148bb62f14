// The registry: settings kept by key and value name, in files. HKEY_CURRENT_USER is the file
// "registry.reg" in the user's config folder and HKEY_CLASSES_ROOT "classes.reg" beside it.
// HKEY_LOCAL_MACHINE is two layers: the machine-wide "machine.reg" beside the programs, which
// is only read, under the user's own "local_machine.reg" in the config folder, which takes
// every write and whose values win over the machine-wide ones when read. Key paths are separated by backslashes; key and value names are
// compared without regard to ASCII case and keep the case they were written with. The
// unnamed value of a key has the empty name.
//
// The file is found whatever the case, the folders and the links it is reached through, and
// every spelling of it is the same hive. Every write is one locked cycle of read, change and
// rename over the file, so processes writing different values at once lose none of them;
// what a hive keeps from an earlier read is used only while the file still holds the same
// bytes. A file that is read but is not a registry is moved aside (to
// "<name>.corrupt-<time>"), reported through the message box, and the registry goes on empty;
// it is never overwritten. A file that is there but cannot be read (no permission, an I/O
// error) is left as it is: reads find nothing in it, writes are refused (kAccessDenied,
// kIoError), and it is reported through the message box.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace plat {

enum class RegType : std::uint32_t {
  kNone = 0,
  kString = 1,
  kExpandString = 2,  // a text whose %NAME% references name environment variables
  kBinary = 3,
  kDword = 4
};

// The text with every %NAME% whose variable is set in the environment replaced by its value;
// a reference to a variable that is not set, and a lone '%', stay as they are.
PLAT_API std::string ExpandEnvironmentStrings(std::string_view text);

struct PLAT_API RegValue {
  RegType type = RegType::kNone;
  std::string data;  // the text without its terminator, the bytes, or a DWORD as 4 bytes LE

  static RegValue String(std::string_view text);
  static RegValue ExpandString(std::string_view text);
  static RegValue Dword(std::uint32_t value);
  static RegValue Binary(std::string_view bytes);
  // The value as that type, or empty when it has another type.
  std::optional<std::string> AsString() const;
  std::optional<std::uint32_t> AsDword() const;
  // A plain text as it is, an expandable one expanded from the environment; empty otherwise.
  std::optional<std::string> AsExpandedString() const;
  bool operator==(const RegValue&) const = default;
};

enum class RegStatus { kOk, kNotFound, kAccessDenied, kHasSubkeys, kIoError };

class PLAT_API RegistryHive {
 public:
  // A hive kept in `filePath`; a read-only hive refuses every change.
  RegistryHive(std::string filePath, bool writable);
  // A writable hive laid over a read-only one: reads look here first, then beneath; changes
  // land here only. A value or key that exists beneath cannot be deleted (kAccessDenied).
  RegistryHive(std::string filePath, const RegistryHive* beneath);
  ~RegistryHive();
  RegistryHive(const RegistryHive&) = delete;
  RegistryHive& operator=(const RegistryHive&) = delete;

  std::optional<RegValue> QueryValue(std::string_view key, std::string_view name) const;
  bool KeyExists(std::string_view key) const;
  // The direct subkeys and the values of a key, in the case they were written, sorted.
  std::vector<std::string> SubKeyNames(std::string_view key) const;
  std::vector<std::string> ValueNames(std::string_view key) const;

  // Creates the key and its parents when missing.
  RegStatus SetValue(std::string_view key, std::string_view name, const RegValue& value);
  RegStatus CreateKey(std::string_view key);
  RegStatus DeleteValue(std::string_view key, std::string_view name);
  // A key that still has subkeys is not deleted.
  RegStatus DeleteKey(std::string_view key);

  const std::string& file_path() const { return path_; }
  bool writable() const { return writable_; }

 private:
  struct Tree;
  // What a read found: the tree (empty when the file is missing or unreadable), the file it
  // resolved to, and the errno value of a read that failed.
  struct Loaded {
    std::shared_ptr<const Tree> tree;
    std::string file;
    int error = 0;
  };
  template <typename Change>
  RegStatus Modify(Change change);
  Loaded Load(bool lockHeld = false) const;

  std::string path_;
  bool writable_;
  const RegistryHive* beneath_ = nullptr;
  mutable std::mutex mutex_;
  mutable std::shared_ptr<const Tree> cache_;
  mutable std::string cacheFile_;
  mutable std::string cacheText_;  // the bytes cache_ was read from
  mutable int reportedError_ = 0;
};

enum class RegRoot { kClassesRoot, kCurrentUser, kLocalMachine, kUsers, kCurrentConfig };

// The hive of a root, made on first use from the folders of that moment; null for the roots
// this system keeps nothing in.
PLAT_API RegistryHive* RegistryRoot(RegRoot root);
// The root named "HKCU", "HKEY_CURRENT_USER", "HKLM", ... (exact case), or empty.
PLAT_API std::optional<RegRoot> RegistryRootByName(std::string_view name);

}  // namespace plat
