// The caller's word choices: the engine's list of the record numbers a caller picked for its
// words (per caller window), and their re-selection in the words of a translated sentence.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engines/j2k/analysis/phrase_grouping.h"
#include "engines/j2k/analysis/tokenizer.h"
#include "platform/window_types.h"

namespace j2k {

using plat::HWND;

// A caller's choice of a word's candidate and ending, by dictionary record numbers.
struct WordChoice {
  HWND window = 0;
  std::int32_t wordRecord = 0;
  std::int32_t endingRecord = 0;
  bool operator==(const WordChoice&) const = default;
};

// The engine's choice list. The caller changes it while jobs read it, so every access holds
// the list's lock and a job reads a copy of its window's choices.
class WordChoiceList {
 public:
  // Replaces the choice {window, oldWord, oldEnding} by {window, newWord, newEnding}, which goes
  // to the end of the list. False, and nothing changes, when the window, the old word or the
  // new word is 0.
  bool Set(HWND window, std::int32_t oldWord, std::int32_t oldEnding, std::int32_t newWord,
           std::int32_t newEnding);
  // The choices of the window, in list order.
  std::vector<WordChoice> ChoicesOf(HWND window) const;
  std::vector<WordChoice> All() const;

 private:
  mutable std::mutex mutex_;
  std::vector<WordChoice> choices_;
};

// Re-selects, in the words of the tokens firstToken..lastToken, the candidates and ending
// candidates whose record numbers the window's caller chose; nothing without a window. The
// choices are a job's copy of its window's (ChoicesOf), or the engine's list itself.
void ApplyWordChoices(const TPhraseTree& tree, const std::vector<TToken>& tokens, int firstToken, int lastToken,
                      HWND window, const std::vector<WordChoice>& choices);
void ApplyWordChoices(const TPhraseTree& tree, const std::vector<TToken>& tokens, int firstToken, int lastToken,
                      HWND window, const WordChoiceList& choices);

}  // namespace j2k
