// Building the Korean-to-Japanese data folder from the readable source texts.
#include "engines/k2j/dict/dict_build.h"

#include <vector>

#include "engines/common/source_text.h"
#include "engines/k2j/dict/trie_record_jis.h"
#include "platform/files.h"

namespace k2j {

using tav::source_text::ConvertFile;
using tav::source_text::ConvertLine;
using tav::source_text::CountLines;
using tav::source_text::EnsureFile;
using tav::source_text::Install;

// ConvertLine takes 1-based positions, Korean fields first and Japanese second: here S is field 1
// and D is field 2.
std::string ConvertMainSourceLine(const std::string& utf8Line, bool* ok) {
  return ConvertLine(utf8Line, {1}, {2}, ok);
}

// Positions again count from 1, so they lie one above the `f[]` indexes in GenDicY: part1 is 10
// here and `f[9]` there.
std::string ConvertCacheSourceLine(const std::string& utf8Line, bool* ok) {
  return ConvertLine(utf8Line, {2, 10, 11, 12, 13}, {3}, ok);
}

// Converts both texts, runs the rebuilds on the results, and installs only when no line was
// rejected. `report` is appended to and must not be null; `counts` may be null.
bool BuildDataFolder(const std::string& sourceFolder, const std::string& dataFolder,
                     std::string* report, BuildCounts* counts) {
  BuildCounts local;
  if (counts == nullptr) counts = &local;
  *counts = BuildCounts{};
  std::string folder = dataFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::string mainSource, cacheSource;
  // Both texts are read before the first write, so a missing one leaves the data folder as it was.
  if (!plat::ReadWholeFile(sourceFolder + "/jiskj.src.txt", &mainSource) ||
      !plat::ReadWholeFile(sourceFolder + "/yongunkj.src.txt", &cacheSource)) {
    *report += "cannot read the source texts in " + sourceFolder + "\n";
    return false;
  }
  std::string unconvertible;
  std::string mainBytes = ConvertFile(mainSource, ConvertMainSourceLine, &counts->mainLines,
                                      &unconvertible);
  counts->mainRejected = CountLines(unconvertible);
  std::string cacheUnconvertible;
  std::string cacheBytes = ConvertFile(cacheSource, ConvertCacheSourceLine, &counts->cacheLines,
                                       &cacheUnconvertible);
  counts->cacheRejected = CountLines(cacheUnconvertible);
  // Joined only after both counts are taken; otherwise the cache's lines would be counted as main
  // ones too.
  unconvertible += cacheUnconvertible;
  if (!plat::WriteFileAtomic(folder + "JisKJ.src", mainBytes) ||
      !plat::WriteFileAtomic(folder + "YongUnKJ.src", cacheBytes)) {
    *report += "cannot write into " + folder + "\n";
    return false;
  }
  {
    // The block ends the builder's life before Install replaces the "jiskj.inf" it was pointed at.
    trie_record_jis builder;
    builder.set_data_folder(folder);
    builder.SetRecordFile(folder + "jiskj.inf", false);  // names the folder of the rebuild
    if (!builder.GenDicJ() || !builder.GenDicY()) {
      *report += "the rebuild failed\n";
      return false;
    }
  }
  std::string rejected;
  if (!unconvertible.empty()) {
    rejected += "characters without a KS X 1001 or Shift_JIS form:\n" + unconvertible;
  }
  // Lines the rebuilds refused are added to those the conversion refused; the first letter of the
  // name, 'J' or 'Y', picks the count.
  for (const char* err : {"JisKJ_NEW.err", "YongUnKJ_NEW.err"}) {
    std::string bytes;
    plat::ReadWholeFile(folder + err, &bytes);
    if (!bytes.empty()) rejected += std::string(err) + ":\n" + bytes;
    (err[0] == 'J' ? counts->mainRejected : counts->cacheRejected) += CountLines(bytes);
    plat::RemoveFile(folder + err);
  }
  plat::RemoveFile(folder + "JisKJ.src");
  plat::RemoveFile(folder + "YongUnKJ.src");
  // A single rejected line stops here, so the dictionary files already installed stay in use.
  if (!rejected.empty()) {
    *report += "rejected source lines (converted):\n" + rejected;
    return false;
  }
  // The chain stops at the first step that fails, and later files are then left alone.
  return Install(folder + "JisKJ_NEW.inf", folder + "jiskj.inf", report) &&
         Install(folder + "JisKJ_NEW.da", folder + "jiskj.da", report) &&
         Install(folder + "YongUnKJ_NEW.dat", folder + "YongUnKJ.dat", report) &&
         EnsureFile(folder + "userdict.kj", {}, report) &&
         EnsureFile(folder + "study.kj", {}, report) &&
         EnsureFile(folder + "rulekj.dat", std::string(4, '\0'), report);
}

}  // namespace k2j
