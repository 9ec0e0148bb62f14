// The specialist dictionaries of each direction, in priority order, kept in the registry.
#include "editor/app/dictionary_lists.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "editor/app/app_settings.h"
#include "editor/app/engine_binding.h"
#include "platform/files.h"

namespace tav::app {

// Keeps an ordered list of specialist dictionaries for each direction and turns it into the code
// string that the engine receives. Load fills a list from the registry or, when no usable entry
// comes from there, from the files in the data folder; SetLists rebuilds it from shown names,
// saves it and sends it on. The fixed table ties code, file stem and shown name together, and both
// ScanFiles and AddByName copy their entries from it. Load does not send anything, so the engine
// learns of a loaded list only through SendPriority.
const std::array<SpecialistDict, 27>& SpecialistDictTable() {
  static const std::array<SpecialistDict, 27> table = {{
      {"IT", "computer", "コンピュータ"},
      {"EL", "elec", "電気電子"},
      {"BL", "archi", "土木建築"},
      {"EV", "ecology", "環境"},
      {"MD", "medical", "医療医学"},
      {"CH", "chemical", "化学"},
      {"BZ", "business", "ビジネス"},
      {"LW", "law", "法律"},
      {"FI", "finance", "金融"},
      {"MA", "mecha", "機械工学"},
      {"CA", "car", "自動車工学"},
      {"OP", "optical", "光工学"},
      {"EG", "energy", "原子力エネルギー"},
      {"AG", "bio", "バイオ"},
      {"MT", "metal", "金属"},
      {"PH", "physics", "物理"},
      {"WT", "weather", "天気"},
      {"SP", "aero", "航空、宇宙"},
      {"MM", "math", "数学"},
      {"PN", "name", "地名、人名"},
      {"MI", "defence", "軍事、防衛"},
      {"JI", "jis", "JIS"},
      {"OC", "ocean", "海洋、船舶"},
      {"PL", "plant", "プラント"},
      {"TR", "trade", "貿易"},
      {"SO", "sports", "スポーツ"},
      {"GN", "", ""},
  }};
  return table;
}

// Every direction other than 1 counts as Japanese-to-Korean, the same rule that Index, Section and
// Extension follow.
void DictionaryLists::SendToEngines(int direction, const std::string& codes) {
  (direction == 1 ? K2JEngine() : J2KEngine()).SetPriorDict(codes.c_str());
}

bool DictionaryLists::HasDictionary(const std::string& stem, int direction) const {
  // The "GN" row has an empty stem, so an entry made from it is never kept when the registry is
  // read.
  if (stem.empty()) return false;
  const std::string base = dataFolder_ + "/" + stem;
  // For the stem "law" in direction 1 both law.kj and law.inf must exist, and a folder of either
  // name does not count.
  for (const std::string& path : {base + Extension(direction), base + ".inf"})
    if (!plat::FileExists(path) || plat::FolderExists(path)) return false;
  return true;
}

void DictionaryLists::Load(int direction) {
  if (dataFolder_.empty()) return;
  if (LoadFromRegistry(direction) > 0) return;
  // ScanFiles appends without clearing. It starts from an empty list here because LoadFromRegistry
  // has just cleared it and kept nothing.
  ScanFiles(direction);
  Save(direction);
}

int DictionaryLists::LoadFromRegistry(int direction) {
  auto& list = lists_[Index(direction)];
  list.clear();
  const char* section = Section(direction);
  const int number = AppSettings::GetProfileInt(section, "Number", 0);
  for (int n = 0; n < number; ++n) {
    const std::string i = std::to_string(n);
    DicListEntry e{AppSettings::GetProfileString(section, "FILE" + i, ""),
                   AppSettings::GetProfileString(section, "NAME" + i, ""),
                   AppSettings::GetProfileString(section, "ID" + i, ""),
                   AppSettings::GetProfileInt(section, "USE" + i, 0)};
    // A missing FILE value reads as an empty stem and is dropped here too. The survivors keep
    // their order, while the registry still holds the dropped ones until the next Save.
    if (HasDictionary(e.stem, direction)) list.push_back(std::move(e));
  }
  return static_cast<int>(list.size());
}

int DictionaryLists::ScanFiles(int direction) {
  auto& list = lists_[Index(direction)];
  const std::string ext = Extension(direction);
  std::vector<std::string> titles;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an end iterator instead of an
  // exception, so nothing is added and the result is 0.
  for (const auto& item : std::filesystem::directory_iterator(dataFolder_, error)) {
    if (!item.is_regular_file(error)) continue;
    std::string name = item.path().filename().string();
    // The name must be longer than the extension, or the subtraction below could wrap around; a
    // file called just ".jk" is skipped as well.
    if (name.size() <= ext.size()) continue;
    std::string tail = name.substr(name.size() - ext.size());
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the extension is compared without regard to case. The title keeps its case and must
    // equal a table stem exactly, so "Law.jk" passes here but finds no row below.
    if (tail != ext) continue;
    std::string title = name.substr(0, name.size() - ext.size());
    while (!title.empty() && title.back() == '.') title.pop_back();
    if (title.empty()) continue;
    titles.push_back(title);
  }
  // The folder's order is not the system's concern; the table's is stable.
  std::sort(titles.begin(), titles.end());
  int added = 0;
  for (const std::string& title : titles) {
    if (!plat::FileExists(dataFolder_ + "/" + title + ".inf")) continue;
    for (const SpecialistDict& row : SpecialistDictTable()) {
      if (title != row.stem) continue;
      // Scanned entries start with use 0, so PriorityCodes gives "GN" for a freshly scanned list
      // until SetLists marks some as in use.
      list.push_back(DicListEntry{row.stem, row.name, row.code, 0});
      ++added;
    }
  }
  return added;
}

void DictionaryLists::Save(int direction) const {
  const auto& list = lists_[Index(direction)];
  const char* section = Section(direction);
  // The count limits what LoadFromRegistry reads: after a list shrinks from 5 entries to 3, the
  // values numbered 3 and 4 are not removed here but are no longer looked at.
  AppSettings::WriteUserInt(section, "Number", static_cast<int>(list.size()));
  for (std::size_t n = 0; n < list.size(); ++n) {
    const std::string i = std::to_string(n);
    AppSettings::WriteUserString(section, "FILE" + i, list[n].stem);
    AppSettings::WriteUserString(section, "NAME" + i, list[n].name);
    AppSettings::WriteUserString(section, "ID" + i, list[n].code);
    AppSettings::WriteUserInt(section, "USE" + i, list[n].use);
  }
}

std::string DictionaryLists::PriorityCodes(int direction) const {
  std::string codes;
  for (const DicListEntry& e : lists_[Index(direction)]) {
    // The order of the list is the priority, and the first unused entry ends it: IT and LW in use,
    // FI not, CA in use gives "ITLW", without CA.
    if (e.use == 0) break;
    codes += e.code;
  }
  return codes.empty() ? "GN" : codes;
}

void DictionaryLists::SendPriority(int direction) const {
  // An empty std::function would throw when called, so a list built without a sender simply sends
  // nothing.
  if (sender_) sender_(direction, PriorityCodes(direction));
}

// Appends to the list, so a caller that wants a fresh one clears it first. Names are matched byte
// for byte against the table's UTF-8 names, and a name given twice is added twice.
void DictionaryLists::AddByName(int direction, const std::vector<std::string>& names, int use) {
  auto& list = lists_[Index(direction)];
  for (const std::string& name : names) {
    for (const SpecialistDict& row : SpecialistDictTable()) {
      if (name != row.name) continue;
      list.push_back(DicListEntry{row.stem, row.name, row.code, use});
      break;
    }
  }
}

void DictionaryLists::SetLists(int direction, const std::vector<std::string>& selected,
                               const std::vector<std::string>& available) {
  lists_[Index(direction)].clear();
  // The selected names must go in first: PriorityCodes stops at the first entry with use 0, so an
  // available one ahead of them would hide their codes.
  AddByName(direction, selected, 1);
  AddByName(direction, available, 0);
  Save(direction);
  SendPriority(direction);
}

}  // namespace tav::app
