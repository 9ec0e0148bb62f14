// The settings stores over the platform's registry hives and INI profiles.
#include "palette/settings_store.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/files.h"
#include "platform/process_launch.h"
#include "platform/profile.h"

namespace gremmit {

// Reads and writes named settings in sections, over a registry hive or an INI file, and works out
// the folders and the key they live under. The defaults file beside the program names the registry
// key, so GetRegistryKeyPath goes through GetDefaultSettings before a palette registry store can
// be opened. Both stores remember a current section for the short overloads, while overloads
// taking a section leave it unchanged. Paths are handled with backslashes throughout and converted
// by ToNativePath just before the INI calls.
std::string AppendBackslash(const std::string& path) {
  if (!path.empty() && path.back() != '\\') return path + '\\';
  return path;
}

std::string JoinPath(const std::string& base, const std::string& part1, const std::string& part2,
                     const std::string& part3, const std::string& part4) {
  std::string result = base;
  for (const std::string* part : {&part1, &part2, &part3, &part4}) {
    // The first empty part ends the path, and later parts are ignored: base A with parts B, empty,
    // C gives A\B.
    if (part->empty()) break;
    result = AppendBackslash(result) + *part;
  }
  return result;
}

// Walks n, the length of the kept prefix, back one separator per level. From C:\a\b one level
// gives C:\a and two give the drive root with its backslash. Roots come back unchanged, levels
// below 1 count as 1, and a name without a separator is returned whole.
std::string GetAncestorFolder(const std::string& path, int levels) {
  const auto isDriveRoot = [](const std::string& p) {
    return p.size() == 3 && p[0] != '\\' && p[1] == ':' && p[2] == '\\';
  };
  if (path.empty() || path == "\\" || isDriveRoot(path)) return path;
  std::size_t n = path.size();
  // A trailing backslash is left out first; otherwise the first level would only strip it and stay
  // in the same folder.
  if (path.back() == '\\') --n;
  for (int i = 0; i < std::max(levels, 1) && n >= 1; ++i) {
    const std::size_t slash = path.rfind('\\', n - 1);
    if (slash == std::string::npos) break;
    if (slash == 0) {
      n = 1;
      break;
    }
    // Keeps the backslash after the colon, since C: alone would mean the drive's current folder,
    // not its root.
    if (slash == 2 && path[1] == ':' && path[0] != '\\') {
      n = 3;
      break;
    }
    n = slash;
  }
  return path.substr(0, n);
}

std::string GetParentFolder(const std::string& path) { return GetAncestorFolder(path, 1); }

// Folds only the letters a to z, independent of locale; other bytes, such as accented letters,
// must match exactly.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// ---- program folders ----

namespace {

// An empty optional means no override, which differs from an override holding an empty path: that
// one is still returned by GetModulePath.
std::optional<std::string>& ModulePathOverride() {
  static std::optional<std::string> path;
  return path;
}

// The folder functions split at backslashes only, so a path with forward slashes has to pass
// through here first.
std::string ToBackslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

}  // namespace

void SetModulePathForTest(const std::string& path) { ModulePathOverride() = ToBackslashes(path); }

std::string GetModulePath() {
  if (ModulePathOverride()) return *ModulePathOverride();
  return ToBackslashes(plat::CurrentProgramPath());
}

std::string GetProgramFolder() { return GetParentFolder(GetModulePath()); }
// For a program in X\inst\pal\bin the program folder is that bin folder, two up is X\inst and
// three up is X.
std::string GetFolderTwoUp() { return GetAncestorFolder(GetProgramFolder(), 2); }
std::string GetFolderThreeUp() { return GetParentFolder(GetFolderTwoUp()); }

std::string ToNativePath(const std::string& path) { return plat::NormalizePath(path); }

bool PathExists(const std::string& path) {
  return !path.empty() && !plat::FindPath(path).empty();
}

// ---- registry store ----

CRegistryStore::CRegistryStore(plat::RegistryHive* root, const std::string& basePath,
                               const std::string& section)
    : root_(root), basePath_(basePath), section_(section), fullPath_(JoinPath(basePath, section)) {}

// An unknown root name leaves the hive null. Such a store still works as an object: reads return
// their fallback and writes, creations and deletions return false.
CRegistryStore::CRegistryStore(const std::string& rootName, const std::string& basePath,
                               const std::string& section)
    : CRegistryStore(nullptr, basePath, section) {
  if (auto root = plat::RegistryRootByName(rootName)) root_ = plat::RegistryRoot(*root);
}

CRegistryStoreHKCR::CRegistryStoreHKCR(const std::string& basePath, const std::string& section)
    : CRegistryStore(plat::RegistryRoot(plat::RegRoot::kClassesRoot), basePath, section) {}
CRegistryStoreHKCU::CRegistryStoreHKCU(const std::string& basePath, const std::string& section)
    : CRegistryStore(plat::RegistryRoot(plat::RegRoot::kCurrentUser), basePath, section) {}
CRegistryStoreHKLM::CRegistryStoreHKLM(const std::string& basePath, const std::string& section)
    : CRegistryStore(plat::RegistryRoot(plat::RegRoot::kLocalMachine), basePath, section) {}

// Returns the old section so that a caller can switch back. The full path is rebuilt here because
// the short overloads use it directly; with an empty section it is the base path itself.
std::string CRegistryStore::SetSection(const std::string& section) {
  std::string previous = section_;
  section_ = section;
  fullPath_ = JoinPath(basePath_, section_);
  return previous;
}

// A null hive, a missing value and a value without a DWORD reading all end in the fallback, so
// callers cannot tell them apart.
int CRegistryStore::ReadInt(const std::string& key, const std::string& name, int fallback) const {
  if (root_ == nullptr) return fallback;
  auto value = root_->QueryValue(key, name);
  if (!value) return fallback;
  auto number = value->AsDword();
  return number ? static_cast<int>(*number) : fallback;
}

std::string CRegistryStore::ReadString(const std::string& key, const std::string& name,
                                       const std::string& fallback) const {
  if (root_ == nullptr) return fallback;
  auto value = root_->QueryValue(key, name);
  if (!value) return fallback;
  auto text = value->AsString();
  if (!text) return fallback;
  // Stops at the first NUL, as registry strings may carry their terminator in the data. A stored
  // empty string is returned as empty, unlike in the INI store, which gives the fallback.
  return text->substr(0, text->find('\0'));
}

bool CRegistryStore::Write(const std::string& key, const std::string& name,
                           const plat::RegValue& value) {
  return root_ != nullptr && root_->SetValue(key, name, value) == plat::RegStatus::kOk;
}

bool CRegistryStore::MakeKey(const std::string& key) {
  return root_ != nullptr && root_->CreateKey(key) == plat::RegStatus::kOk;
}

bool CRegistryStore::RemoveKey(const std::string& key) {
  return root_ != nullptr && root_->DeleteKey(key) == plat::RegStatus::kOk;
}

bool CRegistryStore::RemoveValue(const std::string& key, const std::string& name) {
  return root_ != nullptr && root_->DeleteValue(key, name) == plat::RegStatus::kOk;
}

// Reads the value with the empty name, which in the registry is the key's default value.
int CRegistryStore::GetInt() { return ReadInt(fullPath_, "", 0); }
int CRegistryStore::GetInt(const std::string& name) { return ReadInt(fullPath_, name, 0); }
int CRegistryStore::GetInt(const std::string& name, int fallback) {
  return ReadInt(fullPath_, name, fallback);
}
int CRegistryStore::GetInt(const std::string& section, const std::string& name, int fallback) {
  return ReadInt(JoinPath(basePath_, section), name, fallback);
}
std::string CRegistryStore::GetString() { return ReadString(fullPath_, "", ""); }
std::string CRegistryStore::GetString(const std::string& name) {
  return ReadString(fullPath_, name, "");
}
// With two strings the second is the fallback, not a name: a section can be given only in the
// three-argument form.
std::string CRegistryStore::GetString(const std::string& name, const std::string& fallback) {
  return ReadString(fullPath_, name, fallback);
}
std::string CRegistryStore::GetString(const std::string& section, const std::string& name,
                                      const std::string& fallback) {
  return ReadString(JoinPath(basePath_, section), name, fallback);
}
// Negative numbers survive the unsigned DWORD: -20 is stored as 4294967276, and ReadInt casts it
// back to -20.
bool CRegistryStore::SetInt(const std::string& name, int value) {
  return Write(fullPath_, name, plat::RegValue::Dword(static_cast<std::uint32_t>(value)));
}
bool CRegistryStore::SetInt(const std::string& section, const std::string& name, int value) {
  return Write(JoinPath(basePath_, section), name,
               plat::RegValue::Dword(static_cast<std::uint32_t>(value)));
}
bool CRegistryStore::SetString(const std::string& name, const std::string& value) {
  return Write(fullPath_, name, plat::RegValue::String(value));
}
bool CRegistryStore::SetString(const std::string& section, const std::string& name,
                               const std::string& value) {
  return Write(JoinPath(basePath_, section), name, plat::RegValue::String(value));
}
bool CRegistryStore::CreateSection() { return MakeKey(fullPath_); }
bool CRegistryStore::CreateSection(const std::string& section) {
  return MakeKey(JoinPath(basePath_, section));
}
// Depends on the current section: while that is empty, the key to be deleted is the base path
// itself.
bool CRegistryStore::DeleteSection() { return RemoveKey(fullPath_); }
bool CRegistryStore::DeleteSection(const std::string& section) {
  return RemoveKey(JoinPath(basePath_, section));
}
bool CRegistryStore::DeleteValue(const std::string& name) { return RemoveValue(fullPath_, name); }
bool CRegistryStore::DeleteValue(const std::string& section, const std::string& name) {
  return RemoveValue(JoinPath(basePath_, section), name);
}

// ---- INI store ----

namespace {
// GetString cuts longer texts to one character less than this, 31999.
constexpr std::size_t kIniBuffer = 32000;
}

CIniStore::CIniStore(const std::string& filePath, const std::string& section)
    : filePath_(filePath), section_(section) {}

std::string CIniStore::SetSection(const std::string& section) {
  std::string previous = section_;
  section_ = section;
  return previous;
}

// INI entries have names, so the nameless read has nothing to look up and does not touch the file.
int CIniStore::GetInt() { return 0; }
int CIniStore::GetInt(const std::string& name) { return GetInt(section_, name, 0); }
int CIniStore::GetInt(const std::string& name, int fallback) {
  return GetInt(section_, name, fallback);
}
int CIniStore::GetInt(const std::string& section, const std::string& name, int fallback) {
  return plat::GetPrivateProfileInt(section, name, fallback, ToNativePath(filePath_));
}
std::string CIniStore::GetString() { return ""; }
std::string CIniStore::GetString(const std::string& name) { return GetString(section_, name, ""); }
std::string CIniStore::GetString(const std::string& name, const std::string& fallback) {
  return GetString(section_, name, fallback);
}
std::string CIniStore::GetString(const std::string& section, const std::string& name,
                                 const std::string& fallback) {
  std::string text = plat::GetPrivateProfileString(section, name, fallback, ToNativePath(filePath_));
  // An entry present but empty counts as missing, so a setting with a non-empty fallback cannot be
  // set to empty in the file.
  if (text.empty()) return fallback;
  if (text.size() > kIniBuffer - 1) text.resize(kIniBuffer - 1);
  return text;
}
bool CIniStore::SetInt(const std::string& name, int value) { return SetInt(section_, name, value); }
// Stored as decimal text, so -20 is written as the characters -20, not as an unsigned number.
bool CIniStore::SetInt(const std::string& section, const std::string& name, int value) {
  return plat::WritePrivateProfileString(section, name, std::to_string(value),
                                         ToNativePath(filePath_));
}
bool CIniStore::SetString(const std::string& name, const std::string& value) {
  return SetString(section_, name, value);
}
bool CIniStore::SetString(const std::string& section, const std::string& name,
                          const std::string& value) {
  return plat::WritePrivateProfileString(section, name, value, ToNativePath(filePath_));
}
bool CIniStore::CreateSection() { return CreateSection(section_); }
bool CIniStore::CreateSection(const std::string& section) {
  // A section with entries is left alone, because writing an empty list to it would replace its
  // contents.
  if (!plat::GetPrivateProfileSection(section, ToNativePath(filePath_)).empty()) return true;
  return plat::WritePrivateProfileSection(section, {}, ToNativePath(filePath_));
}
bool CIniStore::DeleteSection() { return DeleteSection(section_); }
bool CIniStore::DeleteSection(const std::string& section) {
  // No name and no value removes the whole section; DeleteValue passes the name and leaves out
  // only the value, which removes that one entry.
  return plat::WritePrivateProfileString(section, std::nullopt, std::nullopt,
                                         ToNativePath(filePath_));
}
bool CIniStore::DeleteValue(const std::string& name) { return DeleteValue(section_, name); }
bool CIniStore::DeleteValue(const std::string& section, const std::string& name) {
  return plat::WritePrivateProfileString(section, name, std::nullopt, ToNativePath(filePath_));
}
std::vector<std::string> CIniStore::GetSectionNames() {
  return plat::GetPrivateProfileSectionNames(ToNativePath(filePath_));
}
// An empty argument stands for the current section here, whereas the other section overloads pass
// it on as it is.
std::vector<std::string> CIniStore::GetValueNames(const std::string& section) {
  return plat::GetPrivateProfileKeyNames(section.empty() ? section_ : section,
                                         ToNativePath(filePath_));
}

// ---- the defaults file ----

CDefaultSettings::CDefaultSettings() : CIniStore(GetDefaultSettingsPath(""), "") {}
CDefaultSettings::CDefaultSettings(const std::string& filePath) : CIniStore(filePath, "") {}

std::string CDefaultSettings::GetRegistryKeyValue(const std::string& name,
                                                  const std::string& fallback) {
  return GetString("RegistryKey", name, fallback);
}

// Read from the file's settings at each call, not remembered here. Company=A and Product=B give
// Software\A\B; an entry missing or empty is replaced by its built-in fallback, so neither level
// is skipped.
std::string CDefaultSettings::ReadRegistryKeyPath() {
  return JoinPath("Software", GetString("RegistryKey", "Company", "Orvanta"),
                  GetString("RegistryKey", "Product", "XYZ"));
}

std::string GetDefaultSettingsPath(const std::string& folder) {
  return JoinPath(folder.empty() ? GetProgramFolder() : folder, "DefaultSettings.ini");
}

namespace {
std::unique_ptr<CDefaultSettings>& DefaultSettingsSlot() {
  static std::unique_ptr<CDefaultSettings> settings;
  return settings;
}
}  // namespace

// The file path is fixed when the object is made, so a module path changed afterwards has no
// effect until the slot is reset.
CDefaultSettings& GetDefaultSettings() {
  auto& slot = DefaultSettingsSlot();
  if (!slot) slot = std::make_unique<CDefaultSettings>();
  return *slot;
}

// A path installs a store for that file at once; an empty one clears the slot, and the next
// GetDefaultSettings builds it again from the program folder. References obtained earlier are
// invalid after either.
void ResetDefaultSettingsForTest(const std::string& filePath) {
  DefaultSettingsSlot() = filePath.empty() ? nullptr : std::make_unique<CDefaultSettings>(filePath);
}

std::string GetRegistryKeyPath() { return GetDefaultSettings().ReadRegistryKeyPath(); }

std::string GetRegistryKeyValue(const std::string& name, const std::string& fallback) {
  return GetDefaultSettings().GetRegistryKeyValue(name, fallback);
}

}  // namespace gremmit
