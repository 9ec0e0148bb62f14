// The engine's questions to the dictionary manager.
#include "engines/k2j/ostrel/dictionary_bridge.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "engines/common/last_error.h"
#include "engines/k2j/dict/cache_entries.h"
#include "engines/k2j/dict/caches.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/dict/rec_data.h"
#include "engines/k2j/dict/user_word_list.h"
#include "engines/k2j/ostrel/data_folder.h"
#include "platform/files.h"

// These functions turn the engine's and the editor's requests into calls on the dictionary
// manager, its record dictionary and its caches. LoadDicManager supplies the manager that the
// others receive as a pointer. Editor changes go either to the record file or to a cache chosen by
// the form of the source text, and the reading functions return copies. Nothing here takes a lock,
// so callers must hold whatever locks they need. The layout checks come first because user records
// cross between the two struct types as raw bytes.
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
  // The missing files are noted before Load runs, since afterwards a newly made file looks like
  // one that was already there. Only these are removed on failure, so existing user data survives.
  std::vector<std::string> absent;
  for (const char* name : kMadeByLoad)
    if (!plat::FileExists(folder + name)) absent.push_back(folder + name);
  auto manager = std::make_unique<CDicManager>(folder);
  // A main dictionary that did not load (missing, empty or damaged: reported by the load)
  // would leave every word transliterated.
  if (!manager->Load(1) || manager->dictionary() == nullptr || !manager->dictionary()->loaded()) {
    // The manager is destroyed before the cleanup below, so it is gone by the time the files it
    // made are removed.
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

void UnloadDicManager(CDicManager* manager) {
  if (manager != nullptr) manager->Unload();
}

// Only a missing dictionary is tolerated here; the manager itself must not be null.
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
  // The layouts agree but the types are unrelated, so the bytes are copied instead of casting the
  // pointer.
  std::memcpy(&rec, &record, sizeof rec);
  return d->ModifyUserDict(0, &rec);
}

int DeleteUserDict(CDicManager* manager, const std::string& source) {
  trie_record_jis* d = manager->dictionary();
  return d != nullptr ? d->DeleteUserDict(0, source.c_str()) : 0;
}

// The result is a snapshot in the API's record type, and later changes to the user list do not
// reach it. It is empty when there is no dictionary or no list.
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

std::vector<CRecInfoEx> EditorRecords(CDicManager* manager, const std::string& word) {
  std::vector<CRecInfoEx> records;
  // Only the exact text "0" asks for the whole particle cache; "0" followed by a particle is
  // looked up below like any other word.
  if (word == "0") {
    CCacheItem* all = manager->pre_josa()->GetAll();
    for (int i = 0; all != nullptr && i < all->GetSize(); ++i) {
      CRecInfoEx& rec = records.emplace_back();
      all->At(i).GetRecInfoEx(&rec);
      // The prefix lets the editor send the record back unchanged: SaveCacheWord and
      // DeleteCacheWord recognise the "0" and strip it. A two-byte particle therefore appears here
      // as three bytes.
      std::string source = "0" + all->At(i).GetS();
      std::snprintf(rec.S, sizeof rec.S, "%s", source.c_str());
    }
    return records;
  }
  // The variable hits keeps the chain alive while h walks it, so it must outlast the loop.
  CRecList hits = manager->RetrieveAll(word);
  for (const CRecData* h = hits.get(); h != nullptr; h = h->next.get())
    records.emplace_back(h->S, h->D, h->P, h->M, h->G, h->F, "", h->recNum, h->nextNum, h->T);
  CCacheItem* cached = nullptr;
  // Two bytes are one KS X 1001 character. Longer words, up to 30 bytes, use the second cache, and
  // beyond that no cache is asked, leaving only the record file's results.
  if (word.size() == 2)
    cached = manager->ugan1()->Find(word);
  else if (word.size() <= 30)
    cached = manager->ugan2()->Find(word);
  for (int i = 0; cached != nullptr && i < cached->GetSize(); ++i) {
    // Only cached words whose source equals the whole query are passed on.
    if (cached->At(i).GetS() != word) continue;
    cached->At(i).GetRecInfoEx(&records.emplace_back());
  }
  return records;
}

std::vector<CRecInfoEx> ModalityRecords(CDicManager* manager, int kind, int value) {
  std::vector<CRecInfoEx> records;
  if (CCacheYItem* item = manager->yang_sang()->Find(kind, value)) {
    for (int i = 0; i < item->GetSize(); ++i) item->At(i).GetRecInfoExYang(&records.emplace_back());
  }
  return records;
}

int SaveCacheWord(CDicManager* manager, const std::string& source, const CRecInfoEx& record) {
  if (manager == nullptr || source.empty()) return 0;
  CCWord word;
  word.SetRecInfoEx(record);
  // The prefix is tested before the length, or a two-byte source starting with "0" would go to the
  // one-syllable cache. No Korean text is mistaken for a particle, since KS X 1001 lead bytes
  // start at 0xA1 and "0" is 0x30.
  if (source[0] == '0') {
    // This must follow SetRecInfoEx, so that the word is stored under the bare particle whatever
    // source the record carried.
    word.SetS(source.substr(1));
    return manager->pre_josa()->Add(word);
  }
  // From here the source only selects the cache; the word added is filled from the record alone.
  if (source.size() == 2) return manager->ugan1()->Add(word);
  if (source.size() <= 30) return manager->ugan2()->Add(word);
  return 0;
}

// Record numbers count from 1 here, so the 0 that atoi gives for unreadable text is refused before
// any cache is touched. The length rules match those of SaveCacheWord, so a word is deleted from
// the cache it was saved in.
int DeleteCacheWord(CDicManager* manager, const std::string& source, int number) {
  if (manager == nullptr || number <= 0) return 0;
  if (!source.empty() && source[0] == '0')
    return manager->pre_josa()->Delete(source.substr(1), number);
  if (source.size() == 2) return manager->ugan1()->Delete(source, number);
  if (source.size() <= 30) return manager->ugan2()->Delete(source, number);
  return 0;
}

// A null manager and a missing dictionary both give 0, which the worker reports as a missing
// record.
int SaveRecord(CDicManager* manager, const CRecInfoEx& record) {
  trie_record_jis* d = manager != nullptr ? manager->dictionary() : nullptr;
  return d != nullptr ? d->SaveRecDataBundle(&record) : 0;
}

int DeleteRecord(CDicManager* manager, const std::string& source, int number) {
  trie_record_jis* d = manager != nullptr ? manager->dictionary() : nullptr;
  return d != nullptr ? d->DeleteRecordsWithSrcAndRecNum(source, number) : 0;
}

int SaveModalityRecord(CDicManager* manager, const CRecInfoEx& record) {
  if (manager == nullptr) return 0;
  CCYang entry;
  // The entry has to be filled before GetID is called, because that id is the key it is added
  // under.
  entry.SetRecInfoExYang(record);
  return manager->yang_sang()->Add(entry.GetID(), entry);
}

}  // namespace k2j
