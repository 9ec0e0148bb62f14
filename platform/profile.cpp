// INI files read and written as lists of lines.
#include "platform/profile.h"

#include <cerrno>
#include <cstdlib>

#include "platform/file_lock.h"
#include "platform/files.h"

namespace plat {

namespace {

// Folds only A to Z, whatever the locale, so bytes outside ASCII have to be equal.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Gives a view into the caller's text, which has to outlive the result. A '\r' is dropped only at
// the end.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// Only text is written back; kind, name and value are taken from it for lookups. A changed entry
// is therefore made anew by Classify: setting value alone would not reach the file.
struct Line {
  std::string text;  // without the line end
  enum Kind { kOther, kSection, kEntry } kind = kOther;
  std::string name;   // section or key, trimmed
  std::string value;  // trimmed, quotes removed
};

// The whole file in file order. A section is just the lines from its header to the next one, so
// inserting or erasing lines makes ranges found earlier stale.
struct Profile {
  std::vector<Line> lines;
  std::string eol = "\r\n";  // kept from the file when it has one
  // Stays true for an empty or missing file, so the first line written there is ended too.
  bool finalEol = true;

  // Brackets are tried before '=', so "[a=b]" is a section named "a=b", and a line starting with
  // '[' but lacking ']' stays kOther even with an '=' in it.
  static Line Classify(std::string text) {
    Line line;
    line.text = std::move(text);
    // t looks into line.text, which must stay untouched until name and value are copied out.
    std::string_view t = Trim(line.text);
    if (!t.empty() && t.front() == '[') {
      std::size_t close = t.find(']');
      if (close != std::string_view::npos) {
        line.kind = Line::kSection;
        line.name = std::string(Trim(t.substr(1, close - 1)));
      }
      return line;
    }
    if (t.empty() || t.front() == ';') return line;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos || eq == 0) return line;
    line.kind = Line::kEntry;
    line.name = std::string(Trim(t.substr(0, eq)));
    std::string_view value = Trim(t.substr(eq + 1));
    // The length check keeps a lone quote mark as a value, since it would otherwise count as both
    // the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    line.value = std::string(value);
    return line;
  }

  // The file's lines; a missing file has none. `error` (optional) gets the errno value of a
  // file that is there but cannot be read.
  static Profile Read(std::string_view file, int* error = nullptr) {
    Profile profile;
    std::string bytes;
    int failure = 0;
    if (!ReadWholeFile(file, &bytes, &failure)) {
      if (error != nullptr && failure != ENOENT) *error = failure;
      return profile;
    }
    std::size_t lf = bytes.find('\n');
    // The first line feed decides for the whole file: "a\nb\r\n" is written back with "\n"
    // throughout.
    if (lf != std::string::npos && (lf == 0 || bytes[lf - 1] != '\r')) profile.eol = "\n";
    profile.finalEol = bytes.empty() || bytes.back() == '\n';
    std::size_t start = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      std::string text = bytes.substr(start, end - start);
      if (!text.empty() && text.back() == '\r') text.pop_back();
      profile.lines.push_back(Classify(std::move(text)));
      // Steps past the '\n'. For "a\n" start becomes 2, the size, so the final line end makes no
      // extra empty line.
      start = end + 1;
    }
    return profile;
  }

  std::string Bytes() const {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      out += lines[i].text;
      if (i + 1 < lines.size() || finalEol) out += eol;
    }
    return out;
  }

  // [first, last) of the section's lines after its header; first == npos when missing.
  std::pair<std::size_t, std::size_t> Section(std::string_view name) const {
    // The first header of that name wins; a later section of the same name is not looked at. A
    // header with no lines of its own gives first == last, which differs from missing.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].kind != Line::kSection || !SameName(lines[i].name, name)) continue;
      std::size_t end = i + 1;
      while (end < lines.size() && lines[end].kind != Line::kSection) ++end;
      return {i + 1, end};
    }
    return {std::string::npos, 0};
  }

  const Line* Entry(std::string_view section, std::string_view key) const {
    auto [first, last] = Section(section);
    if (first == std::string::npos) return nullptr;
    // Of a repeated key the first counts, and WritePrivateProfileString changes that same one.
    for (std::size_t i = first; i < last; ++i) {
      if (lines[i].kind == Line::kEntry && SameName(lines[i].name, key)) return &lines[i];
    }
    return nullptr;
  }

  // The section's range, appending its header when missing.
  std::pair<std::size_t, std::size_t> MakeSection(std::string_view name) {
    auto range = Section(name);
    if (range.first != std::string::npos) return range;
    // The new header is the last line, so its empty range starts and ends at lines.size(), where
    // entries can be inserted.
    lines.push_back(Classify("[" + std::string(name) + "]"));
    return {lines.size(), lines.size()};
  }
};

// Names and values that would not read back as written. Line ends would start new lines;
// a section name ends at its first ']'; a key ends at its first '=', and one that starts with
// ';' or '[' reads as a comment or a section; names are trimmed of blanks.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasLineEnd(std::string_view text) {
  // The length is given because the view would otherwise stop before the '\0', which is refused as
  // well.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool StorableName(std::string_view name) {
  // The check for emptiness comes first because front() and back() need a character.
  return !name.empty() && !HasLineEnd(name) && !IsBlank(name.front()) && !IsBlank(name.back());
}

bool StorableSection(std::string_view section) {
  return StorableName(section) && section.find(']') == std::string_view::npos;
}

bool StorableKey(std::string_view key) {
  return StorableName(key) && key.find('=') == std::string_view::npos && key.front() != ';' &&
         key.front() != '[';
}

// The value as written in the file: in quotes when reading would otherwise trim its blanks
// or take off quotes of its own.
std::optional<std::string> StoredValue(std::string_view value) {
  if (HasLineEnd(value)) return std::nullopt;
  // A single quote mark goes out bare, as reading removes only pairs. A value already in quotes
  // gets a second pair and loses just that one when read.
  const bool quote = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                                        (value.size() >= 2 && value.front() == '"' &&
                                         value.back() == '"'));
  return quote ? "\"" + std::string(value) + "\"" : std::string(value);
}

// Runs change once on the parsed file. The lock is held from before the read until after the
// write, or another writer's change made in between would be lost.
template <typename Change>
bool ModifyProfile(std::string_view file, Change change) {
  const std::string real = ResolveFilePath(file);
  if (real.empty()) return false;
  auto lock = FileLock::Acquire(LockPathFor(real));
  if (!lock) return false;
  // Under the lock the name is looked up again: a writer of another spelling may have made
  // the file meanwhile.
  const std::string target = ResolveFilePath(real);
  int error = 0;
  // error stays 0 for a missing file, which starts as an empty profile and is created by the write
  // below.
  Profile profile = Profile::Read(target, &error);
  if (error != 0) {
    errno = error;
    return false;  // a file that cannot be read is not an empty one: never replaced
  }
  // Built from the parsed lines and not from the raw bytes, so mixed line ends alone do not count
  // as a change.
  const std::string before = profile.Bytes();
  change(profile);
  const std::string after = profile.Bytes();
  if (after == before && FileExists(target)) return true;
  return WriteFileAtomic(target, after);
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback, std::string_view file) {
  // Each call reads the file afresh. No error is asked for, so an unreadable file gives the
  // fallback just as a missing one does.
  Profile profile = Profile::Read(file);
  const Line* line = profile.Entry(section, key);
  return line ? line->value : std::string(fallback);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback,
                         std::string_view file) {
  Profile profile = Profile::Read(file);
  const Line* line = profile.Entry(section, key);
  if (line == nullptr || line->value.empty()) return fallback;
  return static_cast<int>(std::strtol(line->value.c_str(), nullptr, 10));
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view file) {
  std::optional<std::string> stored;
  if (value) stored = StoredValue(*value);
  // Checked before the file is locked or read, and for removals too.
  if (!StorableSection(section) || (key && !StorableKey(*key)) || (value && !stored)) {
    errno = EINVAL;
    return false;
  }
  return ModifyProfile(file, [&](Profile& p) {
    // Looked up without creating it, so removing a key from a missing section adds no header.
    auto [first, last] = p.Section(section);
    if (!key) {
      if (first != std::string::npos) {
        // first is the line after the header, so first - 1 takes the header along. Comments and
        // blank lines up to the next header go too.
        p.lines.erase(p.lines.begin() + static_cast<std::ptrdiff_t>(first - 1),
                      p.lines.begin() + static_cast<std::ptrdiff_t>(last));
      }
      return;
    }
    if (first != std::string::npos) {
      for (std::size_t i = first; i < last; ++i) {
        if (p.lines[i].kind != Line::kEntry || !SameName(p.lines[i].name, *key)) continue;
        if (value) {
          // The key keeps the file's spelling: writing "Other" to "company" turns "Company = Pliv"
          // into "Company=Other".
          p.lines[i] = Profile::Classify(p.lines[i].name + "=" + *stored);
        } else {
          p.lines.erase(p.lines.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
      }
    }
    if (!value) return;
    auto range = p.MakeSection(section);
    // After the section's last entry, so blank lines and comments below it stay below.
    std::size_t at = range.second;
    // With a header at 0, entries at 1 and 2, a blank line at 3 and the next header at 4, the
    // range is [1, 4) and at moves from 4 to 3. Stopping at range.first keeps the new entry below
    // its header.
    while (at > range.first && p.lines[at - 1].kind == Line::kOther &&
           Trim(p.lines[at - 1].text).empty()) {
      --at;
    }
    p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(at),
                   Profile::Classify(std::string(*key) + "=" + *stored));
  });
}

bool WritePrivateProfileInt(std::string_view section, std::string_view key, int value,
                            std::string_view file) {
  const std::string text = std::to_string(value);
  return WritePrivateProfileString(section, key, std::string_view(text), file);
}

std::vector<ProfileEntry> GetPrivateProfileSection(std::string_view section,
                                                   std::string_view file) {
  Profile profile = Profile::Read(file);
  std::vector<ProfileEntry> entries;
  auto [first, last] = profile.Section(section);
  if (first == std::string::npos) return entries;
  // Repeated keys are all listed here, though a lookup by key finds only the first.
  for (std::size_t i = first; i < last; ++i) {
    if (profile.lines[i].kind == Line::kEntry) {
      entries.emplace_back(profile.lines[i].name, profile.lines[i].value);
    }
  }
  return entries;
}

bool WritePrivateProfileSection(std::string_view section,
                                const std::vector<ProfileEntry>& entries,
                                std::string_view file) {
  // The new lines are complete before the file is locked, so one bad entry refuses the whole list.
  std::vector<Line> fresh;
  for (const auto& [key, value] : entries) {
    const auto stored = StoredValue(value);
    if (!StorableKey(key) || !stored) {
      errno = EINVAL;
      return false;
    }
    fresh.push_back(Profile::Classify(key + "=" + *stored));
  }
  if (!StorableSection(section)) {
    errno = EINVAL;
    return false;
  }
  return ModifyProfile(file, [&](Profile& p) {
    auto [first, last] = p.MakeSection(section);
    // The section's entries are replaced; its comments and blank lines stay.
    std::vector<Line> kept;
    for (std::size_t i = first; i < last; ++i) {
      if (p.lines[i].kind != Line::kEntry) kept.push_back(p.lines[i]);
    }
    // Kept lines follow the new entries: "; note", "a=1" replaced by b=2 becomes "b=2", "; note".
    // This changes fresh itself, which works because ModifyProfile calls the function once.
    fresh.insert(fresh.end(), kept.begin(), kept.end());
    // Erasing starts below the header, so first remains the right place to insert, even when it is
    // now the end of the list.
    p.lines.erase(p.lines.begin() + static_cast<std::ptrdiff_t>(first),
                  p.lines.begin() + static_cast<std::ptrdiff_t>(last));
    p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(first), fresh.begin(),
                   fresh.end());
  });
}

std::vector<std::string> GetPrivateProfileSectionNames(std::string_view file) {
  std::vector<std::string> names;
  // The loop's range is a member of the temporary profile itself, which keeps that profile alive
  // until the loop ends.
  for (const Line& line : Profile::Read(file).lines) {
    if (line.kind == Line::kSection) names.push_back(line.name);
  }
  return names;
}

std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section,
                                                   std::string_view file) {
  std::vector<std::string> names;
  for (auto& entry : GetPrivateProfileSection(section, file)) names.push_back(entry.first);
  return names;
}

}  // namespace plat
