// Registration of the system's add-ins with their host applications: the Office COM add-ins
// (registry entries under the user's Office key), the two browser add-ins (an extension's
// "clsid" and a context-menu entry) and the Acrobat plug-in (a file copied into the host's
// "plug_ins" folder, or parked there under "orvanta.dat" when removed). The add-ins are
// found through "AddinSettings.ini" in the folder "Addin" two levels above the program's.
// None of these hosts runs here: what is written lands in this system's registry files and
// folders, where the same state is read back.
#pragma once

#include <string>

namespace gremmit {

inline constexpr char kToolbarButtonClsid[] = "{1FBA04EE-3024-11D2-8F1F-0000F87ABD16}";

std::string GetAddinFolder();
// The key of section "AddinSettings", "" when missing or empty.
std::string GetAddinSetting(const std::string& key);
// The unnamed value of HKEY_CLASSES_ROOT\<ProgID>\CLSID, "" when absent.
std::string GetClsidOfProgId(const std::string& progId);

class COfficeAddin {
 public:
  COfficeAddin(const std::string& application, const std::string& progId,
               const std::string& friendlyName = {});
  // Writes FriendlyName and LoadBehavior = 3; with install false, Unregister.
  void Register(bool install);
  void Unregister();
  // LoadBehavior is a DWORD.
  bool IsRegistered();
  const std::string& key_path() const { return keyPath_; }

 private:
  std::string keyPath_;
  std::string friendlyName_;
};

// The add-in setting, else HKEY_LOCAL_MACHINE\Software\Orvanta\OfficeAddIn; "none" in any
// case counts as empty.
std::string GetOfficeAddinSetting(const std::string& key);
bool IsOfficeAddinRegistered(const std::string& application, const std::string& progIdKey);
void RegisterOfficeAddin(const std::string& application, const std::string& progIdKey,
                         const std::string& nameKey, bool install);

// The browser add-ins, by the identifier "KJ" or "JK".
std::string GetIEAddinName(const std::string& id);
std::string GetIEAddinHtml(const std::string& id);
std::string GetIEAddinMenu(const std::string& id);
std::string GetIEAddinFile(const std::string& id);
std::string GetIEAddinClsid(const std::string& id);
bool IsIEAddinAvailable(const std::string& id);
bool IsIEAddinEnabled(const std::string& id);
void RegisterIEAddin(const std::string& id, bool install);

class CAcrobatAddin {
 public:
  explicit CAcrobatAddin(const std::string& product);
  bool IsAcrobatInstalled() const { return !version.empty(); }
  bool AcrobatPluginSourceExists() const;
  // Deletes a parked plug-in; whether the plug-in is in place.
  bool PurgeParkedPlugin();
  // Copies the plug-in in (install) or parks it (remove).
  void InstallAcrobatPlugin(bool install);

  std::string version;
  std::string pluginName;
  std::string source;
  std::string target;
  std::string parked;
};

// The latest of the versions 10.0 down to 4.0 that has an install path, "" when none.
std::string FindAcrobatVersion(const std::string& product);
std::string GetAcrobatInstallPath(const std::string& product, const std::string& version);
CAcrobatAddin& GetAcrobatAddin();
CAcrobatAddin& GetAcrobatReaderAddin();

// Drops what was read once per run (tests only).
void ResetAddinsForTest();

}  // namespace gremmit
