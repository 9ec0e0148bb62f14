// For the one file of each engine library that emits the exported classes' inline members
// (compiled with -fkeep-inline-functions): the classes both engine libraries carry and export,
// and the means to make the compiler define the constructor and destructor a class declares
// implicitly, which exist only where something uses them, so that they are emitted and exported
// with the rest of the class (and with them the vtable of a class whose virtual members are all
// inline). Copies and moves are left out: a class whose members cannot be copied (a vector of
// unique pointers) still claims to be copyable until its copy is made.
#pragma once

#include <type_traits>

#include "engines/common/double_array_trie.h"
#include "engines/common/engine_life.h"
#include "engines/common/record_trie.h"
#include "engines/common/ruledef/field_objects.h"
#include "engines/common/ruledef/post_xlt_rules.h"
#include "engines/common/ruledef/rule_object.h"
#include "engines/common/ruledef/rule_parser.h"
#include "engines/common/ruledef/rule_table.h"
#include "engines/common/ruledef/tekiyaku_rules.h"
#include "engines/common/ruledef/validator.h"
#include "engines/common/ruledef/validity_rule.h"
#include "engines/common/ruledef/word_array.h"
#include "engines/common/user_word_list.h"

namespace tav {

template <class T>
void UseConstructorAndDestructor() {
  if constexpr (std::is_default_constructible_v<T> && std::is_destructible_v<T>) {
    T made;
    (void)made;
  }
}

// Uses the constructor and destructor of every class named; never called.
template <class... T>
void UseConstructorsAndDestructorsOf() {
  (UseConstructorAndDestructor<T>(), ...);
}

// An engine of the simplest kind: making one defines the guarded engine's constructor, and with
// it the class's vtable, which has no member of its own to be emitted with.
struct MadeEngine final : GuardedEngine {
  void StopTranslations() override {}
  void EndJobs() override {}
};

// Uses the constructors and destructors of the classes both engines export; never called.
inline void UseSharedClassConstructors() {
  UseConstructorsAndDestructorsOf<
      CObject, CHierarchicalObject, CLayerData, CSemanticData, CLayerDataContainer, CRuleTbl,
      CRuleRec, CDefRuleRec, CSemanticRuleRec, CRuleFld, CDefRuleFld, CParser, CDefParser,
      CRuleFldObjectFactory, CLocInfo, CRuleFldObject, CRFOOperator, CRFOValue, CRFOLeftValue,
      CRFORightValue, CRFOValueSet, CRFOTempResult, COperator, CDefOrOperator, CDefAndOperator,
      CDefEqualOperator, CDefNotEqualOperator, CWIArray, CValidator, CDefValidator, CValidityRule,
      CValidityRuleMem, CTrieParameters, DoubleArrayTrie, RecordTrie, GuardedEngine>();
  MadeEngine engine;
}

}  // namespace tav
