// The engine's inflection analyses and validity rules behind the interface segment analysis
// calls: verbs, the whole forms of する, くる and 来る, adjectives and adjectival nouns, over the
// job's dictionary, tokens and translation resources.
#pragma once

#include <vector>

#include "engines/j2k/analysis/resources.h"
#include "engines/j2k/analysis/segment_analysis.h"
#include "engines/j2k/analysis/tokenizer.h"
#include "engines/j2k/dict/trie_record_jis.h"

namespace j2k {

class InflectionAnalyses : public InflectionAnalysis {
 public:
  // None is owned; resources may be null (nothing is then refused by the validity rules).
  InflectionAnalyses(trie_record_jis& dictionary, CJ2K_Resources* resources, const std::vector<TToken>& tokens)
      : dictionary_(dictionary), resources_(resources), tokens_(&tokens) {}
  // The analyses serve the next job, over its tokens.
  void SetTokens(const std::vector<TToken>& tokens) { tokens_ = &tokens; }

  std::unique_ptr<TYougoWord> NewVerb(int conjClass) override;
  bool AnalyzeVerbForm(TYougoWord& verb, const std::string& text, int offset, CRecList& records) override;
  bool AnalyzeVerbEndings(TWordNode& node, const CRecData* rest) override;
  TWordNode* AnalyzeIrregularVerb(std::shared_ptr<const std::string> text, int offset, int tokenIndex) override;
  std::unique_ptr<TYougoWord> NewAdjective(char classDigit) override;
  bool AnalyzeAdjectiveEndings(TWordNode& node, char classDigit) override;
  bool CheckValidity(std::string_view text, std::string_view word, char mark1, char mark2) override;

 private:
  trie_record_jis& dictionary_;
  CJ2K_Resources* resources_;
  const std::vector<TToken>* tokens_;
};

}  // namespace j2k
