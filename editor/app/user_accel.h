// The user accelerator table "User.acl": the editor's keyboard shortcuts, read from the
// program folder (never written by the editor). 6-byte records, little-endian: flags, a fill
// byte, the key and the command. The shipped file is built from a readable source of
// "KEYNAME COMMAND" lines ("CTRL+T 32787").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav::app {

enum AccelFlag : std::uint8_t {
  FVIRTKEY = 0x01,
  FNOINVERT = 0x02,
  FSHIFT = 0x04,
  FCONTROL = 0x08,
  FALT = 0x10,
};

struct AccelRecord {
  std::uint8_t flags = 0;
  std::uint16_t key = 0;
  std::uint16_t command = 0;
  bool operator==(const AccelRecord&) const = default;
};

// Records of the file's bytes (a trailing part shorter than a record is ignored).
std::vector<AccelRecord> ParseAccelerators(std::string_view bytes);
std::string SerializeAccelerators(const std::vector<AccelRecord>& records);
// Reads "User.acl" of the program folder under the mutex "DERAV"; empty when it is missing.
std::vector<AccelRecord> LoadUserAccelerators(const std::string& programFolder);

// The key-name table: 46 keys, each with its virtual-key code and the modifier combinations
// it allows (none, Shift, Ctrl, Ctrl+Shift).
struct AccelKeyName {
  std::string name;
  std::uint16_t key;
  bool allowed[4];
};
const std::vector<AccelKeyName>& AccelKeyNames();
// The modifier prefix of a combination (Ctrl adds 2, Shift 1): "", "SHIFT+", "CTRL+",
// "CTRL+SHIFT+".
const char* AccelModifierPrefix(int combination);
// Writes "User.acl" of the program folder under the mutex "DERAV"; false when it could not.
bool SaveUserAccelerators(const std::string& programFolder, const std::vector<AccelRecord>& records);

// The menu text of a record's key ("CTRL+T", "ESC", "SHIFT+F3"); empty for a key or a
// modifier combination the key-name table does not name.
std::string KeyText(const AccelRecord& record);
// The record a key text names, with the command; empty when the text names no key.
std::optional<AccelRecord> RecordOfKeyText(std::string_view text, std::uint16_t command);

// A readable source, one "KEYTEXT COMMAND" a line ('#' starts a comment), as records; the
// first line that cannot be read is reported in *error.
std::optional<std::vector<AccelRecord>> ParseAcceleratorSource(std::string_view source,
                                                               std::string* error);

}  // namespace tav::app
