// The settings dialog's pages.
#include "palette/settings_model.h"

#include "palette/addins.h"
#include "palette/button_model.h"
#include "palette/palette_options.h"
#include "palette/settings_store.h"

namespace gremmit {

// Holds the state of the settings pages and carries it to and from the button bar, the shared
// options, the add-in functions and the registry. A page is filled by Fill or Load, changed by its
// user, and written back by Apply. Button items are matched to the bar by index alone, add-in
// boxes by the Host value. The active page is kept both in the options and in the registry.
void ButtonPageModel::Fill() {
  initialised = true;
  ButtonBar& bar = GetButtonBar();
  if (bar.GetCount() == 0) ReloadButtonBar();
  items.clear();
  for (int i = 0; i < bar.GetCount(); ++i) {
    items.push_back({bar.GetAt(i)->GetDescription(), bar.GetAt(i)->IsVisible()});
  }
  PaletteOptions& options = GetPaletteOptions();
  vertical = options.vertical;
  keepPosition = options.keepPosition;
  quitDictTool = options.quitDictTool;
}

void ButtonPageModel::Reset() {
  items.clear();
  LoadButtonList();
  vertical = false;
  // Has no default here: an unapplied change on the page is replaced by the current option.
  keepPosition = GetPaletteOptions().keepPosition;
  quitDictTool = true;
  ButtonBar& bar = GetButtonBar();
  if (bar.GetCount() == 0) ReloadButtonBar();
  for (int i = 0; i < bar.GetCount(); ++i) items.push_back({bar.GetAt(i)->GetDescription(), true});
}

void ButtonPageModel::Apply() {
  ButtonBar& bar = GetButtonBar();
  // Bounded by both lists, so an Apply without a Fill, when items is empty, changes no button.
  for (int i = 0; i < bar.GetCount() && i < static_cast<int>(items.size()); ++i) {
    bar.GetAt(i)->SetVisible(items[static_cast<std::size_t>(i)].checked);
  }
  // Only the shared object is changed here; the registry gets these values when
  // PaletteOptions::Save runs.
  PaletteOptions& options = GetPaletteOptions();
  options.vertical = vertical;
  options.keepPosition = keepPosition;
  SaveButtonVisibility();
  options.quitDictTool = quitDictTool;
}

namespace {

struct OfficeHost {
  AddinPageModel::Host host;
  const char* application;
  const char* progIdKey;
  const char* nameKey;
};
// Load searches these rows by host, so their order matters only for Apply. Each Office host in
// Load's loop needs a row, because the pointer found is used without a null check.
constexpr OfficeHost kOfficeHosts[] = {
    {AddinPageModel::kExcel, "Excel", "ExcelAddinProgID", "ExcelAddinName"},
    {AddinPageModel::kWord, "Word", "WordAddinProgID", "WordAddinName"},
    {AddinPageModel::kPowerPoint, "PowerPoint", "PowerPointAddinProgID", "PowerPointAddinName"},
    {AddinPageModel::kOutlook, "Outlook", "OutlookAddinProgID", "OutlookAddinName"},
};

}  // namespace

void AddinPageModel::Load() {
  // Indexed by Host, so the order must be that of the enum: Word comes first here, unlike in the
  // table above.
  static const char* const kSupportKeys[kHostCount] = {
      "WordSupported", "ExcelSupported", "PowerPointSupported",
      "OutlookSupported", "IESupported", "AcrobatSupported"};
  for (int h = 0; h < kHostCount; ++h) {
    supported[h] = GetDefaultSettings().GetInt("ADDIN", kSupportKeys[h], 0) != 0;
    boxes[h] = Box{};
    if (!supported[h]) boxes[h].visible = boxes[h].enabled = false;
  }
  for (Host host : {kWord, kExcel, kPowerPoint, kOutlook}) {
    if (!supported[host]) continue;
    const OfficeHost* office = nullptr;
    for (const OfficeHost& o : kOfficeHosts) {
      if (o.host == host) office = &o;
    }
    // Without a configured ProgID there is nothing to look up, so the box stays visible but greyed
    // and unticked.
    if (!GetOfficeAddinSetting(office->progIdKey).empty()) {
      boxes[host].checked = IsOfficeAddinRegistered(office->application, office->progIdKey);
    } else {
      boxes[host].enabled = false;
    }
  }
  if (supported[kIE]) {
    const bool kj = IsIEAddinAvailable("KJ"), jk = IsIEAddinAvailable("JK");
    if (!kj && !jk) {
      boxes[kIE].enabled = false;
    } else {
      // A missing variant does not count against the tick: with only KJ available, KJ alone
      // decides; with both, each must be enabled.
      boxes[kIE].checked = (!kj || IsIEAddinEnabled("KJ")) && (!jk || IsIEAddinEnabled("JK"));
    }
  }
  if (supported[kAcrobat]) {
    CAcrobatAddin& acrobat = GetAcrobatAddin();
    CAcrobatAddin& reader = GetAcrobatReaderAddin();
    if (acrobat.AcrobatPluginSourceExists() || reader.AcrobatPluginSourceExists()) {
      bool value = false;
      if (acrobat.IsAcrobatInstalled()) value = acrobat.PurgeParkedPlugin();
      // Reader is asked only if Acrobat was not installed or returned false.
      if (!value && reader.IsAcrobatInstalled()) value = reader.PurgeParkedPlugin();
      boxes[kAcrobat].checked = value;
    } else {
      boxes[kAcrobat].enabled = false;
    }
  }
  loaded = true;
}

// Goes by the support flags, not by enabled, so a greyed box is passed on with its tick as it
// stands.
void AddinPageModel::Apply() {
  if (supported[kIE]) {
    RegisterIEAddin("KJ", boxes[kIE].checked);
    RegisterIEAddin("JK", boxes[kIE].checked);
  }
  for (const OfficeHost& office : kOfficeHosts) {
    if (supported[office.host]) {
      RegisterOfficeAddin(office.application, office.progIdKey, office.nameKey,
                          boxes[office.host].checked);
    }
  }
  if (supported[kAcrobat]) {
    if (GetAcrobatAddin().IsAcrobatInstalled()) {
      GetAcrobatAddin().InstallAcrobatPlugin(boxes[kAcrobat].checked);
    }
    if (GetAcrobatReaderAddin().IsAcrobatInstalled()) {
      GetAcrobatReaderAddin().InstallAcrobatPlugin(boxes[kAcrobat].checked);
    }
  }
}

// The options keep the number as stored while the caller gets a usable page: a stored 7 sets
// activePage to 7 and returns 0.
int ReadActivePage() {
  const int page = CRegistryStoreHKCU(GetRegistryKeyPath(), "Settings").GetInt("ACTIVE_PAGE", 0);
  GetPaletteOptions().activePage = page;
  return page >= 0 && page <= 2 ? page : 0;
}

void WriteActivePage(int page) {
  GetPaletteOptions().activePage = page;
  CRegistryStoreHKCU(GetRegistryKeyPath(), "Settings").SetInt("ACTIVE_PAGE", page);
}

}  // namespace gremmit
