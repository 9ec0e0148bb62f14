// The editor's command line and the requests other programs and a second start send it.
#include "editor/app/app_requests.h"

#include <strings.h>

#include <cctype>
#include <cstring>

#include "platform/files.h"

namespace tav::app {
namespace {

// Compares whole strings without regard to case, so "Kx" does not count as the switch "K".
bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

}  // namespace

// The order of the tests matters: known switches come before the path rule, so "/KJ" is a
// direction even if a file of that name lies at the root. A repeated file argument replaces the
// earlier one.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (const std::string& arg : args) {
    if (arg.empty() || (arg[0] != '-' && arg[0] != '/')) {
      line.file = arg;
      continue;
    }
    // The rest without its first character is matched against the switch names, while the path
    // rule returns to the whole argument. A second slash, as in "/home/a.txt", makes it a path
    // without asking whether it exists.
    const std::string s = arg.substr(1);
    if (s == "FILE_TEXT") line.openFileKind = 5;
    else if (Same(s, "C")) line.switchC = true;
    else if (Same(s, "K")) line.switchK = true;
    else if (Same(s, contract::kSwitchHandOver)) line.switchX = true;
    else if (Same(s, "BROWSER")) line.switchBrowser = true;
    else if (s.size() > 2 && s.compare(0, 2, "FH") == 0 &&
             std::isdigit(static_cast<unsigned char>(s[2]))) {
      unsigned long value = 0;
      // Reads up to the first character that is not a digit: "FH1234" builds 1, 12, 123, 1234. The
      // test above requires one digit at least, so a bare "FH" ends among the unknown switches.
      for (std::size_t i = 2; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
        value = value * 10 + static_cast<unsigned long>(s[i] - '0');
      line.switchFH = static_cast<plat::HWND>(value);
    } else if (Same(s, "MC")) line.switchMC = true;
    else if (auto direction = contract::DirectionOfSwitchName(s)) line.direction = direction;
    // Not a switch of ours: an absolute path ("/home/me/a.txt", "/a.txt" that exists) is the
    // file to open, since switches begin with the same slash here.
    else if (arg[0] == '/' && (s.find('/') != std::string::npos || plat::FileExists(arg)))
      line.file = arg;
    else line.unknown.push_back(arg);
  }
  return line;
}

int ModeOfDirection(std::optional<contract::Direction> direction, int current, bool jkAsJkj) {
  if (!direction) return current;
  if (*direction == contract::Direction::kKoreanToJapanese) return 1;
  return jkAsJkj ? 0 : 2;
}

std::string OpenFileRequest(int fileKind, const std::string& path) {
  const std::string full = plat::ResolveFilePath(path);
  // A path that cannot be resolved is sent as it was given, so the request still names a file.
  return std::to_string(fileKind) + "^" + (full.empty() ? path : full);
}

bool ParseOpenFileRequest(const void* data, std::uint32_t size, int* fileKind, std::string* path) {
  if (!data || size == 0) return false;
  const char* bytes = static_cast<const char*>(data);
  // Stops at a terminator or at the end of the data, whichever comes first, so the searches below
  // stay inside the block.
  const std::size_t length = strnlen(bytes, size);
  const char* caret = static_cast<const char*>(std::memchr(bytes, '^', length));
  // Refuses a missing "^", an empty kind, a kind of more than two digits and an empty path. The
  // limit of two digits also keeps the number at 99 or less.
  if (!caret || caret == bytes || caret - bytes > 2 || caret + 1 == bytes + length) return false;
  int kind = 0;
  for (const char* p = bytes; p < caret; ++p) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    kind = kind * 10 + (*p - '0');
  }
  *fileKind = kind;
  path->assign(caret + 1, bytes + length);
  return true;
}

bool ParseTranslationRequest(const void* data, std::uint32_t size, plat::HWND* window,
                             std::string* text) {
  if (!data || size == 0) return false;
  const char* bytes = static_cast<const char*>(data);
  const std::size_t length = strnlen(bytes, size);
  const char* caret = static_cast<const char*>(std::memchr(bytes, '^', length));
  if (!caret) return false;
  unsigned long long number = 0;
  for (const char* p = bytes; p < caret && std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    number = number * 10 + static_cast<unsigned>(*p - '0');
    // Checked after each digit, so the number is at most 4294967295 before it is multiplied by ten
    // and cannot overflow its 64 bits.
    if (number > 0xFFFFFFFFull) return false;
  }
  std::string rest(caret + 1, bytes + length);
  // The outputs are written only after this last test, so a refused request leaves the caller's
  // values unchanged.
  if (number == 0 || rest.empty()) return false;
  *window = static_cast<plat::HWND>(number);
  *text = std::move(rest);
  return true;
}

}  // namespace tav::app
