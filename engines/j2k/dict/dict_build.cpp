// Building the Japanese-to-Korean data folder from the readable source text.
#include "engines/j2k/dict/dict_build.h"

#include "engines/common/source_text.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "platform/files.h"

namespace j2k {

using tav::source_text::CountLines;

// Turns the UTF-8 source into installed dictionary files, in steps that hand over through files in
// the data folder. The converted text must be in place as JKDic.src before GenDic runs, and
// JKDic.err must be read before it is removed. Lines refused by the conversion and by the rebuild
// are gathered together, and one such line is enough to return before the new files are installed.
std::string ConvertSourceLine(const std::string& utf8Line, bool* ok) {
  return tav::source_text::ConvertLine(utf8Line, {2}, {1}, ok);
}

bool BuildDataFolder(const std::string& sourceFolder, const std::string& dataFolder,
                     std::string* report, BuildCounts* counts) {
  BuildCounts local;
  if (counts == nullptr) counts = &local;
  *counts = BuildCounts{};
  std::string folder = dataFolder;
  // An empty folder stays empty, so the file names remain relative; adding a slash would point
  // them at the root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::string source;
  if (!plat::ReadWholeFile(sourceFolder + "/jisjk.src.txt", &source)) {
    *report += "cannot read the source text in " + sourceFolder + "\n";
    return false;
  }
  std::string unconvertible;
  const std::string bytes =
      tav::source_text::ConvertFile(source, ConvertSourceLine, &counts->lines, &unconvertible);
  counts->rejected = CountLines(unconvertible);
  if (!plat::WriteFileAtomic(folder + "JKDic.src", bytes)) {
    *report += "cannot write into " + folder + "\n";
    return false;
  }
  {
    trie_record_jis builder;
    builder.SetRecordFile(folder + "JisJK.inf", false);  // names the folder of the rebuild
    builder.GenDic();
  }
  std::string rejected;
  if (!unconvertible.empty()) {
    rejected += "characters without a KS X 1001 or Shift_JIS form:\n" + unconvertible;
  }
  std::string errors;
  // GenDic returns nothing: the lines it refused are known only from this file, and a missing or
  // empty one counts as none.
  plat::ReadWholeFile(folder + "JKDic.err", &errors);
  if (!errors.empty()) rejected += "JKDic.err:\n" + errors;
  counts->rejected += CountLines(errors);
  plat::RemoveFile(folder + "JKDic.err");
  plat::RemoveFile(folder + "JKDic.src");
  if (!rejected.empty()) {
    *report += "rejected source lines (converted):\n" + rejected;
    return false;
  }
  // The chain stops at the first failure, so the user files are looked after only once both
  // dictionary files are installed.
  return tav::source_text::Install(folder + "JisJK_NEW.inf", folder + "JisJK.inf", report) &&
         tav::source_text::Install(folder + "JisJK_NEW.da", folder + "JisJK.da", report) &&
         tav::source_text::EnsureFile(folder + "UserDict.jk", {}, report) &&
         tav::source_text::EnsureFile(folder + "EJKUserDict.jk", {}, report) &&
         tav::source_text::EnsureFile(folder + "study.jk", {}, report);
}

}  // namespace j2k
