// The caller's word choices: the guarded list and the re-selection in a sentence.
#include "engines/j2k/analysis/word_choices.h"

#include <algorithm>

namespace j2k {
namespace {

// Keeps a mutex-guarded list of the word and ending pairs chosen for each window, and replays them
// on a sentence by changing which candidate and ending its word nodes have selected.
// ApplyWordChoices goes through the tokens and, for each, the phrases that begin there, and passes
// words with more than one possibility to Reselect. It works on a copy of the window's choices, so
// the lock is not held while nodes change.
bool Holds(const std::vector<WordChoice>& choices, HWND window, std::int32_t word, std::int32_t ending) {
  return std::find(choices.begin(), choices.end(), WordChoice{window, word, ending}) != choices.end();
}

bool TakesChoices(int tokenType) {
  return tokenType == kTokenDigits || tokenType == kTokenLatin || tokenType == kTokenSymbol ||
         tokenType == kTokenJapanese;
}

// The candidate and ending of the word that the caller chose, when it chose one.
void Reselect(TWordNode& w, HWND window, const std::vector<WordChoice>& choices) {
  const int selected = w.GetSelected();
  const std::int32_t word = w.GetRecordNumber(selected);
  // A current pair that is itself a choice stays, even if another candidate would match too.
  if (word != 0 && Holds(choices, window, word, w.GetEndingRecordNumber(w.GetEndingSelected()))) return;
  const int endings = w.GetEndingCandidateCount();
  for (int f = 0; f < w.GetCandidateCount(); ++f) {
    const std::int32_t candidate = w.GetRecordNumber(f);
    // Read again for each candidate, because a match further down may have moved the ending
    // selection.
    const int e = w.GetEndingSelected();
    if (f != selected && candidate != 0 && Holds(choices, window, candidate, w.GetEndingRecordNumber(e))) {
      w.SetSelected(f);
      return;
    }
    if (endings == 0) continue;
    const std::string endingClass = w.GetEndingClassCode(e);
    for (int j = 0; j < endings; ++j) {
      // Only an ending with the class code of the selected one may replace it.
      if (j == e || w.GetEndingClassCode(j) != endingClass) continue;
      const std::int32_t ending = w.GetEndingRecordNumber(j);
      // The selected candidate can match here too, and then just its ending changes.
      if (candidate != 0 && ending != 0 && Holds(choices, window, candidate, ending)) {
        w.SetSelected(f);
        w.SetEndingSelected(j);
        break;  // on with the next candidate, whose match would replace this one
      }
    }
  }
}

}  // namespace

bool WordChoiceList::Set(HWND window, std::int32_t oldWord, std::int32_t oldEnding, std::int32_t newWord,
                         std::int32_t newEnding) {
  // An ending of 0 is accepted; a zero window or word leaves the list untouched.
  if (window == 0 || oldWord == 0 || newWord == 0) return false;
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto old = std::find(choices_.begin(), choices_.end(), WordChoice{window, oldWord, oldEnding});
  // If the old pair is not listed, the new one is still appended: replacing (5, 2) by (7, 0) in an
  // empty list leaves (7, 0).
  if (old != choices_.end()) choices_.erase(old);
  choices_.push_back({window, newWord, newEnding});
  return true;
}

std::vector<WordChoice> WordChoiceList::ChoicesOf(HWND window) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::vector<WordChoice> out;
  for (const WordChoice& c : choices_) {
    if (c.window == window) out.push_back(c);
  }
  return out;
}

std::vector<WordChoice> WordChoiceList::All() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return choices_;
}

void ApplyWordChoices(const TPhraseTree& tree, const std::vector<TToken>& tokens, int firstToken, int lastToken,
                      HWND window, const WordChoiceList& list) {
  if (window != 0) ApplyWordChoices(tree, tokens, firstToken, lastToken, window, list.ChoicesOf(window));
}

void ApplyWordChoices(const TPhraseTree& tree, const std::vector<TToken>& tokens, int firstToken, int lastToken,
                      HWND window, const std::vector<WordChoice>& choices) {
  if (window == 0 || choices.empty()) return;
  // lastToken is inclusive, and both ends are clamped to the tokens present.
  for (int i = std::max(firstToken, 0); i <= lastToken && static_cast<std::size_t>(i) < tokens.size(); ++i) {
    if (!TakesChoices(tokens[static_cast<std::size_t>(i)].type)) continue;
    for (const TPhrase* p = tree.First(); p; p = p->next) {
      if (p->items.empty() || p->items.front().GetNode()->TokenIndex() != i) continue;
      for (const TPhraseItem& item : p->items) {
        TWordNode& w = *item.GetNode();
        if (w.TokenIndex() != i || w.GetLength() <= 0) continue;
        const int count = w.GetCandidateCount();
        // A lone candidate still qualifies when it has several endings.
        if (count > 1 || (count == 1 && w.GetEndingCandidateCount() > 1)) Reselect(w, window, choices);
      }
    }
  }
}

}  // namespace j2k
