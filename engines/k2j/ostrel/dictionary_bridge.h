// What the engine object and its dictionary-control worker ask of the dictionary manager, in
// one place: nothing else of the engine calls the manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engines/k2j/dict/rec_info.h"
#include "engines/k2j/include/k2j_api.h"
#include "platform/threads.h"

class CDicManager;

namespace k2j {

// Makes the manager and loads the main dictionary, the user dictionary and the analysis cache
// from the data folder; null when that fails (nothing is left behind, and the reason is
// recorded for the host).
std::unique_ptr<CDicManager> LoadDicManager();
void SetDicLock(CDicManager* manager, plat::CriticalSection* lock);
// Lets go of the files the manager holds (before it is deleted).
void UnloadDicManager(CDicManager* manager);

void ReloadUserDict(CDicManager* manager);
void SetPriorDict(CDicManager* manager, const std::string& list);
std::string GetPriorDict(CDicManager* manager);
int ModifyUserDict(CDicManager* manager, const K2J_UserRecord& record);
int DeleteUserDict(CDicManager* manager, const std::string& source);
std::vector<K2J_UserRecord> UserDictRecords(CDicManager* manager);
int GetWordDicType(CDicManager* manager, const std::string& word, const std::string& trans);
void GenerateSource(CDicManager* manager);
void GenerateDictionary(CDicManager* manager);

// The records an outside editor asks for by a word: with "0", every particle of the particle
// cache (named by "0" and the particle, as the save and delete units name them); otherwise the
// record file's records of the word, then the analysis cache's words of the same source.
std::vector<CRecInfoEx> EditorRecords(CDicManager* manager, const std::string& word);
// The modality cache's records of entry (kind, value).
std::vector<CRecInfoEx> ModalityRecords(CDicManager* manager, int kind, int value);

// An outside editor's changes, each 1 when it was made. A word of the analysis caches is named
// by its source: "0" and the particle for a particle, a one-syllable stem, or a longer one.
int SaveCacheWord(CDicManager* manager, const std::string& source, const CRecInfoEx& record);
int DeleteCacheWord(CDicManager* manager, const std::string& source, int number);
// A record of the record file, by its source and record number.
int SaveRecord(CDicManager* manager, const CRecInfoEx& record);
int DeleteRecord(CDicManager* manager, const std::string& source, int number);
// An entry of the modality cache.
int SaveModalityRecord(CDicManager* manager, const CRecInfoEx& record);

}  // namespace k2j
