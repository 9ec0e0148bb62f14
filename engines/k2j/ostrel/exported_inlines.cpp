// The inline members of the classes the library exports, each emitted once here (this file is
// compiled with -fkeep-inline-functions): a host calls them by name, so every one must be in the
// library whether the engine itself calls it or not. So are the constructors and destructors a
// class declares implicitly, and every member of the exported class templates.
#include "engines/common/exported_special_members.h"
#include "engines/common/ruledef/k2j_dialect.h"
#include "engines/k2j/dict/cache_entries.h"
#include "engines/k2j/dict/cache_file.h"
#include "engines/k2j/dict/caches.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/dict/phrase_starts.h"
#include "engines/k2j/dict/rec_data.h"
#include "engines/k2j/dict/rec_info.h"
#include "engines/k2j/dict/trie_record_jis.h"
#include "engines/k2j/dict/user_word_list.h"
#include "engines/k2j/ostrel/engine.h"
#include "engines/k2j/ostrel/data_folder.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/rule_object.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/word.h"
#include "engines/k2j/words/yongun_word.h"

// The class templates the library exports, every member of them.
template class CObjectContainer<CLayerData>;
template class CObjectContainer<CRuleFld>;
template class CObjectContainer<CRuleFldObject>;
template class CObjectContainer<CRuleRec>;
template class tav::UserWordList<CUserRecord>;

namespace {

[[gnu::used]] void UseExportedConstructors() {
  tav::UseSharedClassConstructors();
  tav::UseConstructorsAndDestructorsOf<
      CK2J_Engine, CGetFileNames, CRule, TWord, TSenseWord, TJosaWord, TEomiWord, TYongunWord,
      CCWord, CCYang, CCacheItem, CCacheYItem, CUgan2Cache, CUgan1Cache, CPreJosaCache,
      CYangSangCache, CCacheFiles, trie_record_jis, CDicManager, CRecData, CRecInfo, CProRecInfo,
      CRecInfoEx, CRecROMTableKJ, CUserRecord, CUserWordList, IK2JRuleWord, IK2JRuleWords,
      CK2JWIArray, CK2JEqualOperator, CK2JNotEqualOperator, CK2JAssignOperator, CPostXltRule,
      CPostXltRuleMem, CPostXltRules, CTekiyakuRule, TTekiyakuRule, TTekiyakuRules>();
}

}  // namespace
