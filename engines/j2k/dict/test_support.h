// Helpers of the Japanese-to-Korean dictionary tests and benchmark: small dictionaries written
// from tables, and user records.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engines/common/dict_test_support.h"
#include "engines/j2k/dict/trie_record_jis.h"

namespace j2k::test {

using tav::test::MessageRecorder;
using tav::test::TempDir;

// One record: surface, Korean text, class code, semantic codes, features, dictionary code and
// rule text.
struct Entry {
  std::string surface, korean, class_code, semantic, features, dic_code, rule;
};

// Writes the double array `indexName` (".da" or ".jk") and its record file (same stem, ".inf")
// of the entries, records in table order.
void WriteDictionary(const std::string& folder, const std::vector<Entry>& entries,
                     const std::string& indexName = "JisJK.da");

// Writes the main dictionary of the entries into the folder and opens it.
std::unique_ptr<trie_record_jis> WriteAndOpen(const std::string& folder, const std::vector<Entry>& entries);

CUserRecord UserRecord(const std::string& source, const std::string& translation,
                       const std::string& attributes = {}, std::uint8_t status = 0);
// The bytes of records back to back, as in a user-dictionary file.
template <typename Record>
std::string Bytes(const std::vector<Record>& records) {
  return std::string(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record));
}

// "surface/class_code" of each hit, in list order.
std::vector<std::string> Order(const CRecData* list);

}  // namespace j2k::test
