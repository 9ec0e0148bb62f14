// The engine's inflection analyses behind segment analysis' interface: plain forwards.
#include "engines/j2k/analysis/inflection_analyses.h"

#include "engines/j2k/analysis/adjective_analysis.h"
#include "engines/j2k/analysis/inflection.h"
#include "engines/j2k/analysis/verb_inflection.h"

namespace j2k {

std::unique_ptr<TYougoWord> InflectionAnalyses::NewVerb(int conjClass) {
  auto verb = std::make_unique<TVerbWord>();
  verb->conjClass = conjClass;
  return verb;
}

// The cast is unchecked: the verb must be one made by NewVerb. On failure the list may already
// have lost the verb records that did not fit.
bool InflectionAnalyses::AnalyzeVerbForm(TYougoWord& verb, const std::string& text, int offset, CRecList& records) {
  return static_cast<TVerbWord&>(verb).AnalyzeForm(text, offset, records) == 1;
}

// The namespace is spelled out because this method hides the free function of the same name;
// without it the call would look for the member.
bool InflectionAnalyses::AnalyzeVerbEndings(TWordNode& node, const CRecData* rest) {
  return j2k::AnalyzeVerbEndings(node, dictionary_, rest) == 1;
}

// Ownership passes to the caller as a raw pointer, null when no irregular form is found. The
// analyzer itself lives only for this call.
TWordNode* InflectionAnalyses::AnalyzeIrregularVerb(std::shared_ptr<const std::string> text, int offset,
                                                    int tokenIndex) {
  CIrregularVerbAnalyzer analyzer(*tokens_, dictionary_, resources_);
  return analyzer.Analyze(std::move(text), offset, tokenIndex).release();
}

// Any digit other than '7' gives an adjectival noun, so the caller must have settled that the word
// is one of the two.
std::unique_ptr<TYougoWord> InflectionAnalyses::NewAdjective(char classDigit) {
  if (classDigit == '7') return std::make_unique<TKeiyoWord>();
  return std::make_unique<TDakeiyoWord>();
}

bool InflectionAnalyses::AnalyzeAdjectiveEndings(TWordNode& node, char classDigit) {
  if (classDigit == '7') return j2k::AnalyzeAdjectiveEndings(node, dictionary_) == 1;
  return AnalyzeAdjectivalNounEndings(node, dictionary_) == 1;
}

bool InflectionAnalyses::CheckValidity(std::string_view text, std::string_view word, char mark1, char mark2) {
  return !resources_ || resources_->Valid(text, word, mark1, mark2);
}

}  // namespace j2k
