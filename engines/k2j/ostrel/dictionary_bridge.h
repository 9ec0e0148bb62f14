// What the engine object asks of the dictionary manager, in one place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engines/k2j/include/k2j_api.h"
#include "platform/threads.h"

class CDicManager;

namespace k2j {

// Makes the manager and loads the main dictionary, the user dictionary and the analysis cache
// from the data folder; null when that fails (nothing is left behind, and the reason is
// recorded for the host).
std::unique_ptr<CDicManager> LoadDicManager();
void SetDicLock(CDicManager* manager, plat::CriticalSection* lock);

void ReloadUserDict(CDicManager* manager);
void SetPriorDict(CDicManager* manager, const std::string& list);
std::string GetPriorDict(CDicManager* manager);
int ModifyUserDict(CDicManager* manager, const K2J_UserRecord& record);
int DeleteUserDict(CDicManager* manager, const std::string& source);
std::vector<K2J_UserRecord> UserDictRecords(CDicManager* manager);
int GetWordDicType(CDicManager* manager, const std::string& word, const std::string& trans);
void GenerateSource(CDicManager* manager);
void GenerateDictionary(CDicManager* manager);

}  // namespace k2j
