// Adjective and adjectival-noun analysis: the stem's validity, the constructions of excess
// (過ぎ, すぎ) and the ending found in the dictionary after the stem.
#pragma once

#include "engines/j2k/analysis/ending_lookup.h"

namespace j2k {

class TWordNode;
class trie_record_jis;

// For a node whose inflection object is a TKeiyoWord (adjective) or TDakeiyoWord (adjectival
// noun), with its form set to kAdjectivePlain or the excess form: 1 when the reading stands
// (the node's length and ending candidates set), else 0 with no ending set.
int AnalyzeAdjectiveEndings(TWordNode& node, trie_record_jis& dict);
int AnalyzeAdjectivalNounEndings(TWordNode& node, trie_record_jis& dict);
// The same with the endings from another look-up.
int AnalyzeAdjectiveEndings(TWordNode& node, const EndingLookup& endings);
int AnalyzeAdjectivalNounEndings(TWordNode& node, const EndingLookup& endings);

}  // namespace j2k
