// A small Japanese-to-Korean dictionary of verbs, adjectives, adjectival nouns and endings for
// the inflection tests, written once per test program, and the word-node construction the
// inflection analyses expect of their caller.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engines/common/literal.h"
#include "engines/j2k/analysis/adjective_analysis.h"
#include "engines/j2k/analysis/inflection.h"
#include "engines/j2k/analysis/resources.h"
#include "engines/j2k/analysis/tokenizer.h"
#include "engines/j2k/analysis/verb_inflection.h"
#include "engines/j2k/dict/test_support.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "engines/j2k/words/word_node.h"

namespace j2k::test {

// The entries: surface, Korean, class field, semantic codes, features (texts in UTF-8).
std::vector<Entry> InflectionEntries();

// The dictionary and resources shared by the tests of one program.
struct InflectionDictionary {
  InflectionDictionary();
  TempDir dir;
  std::unique_ptr<trie_record_jis> dict;
  std::unique_ptr<CJ2K_Resources> resources;
};
InflectionDictionary& SharedDictionary();

// Tokens of a Shift_JIS text as the thread holds them.
std::vector<TToken> TokensOf(std::string sjis);

// The verb reading at position of text (token 0 of tokens), built the way the word-node
// construction builds it: each verb record group through TVerbWord::AnalyzeForm and
// AnalyzeVerbEndings, then the whole forms of する, くる and 来る. Null when none stands.
std::unique_ptr<TWordNode> VerbAt(const std::string& text, int position, const std::vector<TToken>& tokens);

// The adjective or adjectival-noun reading (class digit '7' or '8') at position, with the form
// set from the text after the stem as the word-node construction sets it, the endings from the
// fixture dictionary or from the look-up given. Null when refused.
std::unique_ptr<TWordNode> AdjectiveAt(const std::string& text, int position, const std::vector<TToken>& tokens,
                                       char classDigit, const EndingLookup* endings = nullptr);

// "covers=... form=... class=... voice=... ending=...(count) enabled=j,k" in UTF-8, for tables.
std::string DescribeVerb(const TWordNode* node);
std::string DescribeAdjective(const TWordNode* node);

}  // namespace j2k::test
