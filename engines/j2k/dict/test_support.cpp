// Dictionaries and user records for the Japanese-to-Korean dictionary tests.
#include "engines/j2k/dict/test_support.h"

#include <cstring>

namespace j2k::test {

// Builds small dictionaries through the same InsertRecord and saveDatabase as the real ones, makes
// raw user records and flattens hit lists for comparison. Folder and file names are simply joined,
// so a folder must end in its separator.
void WriteDictionary(const std::string& folder, const std::vector<Entry>& entries,
                     const std::string& indexName) {
  trie_record_jis dic;
  // Both endings have three characters: "JisJK.da" gives "JisJK".
  const std::string stem = indexName.substr(0, indexName.size() - 3);
  dic.SetRecordFile(folder + stem + ".inf", true);
  for (const Entry& e : entries) {
    dic.InsertRecord(e.surface, e.korean, e.class_code, e.semantic, e.features, e.dic_code, e.rule);
  }
  dic.saveDatabase(folder + indexName);
}

std::unique_ptr<trie_record_jis> WriteAndOpen(const std::string& folder, const std::vector<Entry>& entries) {
  WriteDictionary(folder, entries);
  return std::make_unique<trie_record_jis>(folder + "JisJK.da");
}

CUserRecord UserRecord(const std::string& source, const std::string& translation,
                       const std::string& attributes, std::uint8_t status) {
  CUserRecord r;
  std::memset(&r, 0, sizeof(r));
  r.status = status;
  // Longer texts are cut to the field, and one that fills it has no NUL after it; shorter ones
  // keep the zeros set above.
  std::memcpy(r.source, source.data(), std::min(source.size(), sizeof(r.source)));
  std::memcpy(r.translation, translation.data(), std::min(translation.size(), sizeof(r.translation)));
  std::memcpy(r.pos, "A9D0", 4);
  std::memcpy(r.attributes, attributes.data(), std::min(attributes.size(), sizeof(r.attributes)));
  return r;
}

std::vector<std::string> Order(const CRecData* list) {
  std::vector<std::string> out;
  // The nodes are only read, so the caller's list stays whole; a null list gives an empty vector.
  for (const CRecData* p = list; p; p = p->next.get()) out.push_back(p->surface + "/" + p->class_code);
  return out;
}

}  // namespace j2k::test
