// Conversion of the readable dictionary sources and installation of rebuilt files.
#include "engines/common/source_text.h"

#include "platform/codepage.h"
#include "platform/files.h"

namespace tav::source_text {
namespace {

// True when the bytes are ASCII and KS X 1001 only: code page 949 also encodes Hangul
// syllables outside KS X 1001, which the engine cannot read.
bool IsKsX1001(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) continue;
    if (i + 1 >= bytes.size() || lead < 0xA1 || static_cast<unsigned char>(bytes[i + 1]) < 0xA1) {
      return false;
    }
    ++i;
  }
  return true;
}

}  // namespace

// Converts the TAB-terminated fields of a line: Korean ones to KS X 1001, Japanese ones to
// Shift_JIS, the rest kept. The line break becomes CR LF. A field with a character its code
// page lacks makes the line fail (`ok` false) instead of being stored as '?'.
std::string ConvertLine(const std::string& line, const std::vector<int>& korean,
                        const std::vector<int>& japanese, bool* ok) {
  std::string body = line;
  while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
  std::string out;
  std::size_t start = 0;
  int field = 1;
  while (start <= body.size()) {
    const std::size_t tab = body.find('\t', start);
    const std::string text = body.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    auto in = [field](const std::vector<int>& v) {
      for (int f : v) {
        if (f == field) return true;
      }
      return false;
    };
    std::size_t unmapped = 0;
    if (in(korean)) {
      std::string ks = plat::Convert(text, plat::kCpUtf8, plat::kCpKorean, &unmapped);
      if (unmapped != 0 || !IsKsX1001(ks)) *ok = false;
      out += ks;
    } else if (in(japanese)) {
      out += plat::Convert(text, plat::kCpUtf8, plat::kCpShiftJis, &unmapped);
      if (unmapped != 0) *ok = false;
    } else {
      out += text;
    }
    if (tab == std::string::npos) break;
    out += '\t';
    start = tab + 1;
    ++field;
  }
  return out + "\r\n";
}

// Converts the data lines of a source text; lines that cannot be converted are kept apart in
// `rejected`, unchanged. `lines` counts the data lines.
std::string ConvertFile(const std::string& utf8,
                        std::string (*convert)(const std::string&, bool*), int* lines,
                        std::string* rejected) {
  std::string out;
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    end = end == std::string::npos ? utf8.size() : end + 1;
    const std::string line = utf8.substr(start, end - start);
    start = end;
    if (line.empty() || line[0] == '#' || line.find_first_not_of("\r\n") == std::string::npos)
      continue;  // comments and blank lines of the readable sources
    ++*lines;
    bool ok = true;
    std::string converted = convert(line, &ok);
    if (ok) {
      out += converted;
    } else {
      *rejected += line;
      if (rejected->back() != '\n') *rejected += '\n';
    }
  }
  return out;
}

bool Install(const std::string& from, const std::string& to, std::string* report) {
  if (plat::ReplaceFile(from, to)) return true;
  *report += "cannot install " + to + "\n";
  return false;
}

bool EnsureFile(const std::string& path, const std::string& bytes, std::string* report) {
  if (plat::FileExists(path)) return true;
  if (plat::WriteFileAtomic(path, bytes)) return true;
  *report += "cannot write " + path + "\n";
  return false;
}


int CountLines(const std::string& bytes) {
  int n = 0;
  for (char c : bytes) n += c == '\n';
  if (!bytes.empty() && bytes.back() != '\n') ++n;
  return n;
}

}  // namespace tav::source_text
