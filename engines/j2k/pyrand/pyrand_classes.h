// The classes libpyrand.so exports, for a program that links against the library: the word
// node with its candidates, the dictionary with its records, the user dictionaries, the
// rule-definition framework bound to the word nodes, and the engine object.
#pragma once

#include "engines/common/ruledef/j2k_dialect.h"
#include "engines/common/ruledef/rule_parser.h"
#include "engines/common/ruledef/rule_table.h"
#include "engines/common/ruledef/validator.h"
#include "engines/common/ruledef/validity_rule.h"
#include "engines/j2k/dict/rec_data.h"
#include "engines/j2k/dict/rec_info.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "engines/j2k/dict/user_word_list.h"
#include "engines/j2k/pyrand/engine.h"
#include "engines/j2k/words/candidate_set.h"
#include "engines/j2k/words/word_node.h"
