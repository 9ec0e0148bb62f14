// The registry's files: a header line, then each key as "[path]" followed by its values, one a
// line: "name" or @ (the unnamed value), '=', and "text", expand:"text" (a text with %NAME%
// references), dword:XXXXXXXX or hex:XX,XX,...
// Texts escape backslash, quote and control bytes; bytes above 0x7F stay as they are, so a
// Shift_JIS or KS X 1001 value reads as it was written in an editor set to that code page.
#include "platform/registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/message_box.h"

namespace plat {

namespace {

// Serialize writes this line first and Parse wants exactly the same text there, with at most one
// carriage return after it. Changing it turns the files already written into ones that Load treats
// as corrupt.
constexpr std::string_view kHeader = "TAVLIN-REGISTRY 1";

// Only the ASCII letters A to Z change, whatever the locale, and the length in bytes stays the
// same. SubKeyNames depends on that equal length to cut the spelling as written out of the
// original path.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// "a\\b\" -> "a\b": empty parts are dropped.
std::string CanonicalKey(std::string_view key) {
  // With "a\\\\b\\" the part "a" is taken, the empty part between the two backslashes is skipped,
  // then "b" is joined with one backslash, and the empty end is dropped. A key of nothing but
  // backslashes becomes the empty path.
  std::string out;
  std::size_t start = 0;
  while (start <= key.size()) {
    std::size_t end = key.find('\\', start);
    if (end == std::string_view::npos) end = key.size();
    if (end > start) {
      if (!out.empty()) out += '\\';
      out.append(key.substr(start, end - start));
    }
    start = end + 1;
  }
  return out;
}

// The parameter is unsigned so that bytes from 0x80 up count as ordinary text. As a signed char,
// 0x82 would be negative, pass the test below 0x20 and be escaped.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

void AppendHexByte(std::string& out, unsigned char c) {
  static const char kHex[] = "0123456789abcdef";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// Gives -1 for anything that is not a hex digit, in either case. Callers test for that before they
// do arithmetic with the result.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A line break inside a text becomes \x0a, so a value stays on one line of the file, which Parse
// depends on because it splits at line breaks before it looks at quotes.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (IsControl(c)) {
      out += "\\x";
      AppendHexByte(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Reads a quoted text at `pos`; leaves pos after the closing quote.
bool Unquote(std::string_view line, std::size_t& pos, std::string* out) {
  // The position is moved along instead of a length being returned, so that the caller can check
  // what follows the closing quote: '=' after a name, the end of the line after a value.
  if (pos >= line.size() || line[pos] != '"') return false;
  out->clear();
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    // Quote writes control bytes as escapes, so a raw one shows that the line did not come from
    // it, and the text is refused.
    if (IsControl(static_cast<unsigned char>(c))) return false;
    if (c != '\\') {
      *out += c;
      continue;
    }
    if (++pos >= line.size()) return false;
    c = line[pos];
    if (c == '\\' || c == '"') {
      *out += c;
    } else if (c == 'x' && pos + 2 < line.size() && HexDigit(line[pos + 1]) >= 0 &&
               HexDigit(line[pos + 2]) >= 0) {
      *out += static_cast<char>(HexDigit(line[pos + 1]) * 16 + HexDigit(line[pos + 2]));
      pos += 2;
    } else {
      return false;
    }
  }
  return false;
}

// Key paths in brackets: control bytes, '%', '[' and ']' as %XX.
std::string EscapeKey(std::string_view key) {
  // The percent sign is escaped as well, since it starts an escape itself; "a[1]" becomes
  // "a%5b1%5d". The brackets in the result are then only the pair that Serialize puts around the
  // path.
  std::string out;
  for (unsigned char c : key) {
    if (IsControl(c) || c == '%' || c == '[' || c == ']') {
      out += '%';
      AppendHexByte(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool UnescapeKey(std::string_view text, std::string* out) {
  out->clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsControl(c) || c == '[' || c == ']') return false;
    if (c != '%') {
      *out += static_cast<char>(c);
      continue;
    }
    // An escape needs two more characters after the percent sign, so a path that ends in "%4" is
    // refused and not read past its end.
    if (i + 2 >= text.size()) return false;
    int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    *out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

}  // namespace

RegValue RegValue::String(std::string_view text) { return {RegType::kString, std::string(text)}; }

RegValue RegValue::ExpandString(std::string_view text) {
  return {RegType::kExpandString, std::string(text)};
}

RegValue RegValue::Dword(std::uint32_t value) {
  // Lowest byte first, whatever the machine's own byte order: 0x12345678 is kept as 78 56 34 12.
  // AsDword puts it together again from the last byte to the first.
  std::string data(4, '\0');
  for (int i = 0; i < 4; ++i) data[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return {RegType::kDword, data};
}

RegValue RegValue::Binary(std::string_view bytes) { return {RegType::kBinary, std::string(bytes)}; }

std::optional<std::string> RegValue::AsString() const {
  if (type != RegType::kString) return std::nullopt;
  return data;
}

std::optional<std::uint32_t> RegValue::AsDword() const {
  // The fields are public, so a value may be marked as a DWORD without having four bytes; such a
  // value yields nothing here, and Serialize writes it as hex.
  if (type != RegType::kDword || data.size() != 4) return std::nullopt;
  std::uint32_t value = 0;
  // Without the cast a byte such as 0xFF could widen to a negative number and set all the higher
  // bits of the result.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data[i]);
  return value;
}

std::optional<std::string> RegValue::AsExpandedString() const {
  if (type == RegType::kString) return data;
  if (type == RegType::kExpandString) return ExpandEnvironmentStrings(data);
  return std::nullopt;
}

std::string ExpandEnvironmentStrings(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('%', pos);
    if (open == std::string_view::npos) break;
    out.append(text.substr(pos, open - pos));
    const std::size_t close = text.find('%', open + 1);
    if (close == std::string_view::npos) {
      // Back to the lone '%', so that the copy after the loop takes it along with the rest of the
      // text: "100%" comes out unchanged.
      pos = open;
      break;
    }
    const std::string name(text.substr(open + 1, close - open - 1));
    // An empty name, from "%%", is not looked up and goes the way of a variable that is not set,
    // which leaves both signs in the text. A variable set to the empty text is found and leaves
    // nothing.
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    if (value != nullptr) {
      out += value;
      pos = close + 1;
    } else {
      // Kept as written; the closing '%' may open the next reference.
      out.append(text.substr(open, close - open));
      // With A unset and B set to "x", "%A%B%" first yields "%A". The scan then goes on at the
      // second '%', reads "%B%" as a reference, and the result is "%Ax".
      pos = close;
    }
  }
  out.append(text.substr(pos));
  return out;
}

// One registry file in memory. The maps are ordered by lower-case name, which makes lookups blind
// to ASCII case and gives files and listings a fixed order, while the spelling as written is
// stored beside each entry. The nodes of a std::map stay where they are when others are inserted,
// and Parse counts on that.
struct RegistryHive::Tree {
  struct Value {
    std::string name;  // as written
    RegValue value;
  };
  struct Key {
    std::string path;  // as written
    std::map<std::string, Value> values;  // by lower-case name
  };
  std::map<std::string, Key> keys;  // by lower-case canonical path

  Key* Find(std::string_view key) {
    auto it = keys.find(Lower(CanonicalKey(key)));
    return it == keys.end() ? nullptr : &it->second;
  }
  const Key* Find(std::string_view key) const { return const_cast<Tree*>(this)->Find(key); }

  // Creates the key and its parents; returns it.
  Key& Make(std::string_view key) {
    // For "A\\B\\C" the loop makes "A", then "A\\B", then "A\\B\\C", and returns the last. The
    // empty path goes round once and yields a key with an empty path.
    const std::string path = CanonicalKey(key);
    Key* made = nullptr;
    std::size_t pos = 0;
    for (;;) {
      const std::size_t end = path.find('\\', pos);
      const std::string part = path.substr(0, end);
      auto [it, inserted] = keys.try_emplace(Lower(part));
      // Only a new key takes the spelling given here. A key that is already there keeps its own,
      // so writing through "SOFTWARE" does not rename "Software".
      if (inserted) it->second.path = part;
      made = &it->second;
      if (end == std::string::npos) break;
      pos = end + 1;
    }
    return *made;
  }

  std::string Serialize() const {
    std::string out(kHeader);
    out += '\n';
    // A parent's path is a prefix of its children's and so sorts before them. When the file is
    // read back, the parent is made from its own line, with its own spelling.
    for (const auto& [lower, key] : keys) {
      out += "\n[" + EscapeKey(key.path) + "]\n";
      for (const auto& [lowerName, entry] : key.values) {
        out += entry.name.empty() ? std::string("@") : Quote(entry.name);
        out += '=';
        const RegValue& v = entry.value;
        if (v.type == RegType::kString) {
          out += Quote(v.data);
        } else if (v.type == RegType::kExpandString) {
          out += "expand:" + Quote(v.data);
        } else if (v.type == RegType::kDword && v.AsDword()) {
          char text[16];
          std::snprintf(text, sizeof text, "dword:%08x", *v.AsDword());
          out += text;
        } else {
          // Also where a value of type kNone and a DWORD without four bytes end up; Parse gives
          // them back as binary. Binary data of no bytes is "hex:" with nothing after it.
          out += "hex:";
          for (std::size_t i = 0; i < v.data.size(); ++i) {
            if (i != 0) out += ',';
            AppendHexByte(out, static_cast<unsigned char>(v.data[i]));
          }
        }
        out += '\n';
      }
    }
    return out;
  }

  // False when the text is not a registry file.
  static bool Parse(std::string_view text, Tree* tree) {
    tree->keys.clear();
    // An empty file counts as a registry without keys. Load relies on this for a missing file too,
    // since it then parses an empty text.
    if (text.empty()) return true;
    Key* current = nullptr;
    bool first = true;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      start = end + 1;
      // Files saved with CR LF line ends are accepted, the header line included.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (first) {
        if (line != kHeader) return false;
        first = false;
        continue;
      }
      // Blank lines and lines that start with ';' do not enter the tree, so the next write of the
      // file leaves them out.
      if (line.empty() || line[0] == ';') continue;
      if (line[0] == '[') {
        if (line.back() != ']') return false;
        std::string path;
        if (!UnescapeKey(line.substr(1, line.size() - 2), &path)) return false;
        // A path with empty parts, such as "[A\\\\B]", is refused: the writer puts out canonical
        // paths.
        if (CanonicalKey(path) != path) return false;
        // The pointer stays good while later lines add more keys, because inserting into the map
        // does not move its entries.
        current = &tree->Make(path);
        continue;
      }
      if (current == nullptr) return false;
      std::string name;
      std::size_t pos = 0;
      if (line[0] == '@') {
        pos = 1;
      } else if (!Unquote(line, pos, &name) || name.empty()) {
        return false;
      }
      if (pos >= line.size() || line[pos] != '=') return false;
      std::string_view rest = line.substr(pos + 1);
      RegValue value;
      if (!rest.empty() && rest[0] == '"') {
        std::size_t p = 0;
        std::string data;
        // Anything after the closing quote, even a space, makes the line invalid.
        if (!Unquote(rest, p, &data) || p != rest.size()) return false;
        value = RegValue::String(data);
      } else if (rest.starts_with("expand:\"")) {
        // Index 7 is the opening quote, right after the seven characters of "expand:".
        std::size_t p = 7;
        std::string data;
        if (!Unquote(rest, p, &data) || p != rest.size()) return false;
        value = RegValue::ExpandString(data);
      } else if (rest.starts_with("dword:")) {
        std::string_view digits = rest.substr(6);
        // Exactly eight digits, so the number fills 32 bits and cannot overflow.
        if (digits.size() != 8) return false;
        std::uint32_t number = 0;
        for (char c : digits) {
          if (HexDigit(c) < 0) return false;
          number = number * 16 + static_cast<std::uint32_t>(HexDigit(c));
        }
        value = RegValue::Dword(number);
      } else if (rest.starts_with("hex:")) {
        std::string_view bytes = rest.substr(4);
        std::string data;
        // Each step covers two digits and the comma after them. "01,02" is read at 0 and 3; the
        // last pair has no comma, and the length check comes first so that a single digit at the
        // end is not read past.
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
          if (i + 2 > bytes.size() || HexDigit(bytes[i]) < 0 || HexDigit(bytes[i + 1]) < 0) {
            return false;
          }
          if (i + 2 < bytes.size() && bytes[i + 2] != ',') return false;
          if (i + 2 == bytes.size() - 1) return false;  // a trailing comma
          data += static_cast<char>(HexDigit(bytes[i]) * 16 + HexDigit(bytes[i + 1]));
        }
        value = RegValue::Binary(data);
      } else {
        return false;
      }
      // When a name comes twice under one key, in whatever case, the later line wins with its
      // value and its spelling.
      current->values[Lower(name)] = Value{name, std::move(value)};
    }
    return !first;
  }
};

namespace {

// Moves a file that is not a registry out of the way, under a name of its own, and says so.
void SetAside(const std::string& path, bool move) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm = {};
  ::localtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string aside = path + ".corrupt-" + stamp;
  // The stamp counts whole seconds, so a second file set aside within the same second gets "-2" at
  // the end, the next "-3".
  for (int n = 2; FileExists(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  // With `move` false the rename is not tried, and the message says that the file was left in
  // place.
  const bool moved = move && ::rename(path.c_str(), aside.c_str()) == 0;
  std::string text = "The settings file \"" + path + "\" could not be read. ";
  text += moved ? "It was kept as \"" + aside + "\" and the settings start empty."
                : "It was left as it is and its settings are not used.";
  MessageBox(0, text, "Settings", MB_OK | MB_ICONWARNING);
}

}  // namespace

RegistryHive::RegistryHive(std::string filePath, bool writable)
    : path_(std::move(filePath)), writable_(writable) {}

// The lower hive is only pointed to, not owned: it has to outlive this one.
RegistryHive::RegistryHive(std::string filePath, const RegistryHive* beneath)
    : path_(std::move(filePath)), writable_(true), beneath_(beneath) {}

RegistryHive::~RegistryHive() = default;

// Every read and every change comes through here. The whole file is read each time and its bytes
// are compared with those of the last read, so the cache saves the parsing, not the reading. The
// tree handed out is const and shared: a caller that holds it keeps a consistent snapshot after
// the cache has moved on.
RegistryHive::Loaded RegistryHive::Load(bool lockHeld) const {
  std::lock_guard<std::mutex> lock(mutex_);
  Loaded loaded;
  loaded.file = ResolveFilePath(path_);
  std::string text;
  int error = ENOENT;
  if (!loaded.file.empty()) ReadWholeFile(loaded.file, &text, &error);
  if (error == ENOENT) error = 0;  // no file yet: an empty registry
  if (error != 0) {
    // Unreadable is not empty: nothing is taken from it and nothing may replace it.
    loaded.error = error;
    loaded.tree = std::make_shared<Tree>();
    cache_.reset();
    // Reported once per error code in a row. A read that succeeds sets the code back to 0, so the
    // same error is reported again if it returns later.
    if (reportedError_ != error) {
      reportedError_ = error;
      MessageBox(0,
                 "The settings file \"" + loaded.file + "\" could not be read (" +
                     std::strerror(error) + "). Its settings are not used and changes to them " +
                     "are not saved.",
                 "Settings", MB_OK | MB_ICONWARNING);
    }
    return loaded;
  }
  reportedError_ = 0;
  if (cache_ && loaded.file == cacheFile_ && text == cacheText_) {
    loaded.tree = cache_;
    return loaded;
  }
  auto tree = std::make_shared<Tree>();
  if (!Tree::Parse(text, tree.get())) {
    tree->keys.clear();
    if (writable_) {
      // Looked at again under the writers' lock: a writer may just have replaced it.
      std::optional<FileLock> fileLock;
      if (!lockHeld) fileLock = FileLock::Acquire(LockPathFor(loaded.file));
      // If the second read finds a proper registry, that text and its tree are what go into the
      // cache below, and nothing is set aside.
      if (ReadWholeFile(loaded.file, &text) && !Tree::Parse(text, tree.get())) {
        tree->keys.clear();
        SetAside(loaded.file, true);
        text.clear();
      }
    } else {
      // The unreadable bytes are cached with the empty tree, so reads of the same bytes end at the
      // cache and do not report again.
      SetAside(loaded.file, false);  // read-only: reported once per change of the file
    }
  }
  cache_ = tree;
  cacheFile_ = loaded.file;
  cacheText_ = std::move(text);
  loaded.tree = cache_;
  return loaded;
}

std::optional<RegValue> RegistryHive::QueryValue(std::string_view key, std::string_view name) const {
  // The pointer to the tree is held in a local because the key found below points into it.
  auto tree = Load().tree;
  if (const Tree::Key* k = tree->Find(key)) {
    auto it = k->values.find(Lower(name));
    if (it != k->values.end()) return it->second.value;
  }
  if (beneath_ != nullptr) return beneath_->QueryValue(key, name);
  return std::nullopt;
}

bool RegistryHive::KeyExists(std::string_view key) const {
  return Load().tree->Find(key) != nullptr || (beneath_ != nullptr && beneath_->KeyExists(key));
}

namespace {

// Both lists, sorted as a hive sorts them; a name both have (in any case) is spelled as
// `winner` spells it.
std::vector<std::string> MergeNames(std::vector<std::string> winner, const std::vector<std::string>& other) {
  std::map<std::string, std::string> byLower;
  for (const std::string& name : other) byLower[Lower(name)] = name;
  for (std::string& name : winner) byLower[Lower(name)] = std::move(name);
  std::vector<std::string> out;
  for (auto& [lower, name] : byLower) out.push_back(std::move(name));
  return out;
}

}  // namespace

std::vector<std::string> RegistryHive::SubKeyNames(std::string_view key) const {
  auto tree = Load().tree;
  const std::string prefix = Lower(CanonicalKey(key));
  std::vector<std::string> names;
  if (beneath_ != nullptr) names = beneath_->SubKeyNames(key);
  // A key this layer lacks may still have subkeys beneath, so those are returned. The empty path
  // stands for the top level and needs no entry of its own.
  if (!prefix.empty() && tree->Find(key) == nullptr) return names;
  std::vector<std::string> own;
  for (const auto& [lower, k] : tree->keys) {
    if (lower.empty()) continue;
    std::string_view rest = lower;
    if (!prefix.empty()) {
      // The backslash after the prefix has to be there, or "software2" would pass for a child of
      // "software".
      if (!rest.starts_with(prefix) || rest.size() <= prefix.size() || rest[prefix.size()] != '\\') {
        continue;
      }
      rest.remove_prefix(prefix.size() + 1);
    }
    if (rest.find('\\') != std::string_view::npos) continue;
    // With the prefix "software", the path "Software\\Pliv" leaves "pliv" as the rest; the last 4
    // bytes of the written path then give "Pliv".
    own.push_back(k.path.substr(k.path.size() - rest.size()));
  }
  // A key keeps the spelling of the hive that had it first, the machine's.
  return beneath_ != nullptr ? MergeNames(std::move(names), own) : own;
}

std::vector<std::string> RegistryHive::ValueNames(std::string_view key) const {
  auto tree = Load().tree;
  std::vector<std::string> names;
  if (const Tree::Key* k = tree->Find(key)) {
    for (const auto& [lower, entry] : k->values) names.push_back(entry.name);
  }
  // A value is spelled as the one that is read, the user's.
  return beneath_ != nullptr ? MergeNames(std::move(names), beneath_->ValueNames(key)) : names;
}

// The single way to change a hive. `change` works on a copy and returns a status; anything but kOk
// ends here with the file untouched. The lock is held until this returns, so reading, changing and
// writing are one step to other writers.
template <typename Change>
RegStatus RegistryHive::Modify(Change change) {
  if (!writable_) return RegStatus::kAccessDenied;
  auto fileLock = FileLock::Acquire(LockPathFor(path_));
  if (!fileLock) return RegStatus::kIoError;
  // Read afresh under the lock, so that what others wrote meanwhile is kept.
  Loaded loaded = Load(true);
  if (loaded.error == EACCES || loaded.error == EPERM) return RegStatus::kAccessDenied;
  if (loaded.error != 0 || loaded.file.empty()) return RegStatus::kIoError;
  Tree tree = *loaded.tree;
  RegStatus status = change(tree);
  if (status != RegStatus::kOk) return status;
  if (!WriteFileAtomic(loaded.file, tree.Serialize())) return RegStatus::kIoError;
  std::lock_guard<std::mutex> lock(mutex_);
  // The next read parses the file as it now stands.
  cache_.reset();
  return RegStatus::kOk;
}

RegStatus RegistryHive::SetValue(std::string_view key, std::string_view name, const RegValue& value) {
  return Modify([&](Tree& tree) {
    tree.Make(key).values[Lower(name)] = Tree::Value{std::string(name), value};
    return RegStatus::kOk;
  });
}

RegStatus RegistryHive::CreateKey(std::string_view key) {
  // A key that is there needs no write. Only this layer is looked at, so a key that exists beneath
  // alone is created here as well.
  if (Load().tree->Find(key) != nullptr) return writable_ ? RegStatus::kOk : RegStatus::kAccessDenied;
  return Modify([&](Tree& tree) {
    tree.Make(key);
    return RegStatus::kOk;
  });
}

RegStatus RegistryHive::DeleteValue(std::string_view key, std::string_view name) {
  // Refused even when this layer has a value of that name: erasing it would bring the one beneath
  // into view instead of leaving nothing.
  if (beneath_ != nullptr && beneath_->QueryValue(key, name)) return RegStatus::kAccessDenied;
  return Modify([&](Tree& tree) {
    Tree::Key* k = tree.Find(key);
    if (k == nullptr || k->values.erase(Lower(name)) == 0) return RegStatus::kNotFound;
    return RegStatus::kOk;
  });
}

RegStatus RegistryHive::DeleteKey(std::string_view key) {
  // The empty path is the root of the hive and cannot be deleted.
  if (CanonicalKey(key).empty()) return RegStatus::kAccessDenied;
  if (beneath_ != nullptr && beneath_->KeyExists(key)) return RegStatus::kAccessDenied;
  return Modify([&](Tree& tree) {
    const std::string lower = Lower(CanonicalKey(key));
    auto it = tree.keys.find(lower);
    if (it == tree.keys.end()) return RegStatus::kNotFound;
    auto next = std::next(it);
    if (next != tree.keys.end() && next->first.starts_with(lower + "\\")) {
      return RegStatus::kHasSubkeys;
    }
    tree.keys.erase(it);
    return RegStatus::kOk;
  });
}

RegistryHive* RegistryRoot(RegRoot root) {
  // The hives are made once and not destroyed, so they can still be used while other static
  // objects go away at exit. `machineWide` has to come before `machine`, which is given the
  // pointer to it.
  static RegistryHive* user = new RegistryHive(UserConfigFolder() + "registry.reg", true);
  static RegistryHive* classes = new RegistryHive(UserConfigFolder() + "classes.reg", true);
  static RegistryHive* machineWide = new RegistryHive(InstallFolder() + "machine.reg", false);
  static RegistryHive* machine =
      new RegistryHive(UserConfigFolder() + "local_machine.reg", machineWide);
  switch (root) {
    case RegRoot::kCurrentUser: return user;
    case RegRoot::kClassesRoot: return classes;
    case RegRoot::kLocalMachine: return machine;
    default: return nullptr;
  }
}

std::optional<RegRoot> RegistryRootByName(std::string_view name) {
  // The last two names are known although RegistryRoot has no hive for them, so a caller who finds
  // a root by name still has to check the hive for null.
  static const std::pair<std::string_view, RegRoot> kNames[] = {
      {"HKCR", RegRoot::kClassesRoot},        {"HKEY_CLASSES_ROOT", RegRoot::kClassesRoot},
      {"HKCU", RegRoot::kCurrentUser},        {"HKEY_CURRENT_USER", RegRoot::kCurrentUser},
      {"HKLM", RegRoot::kLocalMachine},       {"HKEY_LOCAL_MACHINE", RegRoot::kLocalMachine},
      {"HKEY_USERS", RegRoot::kUsers},        {"HKEY_CURRENT_CONFIG", RegRoot::kCurrentConfig},
  };
  for (const auto& [text, root] : kNames) {
    if (text == name) return root;
  }
  return std::nullopt;
}

}  // namespace plat
