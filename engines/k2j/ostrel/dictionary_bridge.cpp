// The engine's questions to the dictionary manager.
#include "engines/k2j/ostrel/dictionary_bridge.h"

#include <cstddef>
#include <cstring>

#include "engines/common/last_error.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/dict/user_word_list.h"
#include "engines/k2j/ostrel/data_folder.h"
#include "platform/files.h"

static_assert(sizeof(K2J_UserRecord) == sizeof(CUserRecord));
static_assert(offsetof(K2J_UserRecord, translation) == offsetof(CUserRecord, translation));
static_assert(offsetof(K2J_UserRecord, part_of_speech) == offsetof(CUserRecord, pos));
static_assert(offsetof(K2J_UserRecord, attributes) == offsetof(CUserRecord, attributes));
static_assert(offsetof(K2J_UserRecord, reserved) == offsetof(CUserRecord, reserved));

namespace k2j {

namespace {
// The files a load makes when they are missing.
constexpr const char* kMadeByLoad[] = {"userdict.kj", "study.kj"};
}  // namespace

std::unique_ptr<CDicManager> LoadDicManager() {
  const std::string folder = CGetFileNames::GetK2jDataDir();
  std::vector<std::string> absent;
  for (const char* name : kMadeByLoad)
    if (!plat::FileExists(folder + name)) absent.push_back(folder + name);
  auto manager = std::make_unique<CDicManager>(folder);
  // A main dictionary that did not load (missing, empty or damaged: reported by the load)
  // would leave every word transliterated.
  if (!manager->Load(1) || manager->dictionary() == nullptr || !manager->dictionary()->loaded()) {
    manager.reset();
    tav::RecordFailure("the dictionaries in " + folder + " did not load");
    // A failed load leaves the folder as it found it.
    for (const std::string& path : absent) plat::RemoveFile(path);
    return nullptr;
  }
  return manager;
}

void SetDicLock(CDicManager* manager, plat::CriticalSection* lock) {
  if (manager != nullptr) manager->set_lock(lock);
}

void ReloadUserDict(CDicManager* manager) {
  if (trie_record_jis* d = manager->dictionary()) d->ReloadUserDict();
}

void SetPriorDict(CDicManager* manager, const std::string& list) {
  manager->SetUserPriorDict(list);
}

std::string GetPriorDict(CDicManager* manager) { return manager->GetUserPriorDict(); }

int ModifyUserDict(CDicManager* manager, const K2J_UserRecord& record) {
  trie_record_jis* d = manager->dictionary();
  if (d == nullptr) return 0;
  CUserRecord rec;
  std::memcpy(&rec, &record, sizeof rec);
  return d->ModifyUserDict(0, &rec);
}

int DeleteUserDict(CDicManager* manager, const std::string& source) {
  trie_record_jis* d = manager->dictionary();
  return d != nullptr ? d->DeleteUserDict(0, source.c_str()) : 0;
}

std::vector<K2J_UserRecord> UserDictRecords(CDicManager* manager) {
  std::vector<K2J_UserRecord> out;
  trie_record_jis* d = manager->dictionary();
  if (d == nullptr || d->user_list() == nullptr) return out;
  const CUserWordList* list = d->user_list();
  out.resize(static_cast<std::size_t>(list->size()));
  if (!out.empty()) std::memcpy(out.data(), list->data(), out.size() * sizeof(K2J_UserRecord));
  return out;
}

int GetWordDicType(CDicManager* manager, const std::string& word, const std::string& trans) {
  return manager->GetWordDicType(word, trans);
}

// The dump and the rebuild work on the files of the data folder (never of the folder the
// program was started from).
void GenerateSource(CDicManager* manager) {
  trie_record_jis* d = manager->dictionary();
  if (d == nullptr) return;
  d->GenSrcJ(CGetFileNames::GetK2jDataDir() + "JisKJ.inf");
  d->GenSrcY(CGetFileNames::GetK2jDataDir() + "YongUnKJ.dat");
}

void GenerateDictionary(CDicManager* manager) {
  trie_record_jis* d = manager->dictionary();
  if (d == nullptr) return;
  d->GenDicJ();
  d->GenDicY();
}

}  // namespace k2j
