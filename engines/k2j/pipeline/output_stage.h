// The output stage of a sentence end: the final Japanese of each segment written where it
// stands (the corrections, and the fits that read the words around it), the sentence added to
// the translated text with Japanese typography, and the sentence's position-map records.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engines/k2j/generation/typography.h"
#include "platform/window_types.h"

class CDicManager;
class TSentence;
class TSegment;

namespace k2j {

class OutputStage {
 public:
  // Writes the outputs of the segments of `sentence`, with `dictionary` where a fit asks it,
  // and appends the sentence to `result`. With
  // `alternatives` the senses not chosen are made too, for the position map; with a `window`,
  // each output is sent to it (TRN_SENTENCE) as soon as typography has settled it.
  void WriteSentence(TSentence& sentence, CDicManager* dictionary, bool alternatives,
                     std::string& result, plat::HWND window);
  // Appends the records of the sentence just written to `posMap`: each segment's source and
  // target span, with `alternatives` the senses not chosen after it.
  void AppendPositionMap(const TSentence& sentence, bool alternatives, std::string& posMap);

  // A new text begins: what the text written so far ends with is forgotten.
  void BeginText() { textEnd_ = OutputEnd::kNothing; }
  // Forgets the last sentence, keeping no more than `keptBytes` of its storage.
  void Trim(std::size_t keptBytes) {
    outputs_.clear();
    if (outputs_.capacity() > keptBytes) decltype(outputs_)().swap(outputs_);
    alternatives_.clear();
  }

 private:
  // The senses not chosen of segment `s`, each followed by "^", as the position map lists them.
  std::string AlternativesText(TSegment* s) const;

  // What the translated text ends with so far, for the typography of the next sentence.
  OutputEnd textEnd_ = OutputEnd::kNothing;
  // The outputs of the sentence being finished, in order; kept from one sentence to the next.
  std::vector<std::string*> outputs_;
  // With the position map's alternatives: the senses not chosen of the sentence's segments as
  // the generation lists them ("^" before each), made before the output (which takes the
  // output codes out of the words); a segment without any is not listed.
  std::unordered_map<const TSegment*, std::string> alternatives_;
};

}  // namespace k2j
