// The inline members of the classes the library exports, each emitted once here (this file is
// compiled with -fkeep-inline-functions): a host calls them by name, so every one must be in the
// library whether the engine itself calls it or not. So are the constructors and destructors a
// class declares implicitly, and every member of the exported class templates.
#include "engines/common/exported_special_members.h"
#include "engines/common/ruledef/j2k_dialect.h"
#include "engines/j2k/dict/rec_data.h"
#include "engines/j2k/dict/rec_info.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "engines/j2k/dict/user_word_list.h"
#include "engines/j2k/pyrand/engine.h"
#include "engines/j2k/words/candidate_set.h"
#include "engines/j2k/words/word_node.h"

// The class templates the library exports, every member of them.
template class CObjectContainer<CLayerData>;
template class CObjectContainer<CRuleFld>;
template class CObjectContainer<CRuleFldObject>;
template class CObjectContainer<CRuleRec>;
template class CJ2KOperator<CDefEqualOperator, 2>;
template class CJ2KOperator<CDefNotEqualOperator, 3>;
template class CJ2KOperator<COperator, 4>;
template class CJ2KOperator<COperator, 5>;
template class CJ2KOperator<COperator, 6>;
template class tav::UserWordList<j2k::CUserRecord>;

namespace {

// A rule word of the simplest kind: making one defines the rules' view of a word node's
// constructor here, and with it that class's vtable.
struct MadeRuleWord final : IJ2KRuleWord {
  IJ2KRuleWord* Step(int) override { return nullptr; }
  int EvalWord(int, int, IJ2KRuleWord*) override { return 0; }
  int EvalText(int, int, const std::string&) override { return 0; }
};

[[gnu::used]] void UseExportedConstructors() {
  tav::UseSharedClassConstructors();
  tav::UseConstructorsAndDestructorsOf<
      CJ2K_Engine, j2k::TWordNode, j2k::TCandidateSet, j2k::TCandidate, j2k::trie_record_jis,
      j2k::CJ2KTrieParameters, j2k::CRecData, j2k::CRecInfo, j2k::CUserRecord, j2k::CUserRecord2,
      j2k::CUserWordList, j2k::CUserWordList2, IJ2KRuleWord, CJ2KWIArray, CJ2KEqualOperator,
      CJ2KNotEqualOperator, CJ2KAssignOperator, CJ2KAttrMaxOperator, CJ2KAttrMinOperator,
      CDefRuleTbl>();
  MadeRuleWord word;
}

}  // namespace
