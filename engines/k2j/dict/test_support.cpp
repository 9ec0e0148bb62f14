// Helpers of the dictionary tests: code-page literals and small dictionary folders on disk.
#include "engines/k2j/dict/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engines/k2j/dict/cache_file.h"
#include "platform/codepage.h"

namespace k2j::test {

std::string Ks(const char* utf8) { return plat::Utf8ToKs(utf8); }
std::string Sj(const char* utf8) { return plat::Utf8ToSjis(utf8); }

void WriteDictionary(const std::string& folder, const std::vector<Entry>& entries) {
  trie_record_jis dic;
  dic.set_data_folder(folder);
  dic.SetRecordFile(folder + "jiskj.inf", true);
  // Insertion changes the trie in memory, so it is saved once, after the last entry.
  for (const Entry& e : entries) {
    dic.InsertRecord(e.s, e.d, e.p, e.m, e.g, e.f, std::to_string(e.t));
  }
  dic.saveDatabase(folder + "jiskj.da");
  std::ofstream rules(folder + "rulekj.dat", std::ios::binary | std::ios::trunc);
  // The length is given because the text consists of zero bytes. They form a count of 0, so the
  // first appended rule gets slot 1.
  rules.write("\0\0\0\0", 4);
  WriteEmptyCacheFile(folder);
}

void WriteEmptyCacheFile(const std::string& folder) {
  std::ofstream f(folder + "YongUnKJ.dat", std::ios::binary | std::ios::trunc);
  f.write(k2j::kCacheSignature.data(), 44);
  // A zero count follows the 44 signature bytes, so the file announces no records.
  f.write("\0\0\0\0", 4);
}

}  // namespace k2j::test
