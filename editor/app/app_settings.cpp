// The editor's settings: program folders, command-line switches and registry values.
#include "editor/app/app_settings.h"

#include <cstdio>

#include <optional>

#include "platform/registry.h"

namespace tav::app {
namespace {

// Reads and writes the editor's registry values and works out the folders it runs from. Each
// reader goes through KeyOf and Query to an optional value, which AsInt or a string type check
// then accepts or drops in favour of the next source. No value read is kept here, so a reader asks
// the registry again at each call. The program folder has to be set before Dictionaries is first
// called, since the lists are built over the data folder of that moment. An empty section stands
// for the product key itself.
std::string KeyOf(std::string_view section) {
  std::string key = kProductKey;
  if (!section.empty()) key += "\\" + std::string(section);
  return key;
}

std::optional<plat::RegValue> Query(plat::RegRoot root, std::string_view section,
                                    std::string_view entry) {
  plat::RegistryHive* hive = plat::RegistryRoot(root);
  if (!hive) return std::nullopt;
  return hive->QueryValue(KeyOf(section), entry);
}

// Four bytes or fewer read as an integer whatever the value's type.
std::optional<int> AsInt(const std::optional<plat::RegValue>& value) {
  // The size test lets empty data through: a value with no bytes, of a type not refused here,
  // reads as 0 rather than as missing.
  if (!value || value->data.size() > 4 || value->type == plat::RegType::kNone) return std::nullopt;
  if (value->type == plat::RegType::kString) return std::nullopt;
  std::uint32_t v = 0;
  // The lowest byte comes first: 80 02 00 00 gives 0x80 | 0x02 << 8 = 640. The cast to unsigned
  // char keeps a byte of 0x80 or more from being sign-extended over the higher bytes.
  for (std::size_t i = 0; i < value->data.size(); ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(value->data[i])) << (8 * i);
  // FF FF FF FF comes back as -1, so a negative number stored by WriteUserInt survives the round
  // trip.
  return static_cast<int>(v);
}

}  // namespace

bool AppSettings::InitPaths(const std::string& programPath) {
  const std::size_t slash = programPath.find_last_of('/');
  WriteUserString("", "FileName", programPath);
  if (slash == std::string::npos || slash == 0) {
    programFolder_ = "./";
    return true;
  }
  // The final '/' stays because DataFolder and UsersFolder append their names directly:
  // "/opt/tavlin/bin/tavlin2" gives "/opt/tavlin/bin/", while the stored path goes without the
  // slash.
  programFolder_ = programPath.substr(0, slash + 1);
  WriteUserString("", contract::kValueFilePath, programPath.substr(0, slash));
  return true;
}

int AppSettings::GetProfileInt(std::string_view section, std::string_view entry, int fallback) {
  // A user value that AsInt refuses, such as a string, does not end the search: the machine hive
  // is asked as if nothing were there.
  if (auto v = AsInt(Query(plat::RegRoot::kCurrentUser, section, entry))) return *v;
  if (auto v = AsInt(Query(plat::RegRoot::kLocalMachine, section, entry))) return *v;
  return fallback;
}

std::string AppSettings::GetProfileString(std::string_view section, std::string_view entry,
                                          std::string_view fallback) {
  for (plat::RegRoot root : {plat::RegRoot::kCurrentUser, plat::RegRoot::kLocalMachine}) {
    const auto v = Query(root, section, entry);
    // An empty string of the right type is still a value and wins over the fallback.
    if (v && v->type == plat::RegType::kString) return v->data;
  }
  return std::string(fallback);
}

int AppSettings::GetUserInt(std::string_view section, std::string_view entry, int fallback) {
  if (auto v = AsInt(Query(plat::RegRoot::kCurrentUser, section, entry))) return *v;
  return fallback;
}

std::string AppSettings::GetUserString(std::string_view section, std::string_view entry,
                                       std::string_view fallback) {
  const auto v = Query(plat::RegRoot::kCurrentUser, section, entry);
  if (v && v->type == plat::RegType::kString) return v->data;
  return std::string(fallback);
}

bool AppSettings::WriteUserInt(std::string_view section, std::string_view entry, int value) {
  plat::RegistryHive* hive = plat::RegistryRoot(plat::RegRoot::kCurrentUser);
  return hive && hive->SetValue(KeyOf(section), entry,
                                plat::RegValue::Dword(static_cast<std::uint32_t>(value))) ==
                     plat::RegStatus::kOk;
}

bool AppSettings::WriteUserString(std::string_view section, std::string_view entry,
                                  std::string_view value) {
  plat::RegistryHive* hive = plat::RegistryRoot(plat::RegRoot::kCurrentUser);
  return hive && hive->SetValue(KeyOf(section), entry, plat::RegValue::String(value)) ==
                     plat::RegStatus::kOk;
}

bool AppSettings::DeleteUserValue(std::string_view section, std::string_view entry) {
  plat::RegistryHive* hive = plat::RegistryRoot(plat::RegRoot::kCurrentUser);
  if (!hive) return false;
  const plat::RegStatus status = hive->DeleteValue(KeyOf(section), entry);
  // A value that was not there counts as success, so callers can delete without looking first.
  return status == plat::RegStatus::kOk || status == plat::RegStatus::kNotFound;
}

DictionaryLists& AppSettings::Dictionaries() {
  // Built at first use and then kept. SetProgramFolder drops the lists so that the next call
  // builds them over the new folder; lists given to UseDictionaryLists are used as they are.
  if (!dictionaries_) dictionaries_ = std::make_unique<DictionaryLists>(DataFolder());
  return *dictionaries_;
}

void AppSettings::LoadDictionaryLists() {
  for (int direction : {0, 1}) {
    // Loading comes first in each direction, because the priority sent next belongs to the loaded
    // list.
    Dictionaries().Load(direction);
    Dictionaries().SendPriority(direction);
  }
}

plat::WINDOWPLACEMENT AppSettings::LoadWindowPlacement(int desktopWidth, int desktopHeight) {
  plat::WINDOWPLACEMENT p;
  p.length = 44;
  p.flags = 1;
  p.showCmd = plat::SW_SHOWNORMAL;
  // The last two numbers are the right and bottom edges, not a size: a 1920 by 1080 desktop gives
  // 50, 50, 960, 540.
  p.rcNormalPosition = {50, 50, desktopWidth / 2, desktopHeight / 2};
  // This reads both hives but SaveWindowPlacement writes only the user's, so a machine-wide
  // placement serves until the user has one.
  const std::string text = GetProfileString("CORDINATE", "MAINWNDPLACE", "");
  if (!text.empty()) {
    unsigned flags = p.flags, show = p.showCmd;
    // The scan stops at the first field that does not read and leaves the rest at their defaults,
    // so the count it returns is not needed. "1,1,0,0,0,0,30,40" sets left and top and keeps the
    // default right and bottom.
    std::sscanf(text.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &flags, &show,
                &p.ptMinPosition.x, &p.ptMinPosition.y, &p.ptMaxPosition.x, &p.ptMaxPosition.y,
                &p.rcNormalPosition.left, &p.rcNormalPosition.top, &p.rcNormalPosition.right,
                &p.rcNormalPosition.bottom);
  }
  // Whatever was stored, the window opens in its normal state.
  p.flags = 1;
  p.showCmd = plat::SW_SHOWNORMAL;
  return p;
}

bool AppSettings::SaveWindowPlacement(const plat::WINDOWPLACEMENT& p) {
  char text[160];
  // The field order must match the scan in LoadWindowPlacement. With 32-bit fields the longest
  // text is 2 * 10 + 8 * 11 digits and signs plus 9 commas, 117 characters, which fits the buffer.
  std::snprintf(text, sizeof text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCmd,
                p.ptMinPosition.x, p.ptMinPosition.y, p.ptMaxPosition.x, p.ptMaxPosition.y,
                p.rcNormalPosition.left, p.rcNormalPosition.top, p.rcNormalPosition.right,
                p.rcNormalPosition.bottom);
  return WriteUserString("CORDINATE", "MAINWNDPLACE", text);
}

int AppSettings::LoadTransMode() {
  const int mode = GetUserInt("MODE", "TRANSMODE", 0);
  // A stored mode outside 0 to 2 reads as 0.
  return mode >= 0 && mode <= 2 ? mode : 0;
}

void AppSettings::SaveTransMode(int mode) const {
  if (!switches_.direction) WriteUserInt("MODE", "TRANSMODE", mode);
}

}  // namespace tav::app
