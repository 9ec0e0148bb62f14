// TODO(merge): forwards to CDicManager and CRule once the dictionary and rule object land.
#include "engines/k2j/ostrel/dictionary_bridge.h"

#include "engines/k2j/ostrel/file_names.h"
#include "platform/files.h"

class CDicManager {};
class CRule {};

namespace k2j {

CDicManager* CreateDicManager() {
  if (!plat::FolderExists(CGetFileNames::GetK2jDataDir())) return nullptr;
  return new CDicManager();
}
void DestroyDicManager(CDicManager* manager) { delete manager; }
void SetDicLock(CDicManager*, plat::CriticalSection*) {}
CRule* CreateRule(int) { return new CRule(); }
void DestroyRule(CRule* rule) { delete rule; }
void ReloadUserDict(CDicManager*) {}
void SetPriorDict(CDicManager*, const std::string&) {}
std::string GetPriorDict(CDicManager*) { return {}; }
int ModifyUserDict(CDicManager*, const K2J_UserRecord&) { return 0; }
int DeleteUserDict(CDicManager*, const std::string&) { return 0; }
std::vector<K2J_UserRecord> UserDictRecords(CDicManager*) { return {}; }
int GetWordDicType(CDicManager*, const std::string&, const std::string&) { return 0; }
void GenerateSource(CDicManager*) {}
void GenerateDictionary(CDicManager*) {}

}  // namespace k2j
