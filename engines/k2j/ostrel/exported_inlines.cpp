// The inline members of the classes the library exports, each emitted once here (this file is
// compiled with -fkeep-inline-functions): a host calls them by name, so every one must be in the
// library whether the engine itself calls it or not. So are the constructors and destructors a
// class declares implicitly, and every member of the exported class templates.
#include "engines/common/double_array_trie.h"
#include "engines/common/engine_life.h"
#include "engines/common/record_trie.h"
#include "engines/common/ruledef/field_objects.h"
#include "engines/common/ruledef/k2j_dialect.h"
#include "engines/common/ruledef/post_xlt_rules.h"
#include "engines/common/ruledef/rule_object.h"
#include "engines/common/ruledef/rule_parser.h"
#include "engines/common/ruledef/rule_table.h"
#include "engines/common/ruledef/tekiyaku_rules.h"
#include "engines/common/ruledef/validator.h"
#include "engines/common/ruledef/validity_rule.h"
#include "engines/common/ruledef/word_array.h"
#include "engines/common/user_word_list.h"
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
#include "engines/k2j/ostrel/file_names.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/rule_object.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/word.h"
#include "engines/k2j/words/yongun_word.h"

#include "engines/common/exported_special_members.h"

// The class templates the library exports, every member of them.
template class CObjectContainer<CLayerData>;
template class CObjectContainer<CRuleFld>;
template class CObjectContainer<CRuleFldObject>;
template class CObjectContainer<CRuleRec>;
template class tav::UserWordList<CUserRecord>;

namespace {

// An engine of the simplest kind: making one defines the guarded engine's constructor here, and
// with it the class's vtable, which has no member of its own to be emitted with.
struct MadeEngine final : tav::GuardedEngine {
  void StopTranslations() override {}
  void EndJobs() override {}
};

[[gnu::used]] void UseExportedConstructors() {
  tav::UseConstructorsAndDestructorsOf<
    CObject, CHierarchicalObject, CLayerData, CSemanticData, CLayerDataContainer, CRuleTbl,
    CRuleRec, CDefRuleRec, CSemanticRuleRec, CRuleFld, CDefRuleFld, CParser, CDefParser,
    CRuleFldObjectFactory, CLocInfo, CRuleFldObject, CRFOOperator, CRFOValue, CRFOLeftValue,
    CRFORightValue, CRFOValueSet, CRFOTempResult, COperator, CDefOrOperator, CDefAndOperator,
    CDefEqualOperator, CDefNotEqualOperator, CWIArray, CValidator, CDefValidator, CValidityRule,
    CValidityRuleMem, tav::CTrieParameters, tav::DoubleArrayTrie, tav::RecordTrie,
    tav::GuardedEngine, CK2J_Engine, CGetFileNames, CRule, TWord, TSenseWord, TJosaWord, TEomiWord,
    TYongunWord, CCWord, CCYang, CCacheItem, CCacheYItem, CUgan2Cache, CUgan1Cache, CPreJosaCache,
    CYangSangCache, CCacheFiles, trie_record_jis, CDicManager, CRecData, CRecInfo, CProRecInfo,
    CRecInfoEx, CRecROMTableKJ, CUserRecord, CUserWordList, IK2JRuleWord, IK2JRuleWords,
    CK2JWIArray, CK2JEqualOperator, CK2JNotEqualOperator, CK2JAssignOperator, CPostXltRule,
    CPostXltRuleMem, CPostXltRules, CTekiyakuRule, TTekiyakuRule, TTekiyakuRules>();
  MadeEngine engine;
}

}  // namespace
