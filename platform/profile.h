// Private profiles: INI files of sections ("[name]") and "key=value" lines. Section and key
// names are found without regard to ASCII case; values are trimmed of blanks and of one pair
// of surrounding double quotes. Lines the reader does not understand (comments, blank lines)
// are kept when the file is written. Every change is a locked read-change-rename of the whole
// file, so a crash leaves the old file or the new one, and two processes lose no change.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/export.h"

namespace plat {

// The value, or `fallback` when the file, section or key is missing. A key that is present
// with an empty value gives "".
PLAT_API std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                             std::string_view fallback, std::string_view file);
// The value read as a signed decimal number (leading blanks skipped, digits up to the first
// other character; 0 when there is none), or `fallback` when the key is missing or empty.
PLAT_API int GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback,
                                  std::string_view file);

// Writes the value of a key, creating the file and the section when missing. Without a key
// the whole section goes; with a key but without a value the key goes. A value that reading
// would change (blanks at its ends, quotes of its own) is written in quotes, so it reads back
// as it was. False, with nothing written, for what cannot be stored: a line end in a name or
// a value, an empty name or one with blanks at its ends, ']' in a section name, '=' in a key
// or ';' or '[' at its start. False too when the file cannot be written, or is there but
// cannot be read (it is never replaced then).
PLAT_API bool WritePrivateProfileString(std::string_view section,
                                        std::optional<std::string_view> key,
                                        std::optional<std::string_view> value,
                                        std::string_view file);
PLAT_API bool WritePrivateProfileInt(std::string_view section, std::string_view key, int value,
                                     std::string_view file);

using ProfileEntry = std::pair<std::string, std::string>;

// The section's keys and values in file order; empty when it is missing.
PLAT_API std::vector<ProfileEntry> GetPrivateProfileSection(std::string_view section,
                                                            std::string_view file);
// Replaces the section's entries (creating the section, even empty).
PLAT_API bool WritePrivateProfileSection(std::string_view section,
                                         const std::vector<ProfileEntry>& entries,
                                         std::string_view file);
PLAT_API std::vector<std::string> GetPrivateProfileSectionNames(std::string_view file);
PLAT_API std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section,
                                                            std::string_view file);

}  // namespace plat
