// Add-in registration over the registry stores and the file system.
#include "palette/addins.h"

#include <cstdio>
#include <memory>

#include "palette/settings_store.h"
#include "platform/files.h"

namespace gremmit {

namespace {

// Holding the pointer in a function-local static delays opening the settings until first use and
// lets ResetAddinsForTest empty it again.
std::unique_ptr<CIniStore>& AddinStoreSlot() {
  static std::unique_ptr<CIniStore> store;
  return store;
}

std::unique_ptr<CAcrobatAddin>& AcrobatSlot() {
  static std::unique_ptr<CAcrobatAddin> addin;
  return addin;
}

std::unique_ptr<CAcrobatAddin>& ReaderSlot() {
  static std::unique_ptr<CAcrobatAddin> addin;
  return addin;
}

constexpr char kExtensionsKey[] = "Software\\Microsoft\\Internet Explorer\\Extensions";
constexpr char kMenuExtKey[] = "Software\\Microsoft\\Internet Explorer\\MenuExt";

}  // namespace

std::string GetAddinFolder() { return JoinPath(GetFolderTwoUp(), "Addin"); }

// The store is opened on the first call and reused, so the folder is worked out only once until a
// reset.
std::string GetAddinSetting(const std::string& key) {
  auto& store = AddinStoreSlot();
  if (!store) {
    store = std::make_unique<CIniStore>(JoinPath(GetAddinFolder(), "AddinSettings.ini"),
                                        "AddinSettings");
  }
  return store->GetString(key);
}

// By COM convention a ProgID's class id is the default value of its CLSID subkey, hence the read
// without a value name.
std::string GetClsidOfProgId(const std::string& progId) {
  if (progId.empty()) return "";
  return CRegistryStoreHKCR(progId, "CLSID").GetString();
}

// ---- Office ----

COfficeAddin::COfficeAddin(const std::string& application, const std::string& progId,
                           const std::string& friendlyName)
    : keyPath_("Software\\Microsoft\\Office\\" + application + "\\AddIns\\" + progId),
      friendlyName_(friendlyName) {}

void COfficeAddin::Register(bool install) {
  if (!install) {
    Unregister();
    return;
  }
  CRegistryStoreHKCU store(keyPath_, "");
  store.SetString("FriendlyName", friendlyName_);
  // Office loads an add-in at startup when this value is 3; IsRegistered looks for this same
  // value.
  store.SetInt("LoadBehavior", 3);
}

void COfficeAddin::Unregister() { CRegistryStoreHKCU(keyPath_, "").DeleteSection(); }

// The default of -1 stands for a missing value, so an add-in whose LoadBehavior was changed to 0
// or 2 still counts as registered.
bool COfficeAddin::IsRegistered() {
  return CRegistryStoreHKCU(keyPath_, "").GetInt("LoadBehavior", -1) != -1;
}

// The ini file wins and the machine-wide registry is asked only when it gives nothing. "none" from
// either source becomes empty, so "none" in the ini file switches an add-in off without falling
// through to the registry.
std::string GetOfficeAddinSetting(const std::string& key) {
  std::string value = GetAddinSetting(key);
  if (value.empty()) value = CRegistryStoreHKLM("Software\\Orvanta", "OfficeAddIn").GetString(key, "");
  return EqualsIgnoringCase(value, "none") ? std::string() : value;
}

bool IsOfficeAddinRegistered(const std::string& application, const std::string& progIdKey) {
  const std::string progId = GetOfficeAddinSetting(progIdKey);
  return !progId.empty() && COfficeAddin(application, progId).IsRegistered();
}

// Removal needs both settings too: when either is empty or "none", nothing is written or deleted.
void RegisterOfficeAddin(const std::string& application, const std::string& progIdKey,
                         const std::string& nameKey, bool install) {
  const std::string progId = GetOfficeAddinSetting(progIdKey);
  const std::string name = GetOfficeAddinSetting(nameKey);
  if (progId.empty() || name.empty()) return;
  COfficeAddin(application, progId, name).Register(install);
}

// ---- the browser ----

std::string GetIEAddinName(const std::string& id) { return GetAddinSetting("IEAddinName_" + id); }
std::string GetIEAddinHtml(const std::string& id) { return GetAddinSetting("IEAddinHTML_" + id); }
std::string GetIEAddinMenu(const std::string& id) { return GetAddinSetting("IEAddinMenu_" + id); }

std::string GetIEAddinFile(const std::string& id) {
  return JoinPath(GetAddinFolder(), "IE", GetIEAddinName(id) + ".exe");
}

std::string GetIEAddinClsid(const std::string& id) {
  return GetClsidOfProgId(GetAddinSetting("IEAddinProgID_" + id));
}

// Available means that the program file exists, its ProgID resolves and the extension key has a
// "clsid" value. An empty value still passes, because only a missing one reads as "none"; this is
// what lets a disabled add-in be enabled again.
bool IsIEAddinAvailable(const std::string& id) {
  if (!PathExists(GetIEAddinFile(id))) return false;
  const std::string clsid = GetIEAddinClsid(id);
  if (clsid.empty()) return false;
  return CRegistryStoreHKLM(kExtensionsKey, clsid).GetString("clsid", "none") != "none";
}

bool IsIEAddinEnabled(const std::string& id) {
  const std::string clsid = GetIEAddinClsid(id);
  if (clsid.empty()) return false;
  return EqualsIgnoringCase(CRegistryStoreHKLM(kExtensionsKey, clsid).GetString("clsid", ""),
                            kToolbarButtonClsid);
}

void RegisterIEAddin(const std::string& id, bool install) {
  if (!IsIEAddinAvailable(id)) return;
  CRegistryStoreHKLM extension(kExtensionsKey, GetIEAddinClsid(id));
  const std::string menu = GetIEAddinMenu(id);
  // With an empty menu text this store would stand for the shared MenuExt key itself, so both uses
  // below check the text first; deleting the section would otherwise take other programs' entries
  // along.
  CRegistryStoreHKCU menuEntry(kMenuExtKey, menu);
  if (install) {
    extension.SetString("clsid", kToolbarButtonClsid);
    if (!menu.empty()) {
      // The unnamed value of a menu entry is the page the browser runs, here an HTML resource
      // inside the add-in's own executable.
      menuEntry.SetString("", "res://" + GetIEAddinFile(id) + "/" + GetIEAddinHtml(id) + ".htm");
    }
  } else {
    // Blanked rather than deleted: IsIEAddinEnabled then gives false while IsIEAddinAvailable
    // stays true.
    extension.SetString("clsid", "");
    if (!menu.empty()) menuEntry.DeleteSection();
  }
}

// ---- Acrobat ----

std::string GetAcrobatInstallPath(const std::string& product, const std::string& version) {
  return CRegistryStoreHKCU(JoinPath("Software\\Adobe", product, version), "InstallPath").GetString();
}

// Probes from 10.0 down to 4.0 and returns the first version with an install path, so the highest
// one wins; 95 tenths, for example, is tried as "9.5". The result is empty when none is found.
std::string FindAcrobatVersion(const std::string& product) {
  // Tenths counted as whole numbers, so that 4.0 is reached exactly.
  for (int tenths = 100; tenths >= 40; --tenths) {
    char version[16];
    std::snprintf(version, sizeof version, "%d.%d", tenths / 10, tenths % 10);
    if (!GetAcrobatInstallPath(product, version).empty()) return version;
  }
  return "";
}

// Paths that cannot be worked out stay empty, and the other methods test for that. No version
// found means no install path, hence no target and no parked path; a missing plug-in name empties
// the source as well.
CAcrobatAddin::CAcrobatAddin(const std::string& product) {
  version = FindAcrobatVersion(product);
  pluginName = GetAddinSetting("AcrobatAddinName");
  const std::string folder = GetAddinFolder();
  source = !folder.empty() && !pluginName.empty() ? JoinPath(folder, "Acrobat", pluginName) : "";
  const std::string installPath = version.empty() ? "" : GetAcrobatInstallPath(product, version);
  target = !pluginName.empty() && !installPath.empty()
               ? JoinPath(installPath, "plug_ins", pluginName)
               : "";
  // The parked file lies in the same folder as the plug-in, so parking is a rename under another
  // name.
  parked = target.empty() ? "" : JoinPath(GetParentFolder(target), "orvanta.dat");
}

bool CAcrobatAddin::AcrobatPluginSourceExists() const { return PathExists(source); }

// The result tells whether the plug-in is in place, not whether a parked file was deleted.
// Clearing the parked file is what allows a later InstallAcrobatPlugin(false) to move the plug-in
// away.
bool CAcrobatAddin::PurgeParkedPlugin() {
  if (target.empty()) return false;
  if (PathExists(parked)) plat::RemoveFile(ToNativePath(parked));
  return PathExists(target);
}

void CAcrobatAddin::InstallAcrobatPlugin(bool install) {
  if (install) {
    if (source.empty() || target.empty()) return;
    std::string bytes;
    // The source is read completely before the target is touched, so a failed read leaves an
    // installed plug-in as it was.
    if (plat::ReadWholeFile(ToNativePath(source), &bytes)) {
      plat::WriteFileAtomic(ToNativePath(target), bytes);
    }
  } else if (!target.empty() && !parked.empty() && PathExists(target) && !PathExists(parked)) {
    // The move never overwrites: a parked file still there keeps the plug-in in place.
    plat::ReplaceFile(ToNativePath(target), ToNativePath(parked));
  }
}

// Version and paths are fixed when the object is first built; a product installed later is not
// noticed until the slot is reset.
CAcrobatAddin& GetAcrobatAddin() {
  auto& slot = AcrobatSlot();
  if (!slot) slot = std::make_unique<CAcrobatAddin>("Adobe Acrobat");
  return *slot;
}

CAcrobatAddin& GetAcrobatReaderAddin() {
  auto& slot = ReaderSlot();
  if (!slot) slot = std::make_unique<CAcrobatAddin>("Acrobat Reader");
  return *slot;
}

// References obtained earlier from GetAcrobatAddin or GetAcrobatReaderAddin dangle after this. The
// add-ins are dropped along with the store because they hold paths built from its settings.
void ResetAddinsForTest() {
  AddinStoreSlot().reset();
  AcrobatSlot().reset();
  ReaderSlot().reset();
}

}  // namespace gremmit
