#include "engines/k2j/dict/dict_build.h"

#include <vector>

#include "engines/k2j/dict/trie_record_jis.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace k2j {
namespace {

// Converts the TAB-terminated fields of a line: Korean ones to KS X 1001, Japanese ones to
// Shift_JIS, the rest kept. The line break becomes CR LF.
std::string ConvertLine(const std::string& line, const std::vector<int>& korean,
                        const std::vector<int>& japanese) {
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
    out += in(korean) ? plat::Utf8ToKs(text) : in(japanese) ? plat::Utf8ToSjis(text) : text;
    if (tab == std::string::npos) break;
    out += '\t';
    start = tab + 1;
    ++field;
  }
  return out + "\r\n";
}

std::string ConvertFile(const std::string& utf8, std::string (*convert)(const std::string&)) {
  std::string out;
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    end = end == std::string::npos ? utf8.size() : end + 1;
    const std::string line = utf8.substr(start, end - start);
    start = end;
    if (line.empty() || line[0] == '#' || line.find_first_not_of("\r\n") == std::string::npos)
      continue;  // comments and blank lines of the readable sources
    out += convert(line);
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

}  // namespace

std::string ConvertMainSourceLine(const std::string& utf8Line) {
  return ConvertLine(utf8Line, {1}, {2});
}

std::string ConvertCacheSourceLine(const std::string& utf8Line) {
  return ConvertLine(utf8Line, {2, 10, 11, 12, 13}, {3});
}

bool BuildDataFolder(const std::string& sourceFolder, const std::string& dataFolder,
                     std::string* report) {
  std::string folder = dataFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::string mainSource, cacheSource;
  if (!plat::ReadWholeFile(sourceFolder + "/jiskj.src.txt", &mainSource) ||
      !plat::ReadWholeFile(sourceFolder + "/yongunkj.src.txt", &cacheSource)) {
    *report += "cannot read the source texts in " + sourceFolder + "\n";
    return false;
  }
  if (!plat::WriteFileAtomic(folder + "JisKJ.src", ConvertFile(mainSource, ConvertMainSourceLine)) ||
      !plat::WriteFileAtomic(folder + "YongUnKJ.src",
                             ConvertFile(cacheSource, ConvertCacheSourceLine))) {
    *report += "cannot write into " + folder + "\n";
    return false;
  }
  {
    trie_record_jis builder;
    builder.set_data_folder(folder);
    builder.SetRecordFile(folder + "jiskj.inf", false);  // names the folder of the rebuild
    if (!builder.GenDicJ() || !builder.GenDicY()) {
      *report += "the rebuild failed\n";
      return false;
    }
  }
  std::string rejected;
  for (const char* err : {"JisKJ_NEW.err", "YongUnKJ_NEW.err"}) {
    std::string bytes;
    plat::ReadWholeFile(folder + err, &bytes);
    if (!bytes.empty()) rejected += std::string(err) + ":\n" + bytes;
    plat::RemoveFile(folder + err);
  }
  plat::RemoveFile(folder + "JisKJ.src");
  plat::RemoveFile(folder + "YongUnKJ.src");
  if (!rejected.empty()) {
    *report += "rejected source lines (converted):\n" + rejected;
    return false;
  }
  return Install(folder + "JisKJ_NEW.inf", folder + "jiskj.inf", report) &&
         Install(folder + "JisKJ_NEW.da", folder + "jiskj.da", report) &&
         Install(folder + "YongUnKJ_NEW.dat", folder + "YongUnKJ.dat", report) &&
         EnsureFile(folder + "userdict.kj", {}, report) &&
         EnsureFile(folder + "study.kj", {}, report) &&
         EnsureFile(folder + "rulekj.dat", std::string(4, '\0'), report);
}

}  // namespace k2j
