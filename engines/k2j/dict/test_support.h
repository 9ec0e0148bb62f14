// Helpers of the dictionary tests and benchmarks: scratch folders, recorded message boxes,
// and small dictionaries written from tables.
#pragma once

#include <string>
#include <vector>

#include "engines/k2j/dict/trie_record_jis.h"
#include "engines/common/dict_test_support.h"

namespace k2j::test {

// KS X 1001 (or Shift_JIS) bytes of a UTF-8 literal.
std::string Ks(const char* utf8);
std::string Sj(const char* utf8);

using tav::test::MessageRecorder;
using tav::test::TempDir;

struct Entry {
  std::string s, d, p, m, g, f;
  int t = 0;
};

// Writes "jiskj.da" and "jiskj.inf" of the entries into the folder (records in table order),
// an empty "rulekj.dat" and a cache file with no records.
void WriteDictionary(const std::string& folder, const std::vector<Entry>& entries);
void WriteEmptyCacheFile(const std::string& folder);

}  // namespace k2j::test
