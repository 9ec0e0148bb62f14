// Reading the user accelerator table "User.acl" from the program folder.
#include "editor/app/user_accel.h"

#include <cstdlib>
#include <sstream>

#include "platform/files.h"
#include "platform/named_mutex.h"

namespace tav::app {
namespace {

using KeyName = AccelKeyName;

// Built once, on the first call, and shared by reference from then on. The index into allowed is
// the number Combination returns: 0 bare key, 1 Shift, 2 Ctrl, 3 Ctrl+Shift. Each key code and
// each name occurs once, so the searches in KeyText and RecordOfKeyText can stop at the first hit.
const std::vector<KeyName>& KeyNames() {
  static const std::vector<KeyName> names = [] {
    std::vector<KeyName> v;
    v.push_back({"F1", 0x70, {false, true, true, true}});
    // F2 gets 0x6F + 2 = 0x71 and F12 gets 0x7B. F1 stands apart above because its bare form is
    // barred.
    for (int i = 2; i <= 12; ++i)
      v.push_back({"F" + std::to_string(i), static_cast<std::uint16_t>(0x6F + i), {true, true, true, true}});
    v.push_back({"ESC", 0x1B, {true, true, false, false}});
    v.push_back({"BACKSP", 0x08, {false, true, true, true}});
    v.push_back({"ENTER", 0x0D, {false, true, true, true}});
    v.push_back({"DEL", 0x2E, {false, false, true, true}});
    v.push_back({"UP", 0x26, {false, false, false, true}});
    v.push_back({"DOWN", 0x28, {false, false, false, true}});
    v.push_back({"RIGHT", 0x27, {false, false, true, true}});
    v.push_back({"LEFT", 0x25, {false, false, true, true}});
    // The virtual-key code of a letter equals its uppercase ASCII code. Bare and Shift letters are
    // barred, since those are ordinary typing.
    for (char c = 'A'; c <= 'Z'; ++c)
      v.push_back({std::string(1, c), static_cast<std::uint16_t>(c), {false, false, true, true}});
    return v;
  }();
  return names;
}

// Indexed by combination number, so the order must match both Combination and the allowed arrays.
constexpr const char* kPrefixes[] = {"", "SHIFT+", "CTRL+", "CTRL+SHIFT+"};

// Ctrl+Shift gives 2 + 1 = 3. Alt gives -1, which callers must test before using the number as an
// index; the other flag bits have no influence.
int Combination(std::uint8_t flags) {
  if (flags & FALT) return -1;
  return ((flags & FCONTROL) ? 2 : 0) + ((flags & FSHIFT) ? 1 : 0);
}

}  // namespace

const std::vector<AccelKeyName>& AccelKeyNames() { return KeyNames(); }

const char* AccelModifierPrefix(int combination) {
  return combination >= 0 && combination < 4 ? kPrefixes[combination] : "";
}

std::vector<AccelRecord> ParseAccelerators(std::string_view bytes) {
  std::vector<AccelRecord> records;
  // Only whole records are read: 14 bytes give records at 0 and 6, and the loop ends at 12 because
  // 18 is past the end.
  for (std::size_t at = 0; at + 6 <= bytes.size(); at += 6) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    // b[1] is the fill byte and is skipped. Reading through unsigned char keeps high bytes from
    // turning negative: 0x53 0x80 becomes 0x8053, or 32851.
    records.push_back({b[0], static_cast<std::uint16_t>(b[2] | (b[3] << 8)),
                       static_cast<std::uint16_t>(b[4] | (b[5] << 8))});
  }
  return records;
}

std::string SerializeAccelerators(const std::vector<AccelRecord>& records) {
  std::string bytes;
  for (const AccelRecord& r : records) {
    bytes += static_cast<char>(r.flags);
    // The fill byte is written as zero, whatever it held in a file that was read before.
    bytes += '\0';
    bytes += static_cast<char>(r.key & 0xFF);
    bytes += static_cast<char>(r.key >> 8);
    bytes += static_cast<char>(r.command & 0xFF);
    bytes += static_cast<char>(r.command >> 8);
  }
  return bytes;
}

std::vector<AccelRecord> LoadUserAccelerators(const std::string& programFolder) {
  auto mutex = plat::NamedMutex::Create("DERAV", false);
  if (!mutex || mutex->Wait(-1) != plat::NamedMutex::WaitResult::kAcquired) return {};
  std::string bytes;
  // The name is appended as it is, so programFolder must end with a separator. A failed lock, a
  // failed read and an empty file all give the caller the same empty table.
  const bool read = plat::ReadWholeFile(programFolder + "User.acl", &bytes);
  // Parsing works on the local copy, so the mutex is held for the read alone.
  mutex->Release();
  return read ? ParseAccelerators(bytes) : std::vector<AccelRecord>{};
}

bool SaveUserAccelerators(const std::string& programFolder, const std::vector<AccelRecord>& records) {
  auto mutex = plat::NamedMutex::Create("DERAV", false);
  if (!mutex || mutex->Wait(-1) != plat::NamedMutex::WaitResult::kAcquired) return false;
  const bool written = plat::WriteFileAtomic(programFolder + "User.acl", SerializeAccelerators(records));
  mutex->Release();
  return written;
}

std::string KeyText(const AccelRecord& record) {
  const int combination = Combination(record.flags);
  if (combination < 0) return {};
  for (const KeyName& k : KeyNames())
    if (k.key == record.key && k.allowed[combination]) return kPrefixes[combination] + k.name;
  return {};
}

std::optional<AccelRecord> RecordOfKeyText(std::string_view text, std::uint16_t command) {
  // Counts down because prefixes overlap: "CTRL+SHIFT+UP" also starts with "CTRL+", and any text
  // starts with the empty prefix of combination 0.
  for (int combination = 3; combination >= 0; --combination) {
    const std::string_view prefix = kPrefixes[combination];
    if (text.substr(0, prefix.size()) != prefix) continue;
    const std::string_view name = text.substr(prefix.size());
    for (const KeyName& k : KeyNames()) {
      if (k.name != name || !k.allowed[combination]) continue;
      std::uint8_t flags = FVIRTKEY;
      if (combination & 2) flags |= FCONTROL;
      if (combination & 1) flags |= FSHIFT;
      return AccelRecord{flags, k.key, command};
    }
    // The longest matching prefix decides. "CTRL+ESC" ends here, as ESC does not allow combination
    // 2, and a shorter prefix could not help because no key name contains "+".
    return std::nullopt;
  }
  return std::nullopt;
}

// All or nothing: the first bad line discards the records read so far. *error is left untouched on
// success and may be null.
std::optional<std::vector<AccelRecord>> ParseAcceleratorSource(std::string_view source,
                                                               std::string* error) {
  std::vector<AccelRecord> records;
  std::istringstream in{std::string(source)};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string key, command, rest;
    // Blank and comment lines are skipped but still counted, so the number in the error is the
    // line's place in the source.
    if (!(fields >> key)) continue;
    char* end = nullptr;
    // A missing command becomes -1 and leaves end null, which is why the check below tests end
    // before reading through it.
    const long value = (fields >> command) ? std::strtol(command.c_str(), &end, 10) : -1;
    // The cast may cut the value (70000 becomes 4464), but the range check on the full value
    // rejects such a line before the record is used.
    const auto record = RecordOfKeyText(key, static_cast<std::uint16_t>(value));
    if (value <= 0 || value > 0xFFFF || (end && *end) || (fields >> rest) || !record) {
      if (error) *error = "line " + std::to_string(number) + ": " + line;
      return std::nullopt;
    }
    records.push_back(*record);
  }
  return records;
}

}  // namespace tav::app
