// The source dump and rebuild of the main dictionary: "JKDic.src", one TAB-terminated line of
// seven fields per record, and back into "JisJK_NEW.da"/"JisJK_NEW.inf", the unusable lines
// into "JKDic.err". Every file is written whole to a temporary file and renamed.
#include <cstring>
#include <string>
#include <vector>

#include "engines/common/fixed_field.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "platform/files.h"

namespace j2k {
namespace {

constexpr const char* kSourceName = "JKDic.src";
constexpr const char* kErrorName = "JKDic.err";
constexpr const char* kNewIndexName = "JisJK_NEW.da";
constexpr const char* kNewRecordName = "JisJK_NEW.inf";
// The records are gathered here and go to kNewRecordName with the index.
constexpr const char* kBuildRecordName = "JisJK_NEW.inf.build";
constexpr int kFields = 7;
constexpr std::size_t kClassCodeLength = 4;
constexpr const char* kLineEnd = "\r\n";

// The seven tab-ended fields of a line; false when it has fewer or one is too long.
bool SplitLine(std::string_view line, std::vector<std::string_view>* fields) {
  fields->clear();
  std::size_t start = 0;
  while (static_cast<int>(fields->size()) < kFields) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) return false;
    if (tab - start > trie_record_jis::kMaxSourceField) return false;
    fields->push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  return true;
}

}  // namespace

std::string trie_record_jis::SourceFolder() const { return tav::FolderOf(record_path()); }

void trie_record_jis::GenSrc() {
  std::string records;
  if (record_path().empty() || !plat::ReadWholeFile(record_path(), &records)) return;
  std::string out;
  for (std::size_t at = 0; at + kRecSize <= records.size(); at += kRecSize) {
    CRecInfo rec;
    std::memcpy(&rec, records.data() + at, kRecSize);
    if (rec.status != 0) continue;
    tav::ComplementField(rec.surface, sizeof(rec.surface));
    tav::ComplementField(rec.korean, sizeof(rec.korean));
    for (const std::string& field :
         {tav::GetField(rec.surface), tav::GetField(rec.korean), tav::GetField(rec.class_code),
          tav::GetField(rec.semantic), tav::GetField(rec.features), tav::GetField(rec.dic_code),
          ReadRule(rec.rule)}) {
      out += field;
      out += '\t';
    }
    out += kLineEnd;
  }
  plat::WriteFileAtomic(SourceFolder() + kSourceName, out);
}

void trie_record_jis::GenDic() {
  const std::string folder = SourceFolder();
  std::string source;
  if (!plat::ReadWholeFile(folder + kSourceName, &source)) {
    plat::WriteFileAtomic(folder + kNewIndexName, {});
    plat::WriteFileAtomic(folder + kNewRecordName, {});
    return;
  }
  trie_record_jis built;
  const std::string building = folder + kBuildRecordName;
  if (!built.SetRecordFile(building, true)) return;
  std::string errors;
  std::vector<std::string_view> fields;
  for (std::size_t start = 0; start < source.size();) {
    std::size_t end = source.find('\n', start);
    end = end == std::string::npos ? source.size() : end + 1;
    const std::string_view whole(source.data() + start, end - start);
    start = end;
    std::string_view line = whole;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    const bool usable = SplitLine(line, &fields) && !fields[0].empty() &&
                        fields[2].size() == kClassCodeLength &&
                        built.InsertRecord(fields[0], fields[1], fields[2], fields[3], fields[4],
                                           fields[5], fields[6]);
    if (!usable) errors += whole;
  }
  built.saveDatabase(folder + kNewIndexName);
  plat::RemoveFile(building);
  plat::WriteFileAtomic(folder + kErrorName, errors);
}

}  // namespace j2k
