// The palette's settings: the fixed product data in "DefaultSettings.ini" beside the program,
// and the user's choices in the registry under the key that file names. Both are reached
// through one interface, CSettingsStore. Reads fall back to the caller's default and writes
// answer whether they succeeded; nothing here shows a message.
//
// Paths and key paths are written with backslashes ("C:\A\B", "Software\Pliv"); the platform
// layer turns a file path's backslashes into slashes when it opens the file.
#pragma once

#include <string>
#include <vector>

#include "platform/registry.h"

namespace gremmit {

// Path functions; the backslash is the only separator and the tests are byte-wise.
std::string AppendBackslash(const std::string& path);
// The base followed by each part, joined by exactly one backslash, stopping at the first
// empty part; an empty base gives the first part alone.
std::string JoinPath(const std::string& base, const std::string& part1,
                     const std::string& part2 = {}, const std::string& part3 = {},
                     const std::string& part4 = {});
// The path cut back by `levels` components (at least one). An empty path, "\" and a drive
// root "X:\" come back unchanged; a name without a backslash comes back whole.
std::string GetAncestorFolder(const std::string& path, int levels);
std::string GetParentFolder(const std::string& path);
// Equal when ASCII letters are compared without regard to their case.
bool EqualsIgnoringCase(const std::string& a, const std::string& b);

class CSettingsStore {
 public:
  virtual std::string SetSection(const std::string& section) = 0;
  virtual int GetInt() = 0;
  virtual int GetInt(const std::string& name) = 0;
  virtual int GetInt(const std::string& name, int fallback) = 0;
  virtual int GetInt(const std::string& section, const std::string& name, int fallback) = 0;
  virtual std::string GetString() = 0;
  virtual std::string GetString(const std::string& name) = 0;
  virtual std::string GetString(const std::string& name, const std::string& fallback) = 0;
  virtual std::string GetString(const std::string& section, const std::string& name,
                                const std::string& fallback) = 0;
  virtual bool SetInt(const std::string& name, int value) = 0;
  virtual bool SetInt(const std::string& section, const std::string& name, int value) = 0;
  virtual bool SetString(const std::string& name, const std::string& value) = 0;
  virtual bool SetString(const std::string& section, const std::string& name,
                         const std::string& value) = 0;
  virtual bool CreateSection() = 0;
  virtual bool CreateSection(const std::string& section) = 0;
  virtual bool DeleteSection() = 0;
  virtual bool DeleteSection(const std::string& section) = 0;
  virtual bool DeleteValue(const std::string& name) = 0;
  virtual bool DeleteValue(const std::string& section, const std::string& name) = 0;
  virtual ~CSettingsStore() = default;
};

// A key of the registry: the section is a subkey below the base path. Integers are taken
// only from 4-byte REG_DWORD values and texts only from REG_SZ values; anything else reads as
// the default. Holds no open handle: every call reads or writes the hive anew.
class CRegistryStore : public CSettingsStore {
 public:
  CRegistryStore(plat::RegistryHive* root, const std::string& basePath, const std::string& section);
  // "HKCR", "HKEY_CLASSES_ROOT", "HKCU", ... (exact case); any other name gives a store
  // whose reads give defaults and whose writes fail.
  CRegistryStore(const std::string& rootName, const std::string& basePath,
                 const std::string& section);

  std::string SetSection(const std::string& section) override;
  int GetInt() override;
  int GetInt(const std::string& name) override;
  int GetInt(const std::string& name, int fallback) override;
  int GetInt(const std::string& section, const std::string& name, int fallback) override;
  std::string GetString() override;
  std::string GetString(const std::string& name) override;
  std::string GetString(const std::string& name, const std::string& fallback) override;
  std::string GetString(const std::string& section, const std::string& name,
                        const std::string& fallback) override;
  bool SetInt(const std::string& name, int value) override;
  bool SetInt(const std::string& section, const std::string& name, int value) override;
  bool SetString(const std::string& name, const std::string& value) override;
  bool SetString(const std::string& section, const std::string& name,
                 const std::string& value) override;
  bool CreateSection() override;
  bool CreateSection(const std::string& section) override;
  bool DeleteSection() override;
  bool DeleteSection(const std::string& section) override;
  bool DeleteValue(const std::string& name) override;
  bool DeleteValue(const std::string& section, const std::string& name) override;

  const std::string& full_path() const { return fullPath_; }

 private:
  int ReadInt(const std::string& key, const std::string& name, int fallback) const;
  std::string ReadString(const std::string& key, const std::string& name,
                         const std::string& fallback) const;
  bool Write(const std::string& key, const std::string& name, const plat::RegValue& value);
  bool MakeKey(const std::string& key);
  bool RemoveKey(const std::string& key);
  bool RemoveValue(const std::string& key, const std::string& name);

  plat::RegistryHive* root_;
  std::string basePath_;
  std::string section_;
  std::string fullPath_;
};

class CRegistryStoreHKCR : public CRegistryStore {
 public:
  CRegistryStoreHKCR(const std::string& basePath, const std::string& section);
};
class CRegistryStoreHKCU : public CRegistryStore {
 public:
  CRegistryStoreHKCU(const std::string& basePath, const std::string& section);
};
class CRegistryStoreHKLM : public CRegistryStore {
 public:
  CRegistryStoreHKLM(const std::string& basePath, const std::string& section);
};

// An INI file, read on every call. A key that is present but empty reads as the default.
class CIniStore : public CSettingsStore {
 public:
  CIniStore(const std::string& filePath, const std::string& section);

  std::string SetSection(const std::string& section) override;
  int GetInt() override;
  int GetInt(const std::string& name) override;
  int GetInt(const std::string& name, int fallback) override;
  int GetInt(const std::string& section, const std::string& name, int fallback) override;
  std::string GetString() override;
  std::string GetString(const std::string& name) override;
  std::string GetString(const std::string& name, const std::string& fallback) override;
  std::string GetString(const std::string& section, const std::string& name,
                        const std::string& fallback) override;
  bool SetInt(const std::string& name, int value) override;
  bool SetInt(const std::string& section, const std::string& name, int value) override;
  bool SetString(const std::string& name, const std::string& value) override;
  bool SetString(const std::string& section, const std::string& name,
                 const std::string& value) override;
  bool CreateSection() override;
  bool CreateSection(const std::string& section) override;
  bool DeleteSection() override;
  bool DeleteSection(const std::string& section) override;
  bool DeleteValue(const std::string& name) override;
  bool DeleteValue(const std::string& section, const std::string& name) override;

  virtual std::vector<std::string> GetSectionNames();
  // Every key of the section; an empty section means the current one.
  virtual std::vector<std::string> GetValueNames(const std::string& section);

  const std::string& file_path() const { return filePath_; }

 private:
  std::string filePath_;
  std::string section_;
};

// "DefaultSettings.ini" beside the program, only read.
class CDefaultSettings : public CIniStore {
 public:
  CDefaultSettings();
  explicit CDefaultSettings(const std::string& filePath);
  std::string GetRegistryKeyValue(const std::string& name, const std::string& fallback);
  // "Software\<Company>\<Product>", by default "Software\Orvanta\XYZ".
  std::string ReadRegistryKeyPath();
};

// The running program's file and folders, with backslashes: its folder, the folder two levels
// above that and the one above that. Made once; tests may set the program's path first.
std::string GetModulePath();
std::string GetProgramFolder();
std::string GetFolderTwoUp();
std::string GetFolderThreeUp();
void SetModulePathForTest(const std::string& path);
// A palette path as the platform's file functions take it (backslashes become slashes).
std::string ToNativePath(const std::string& path);
bool PathExists(const std::string& path);

// The folder's "DefaultSettings.ini"; an empty folder means the program's own folder.
std::string GetDefaultSettingsPath(const std::string& folder);
// The process-wide defaults, made on first use.
CDefaultSettings& GetDefaultSettings();
std::string GetRegistryKeyPath();
std::string GetRegistryKeyValue(const std::string& name, const std::string& fallback);
// Tests point the defaults at a file of their own (empty: beside the program again).
void ResetDefaultSettingsForTest(const std::string& filePath);

}  // namespace gremmit
