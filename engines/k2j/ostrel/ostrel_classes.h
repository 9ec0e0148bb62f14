// The classes libostrel.so exports, for a program that links against the library: the word
// kinds, the analysis caches and their file, the dictionary with its records and user
// dictionary, the data file names, the rule object with the rule-definition framework, and
// the engine object with its editing services for an outside dictionary or rule editor.
#pragma once

#include "engines/common/ruledef/k2j_dialect.h"
#include "engines/common/ruledef/post_xlt_rules.h"
#include "engines/common/ruledef/rule_parser.h"
#include "engines/common/ruledef/rule_table.h"
#include "engines/common/ruledef/tekiyaku_rules.h"
#include "engines/common/ruledef/validator.h"
#include "engines/common/ruledef/validity_rule.h"
#include "engines/k2j/dict/cache_entries.h"
#include "engines/k2j/dict/cache_file.h"
#include "engines/k2j/dict/caches.h"
#include "engines/k2j/dict/dic_manager.h"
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
