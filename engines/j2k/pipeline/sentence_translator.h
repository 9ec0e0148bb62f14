// What a translation job's drivers need of the Japanese analysis and the Korean generation:
// the words of each token of the current sentence, and at a sentence end the sentence's Korean
// text with its position-map records. The drivers own the tokens and the walk over them; a
// translator owns the sentence being built.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/j2k/analysis/tokenizer.h"
#include "engines/j2k/analysis/word_choices.h"
#include "engines/j2k/generation/output_assembly.h"
#include "platform/window_types.h"

namespace j2k {

class trie_record_jis;
class CJ2K_Resources;
class SenseRuleDispatcher;
struct SpecialRuleCursors;

// The job's text as the translator sees it. Token texts are rewritten with the Korean they
// produce; positions are byte offsets in the rebuilt source text.
struct JobText {
  std::vector<TToken> tokens;
  std::vector<MarkerRecord> markers;  // where markers were taken out, in the current sentence
  int positionMapOption = 0;         // nonzero: records list every candidate's Korean too
  plat::HWND window = 0;
  std::vector<WordChoice> choices;   // the caller window's recorded choices, oldest first
};

class SentenceTranslator {
 public:
  virtual ~SentenceTranslator() = default;
  // Starts the translator on a new job's text (dropping all it made over the last one's);
  // the first job needs no call.
  virtual void BeginJob() {}
  // Starts a new, empty sentence (dropping one still held); false when none can be made.
  virtual bool BeginSentence() = 0;
  // Analyses token i (Japanese, digits or Latin) into words of the sentence. "" only when the
  // token's text is empty.
  virtual std::string AnalyzeSegment(JobText& job, int i) = 0;
  // Where the first of two pieces of one run (text: the piece, its first limit bytes, and the
  // rest of the run) should end so that no word is cut in two; limit when it cannot tell.
  virtual std::size_t PieceEnd(JobText& job, std::string_view text, std::size_t limit) {
    (void)job;
    (void)text;
    return limit;
  }
  // Takes token i's whole text as one word of the sentence.
  virtual void AnalyzeWholeToken(JobText& job, int i) = 0;
  // Whether the sentence's last word has a candidate with the feature "Wa".
  virtual bool LastWordTakesWa() const = 0;
  // Ends the sentence of tokens first..last: selection, phrases, the caller's choices and the
  // Korean written into the token texts; returns the sentence's output text and appends its
  // records to posMap (target positions start at outputOffset).
  virtual std::string FinishSentence(JobText& job, int first, int last, int outputOffset,
                                     std::string& posMap) = 0;
};

// What a translator is made over: the engine's dictionary, translation resources, and the
// cursors and dispatcher of the selection rules.
struct TranslatorResources {
  trie_record_jis* dictionary = nullptr;
  CJ2K_Resources* resources = nullptr;
  SpecialRuleCursors* cursors = nullptr;
  const SenseRuleDispatcher* dispatcher = nullptr;
};

using TranslatorFactory =
    std::unique_ptr<SentenceTranslator> (*)(const TranslatorResources& resources);

}  // namespace j2k
