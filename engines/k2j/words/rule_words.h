// What the generated sense rules read and call: the words of the current rule window, found
// straight from the context and anchor that InitWordCursors set, and the tests and the action
// on one word. Each is what the word cursors do after a move (false without a word), without
// the move's copy of a cursor and its call.
#pragma once

#include <cstddef>
#include <string>
#include <vector>
#include <string_view>

#include "engines/k2j/words/rule_context.h"
#include "engines/k2j/words/word.h"
#include "engines/k2j/words/word_cursor.h"

// The window as InitWordCursors set it, read once by a rule: the words of the current reading
// and the anchor's place among them (none where the context has no such reading or place).
class RuleWindowWords {
 public:
  RuleWindowWords() {
    if (!Context_) return;
    const int reading = Context_->CurrentReading;
    if (reading < 0 || reading >= static_cast<int>(Context_->Readings.size())) return;
    const std::vector<TWord*>& words = Context_->Readings[static_cast<std::size_t>(reading)].Words;
    const int at = Context_->AnchorPosition;
    if (at < 0 || at >= static_cast<int>(words.size())) return;
    Words_ = words.data();
    Count_ = words.size();
    AnchorAt_ = static_cast<std::size_t>(at);
  }

  // Window word n (negative to the left): TRuleContext::GetWindowWord(n), but the anchor for 0.
  TWord* At(int n) const {
    if (n == 0) return Anchor_;
    const std::size_t pos = AnchorAt_ + static_cast<std::size_t>(static_cast<std::ptrdiff_t>(n));
    return pos < Count_ ? Words_[pos] : nullptr;
  }
  // The ending word of window word n's segment.
  TWord* EndingOf(int n) const { return Context_ ? Context_->GetWindowGovernor(n) : nullptr; }

 private:
  TRuleContext* const Context_ = WordCursors[0].Container;
  TWord* const Anchor_ = WordCursors[0].Anchor;
  TWord* const* Words_ = nullptr;
  std::size_t Count_ = 0;
  std::size_t AnchorAt_ = 0;
};

namespace rule_words {

// S tests change nothing and are not virtual: made out of line, once for every rule; false
// without a word, as every test.
int EqualS(const TWord* w, std::string_view literal);
inline int NotEqualS(const TWord* w, std::string_view literal) {
  return w ? !EqualS(w, literal) : 0;
}
inline int EqualD(TWord* w, std::string_view literal) { return w ? w->EqualD(literal) : 0; }
inline int NotEqualD(TWord* w, std::string_view literal) { return w ? !w->EqualD(literal) : 0; }
inline int EqualP(TWord* w, std::string_view literal) { return w ? w->EqualP(literal) : 0; }
inline int NotEqualP(TWord* w, std::string_view literal) { return w ? !w->EqualP(literal) : 0; }
inline int EqualM(TWord* w, std::string_view literal) { return w ? w->EqualM(literal) : 0; }
inline int NotEqualM(TWord* w, std::string_view literal) { return w ? !w->EqualM(literal) : 0; }
inline int EqualG(TWord* w, std::string_view literal) { return w ? w->EqualG(literal) : 0; }
inline int NotEqualG(TWord* w, std::string_view literal) { return w ? !w->EqualG(literal) : 0; }

// The lists, as the cursors' lists.
int EqualSAny(TWord* w, WordCursor::Literals literals);
int EqualDAny(TWord* w, WordCursor::Literals literals);
int EqualPAny(TWord* w, WordCursor::Literals literals);
int EqualMAny(TWord* w, WordCursor::Literals literals);
int EqualGAny(TWord* w, WordCursor::Literals literals);
int NotEqualSAll(TWord* w, WordCursor::Literals literals);
int NotEqualDAll(TWord* w, WordCursor::Literals literals);
int NotEqualPAll(TWord* w, WordCursor::Literals literals);
int NotEqualMAll(TWord* w, WordCursor::Literals literals);
int NotEqualGAll(TWord* w, WordCursor::Literals literals);

// M of `w` against the codes of `other` (WordCursor::EqualMWith).
int EqualMWith(TWord* w, TWord* other);
// D of `w` set to the literal; 0 without a word.
int SetD(TWord* w, std::string_view literal);

}  // namespace rule_words
