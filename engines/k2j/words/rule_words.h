// What the generated sense rules read and call: the words of the current rule window, found
// straight from the context and anchor that InitWordCursors set, and the tests and the action
// on one word. Each is what the word cursors do after a move (false without a word), without
// the move's copy of a cursor and its call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <string_view>

#include "engines/common/text_hash.h"
#include "engines/k2j/words/sentence.h"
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

  // Window word n (negative to the left): TSentence::GetWindowWord(n), but the anchor for 0.
  // A few instructions with the rule's constant n: inlined in every rule rather than called.
  [[gnu::always_inline]] TWord* At(int n) const {
    if (n == 0) return Anchor_;
    const std::size_t pos = AnchorAt_ + static_cast<std::size_t>(static_cast<std::ptrdiff_t>(n));
    return pos < Count_ ? Words_[pos] : nullptr;
  }
  // The ending word of window word n's segment.
  TWord* EndingOf(int n) const { return Context_ ? Context_->GetWindowGovernor(n) : nullptr; }

 private:
  TSentence* const Context_ = WordCursors[0].Container;
  TWord* const Anchor_ = WordCursors[0].Anchor;
  TWord* const* Words_ = nullptr;
  std::size_t Count_ = 0;
  std::size_t AnchorAt_ = 0;
};

// Sets what RuleWindowWords reads, the context and anchor of the first cursor, and no other:
// the generated sense rules reach the window only through it, so the other cursors (which
// InitWordCursors sets as well) need not be set once for every sense rule run. Returns the
// anchor.
inline TWord* InitRuleWindowCursor(int offset, TSentence* context) {
  TWord* w = context ? context->GetWindowWord(offset) : nullptr;
  WordCursors[0].Container = context;
  WordCursors[0].Anchor = w;
  return w;
}

namespace rule_words {

inline int EqualD(TWord* w, std::string_view literal) { return w ? w->EqualD(literal) : 0; }
inline int NotEqualD(TWord* w, std::string_view literal) { return w ? !w->EqualD(literal) : 0; }
inline int EqualP(TWord* w, std::string_view literal) { return w ? w->EqualP(literal) : 0; }
inline int NotEqualP(TWord* w, std::string_view literal) { return w ? !w->EqualP(literal) : 0; }
inline int EqualM(TWord* w, std::string_view literal) { return w ? w->EqualM(literal) : 0; }
inline int NotEqualM(TWord* w, std::string_view literal) { return w ? !w->EqualM(literal) : 0; }
inline int EqualG(TWord* w, std::string_view literal) { return w ? w->EqualG(literal) : 0; }
inline int NotEqualG(TWord* w, std::string_view literal) { return w ? !w->EqualG(literal) : 0; }

// Whether an S or D test compares the pattern with a part of the text ("F…", "L…", "R…").
constexpr bool ComparesPart(std::string_view pattern) {
  return pattern.size() >= 2 && (pattern[0] == 'F' || pattern[0] == 'L' || pattern[0] == 'R');
}

// S tests change nothing and are not virtual: made out of line, once for every rule; false
// without a word, as every test.
int EqualSText(const TWord* w, std::string_view literal);
// Most S tests of the rules are of a whole text and fail on its length: a rule's literal is a
// constant, so that much is decided in the rule, without the call (inlined in every rule).
[[gnu::always_inline]] inline int EqualS(const TWord* w, std::string_view literal) {
  if (!ComparesPart(literal) && (!w || w->GetS().size() != literal.size())) return 0;
  return EqualSText(w, literal);
}
[[gnu::always_inline]] inline int NotEqualS(const TWord* w, std::string_view literal) {
  return w ? !EqualS(w, literal) : 0;
}

// A text's place in a 64-bit set: its length and last byte, the two things a pattern that S and
// D are compared with whole shares with every text it matches.
constexpr std::uint64_t TextKey(std::string_view text) {
  const unsigned last = text.empty() ? 0u : static_cast<unsigned char>(text.back());
  return std::uint64_t{1} << ((text.size() * 8 + last) & 63);
}

// A second place of a text, from other letters than TextKey's (the first two and the one before
// the last), so that a list whose keys meet a word's by chance is most often turned away by these.
constexpr std::uint64_t TextKey2(std::string_view text) {
  const std::size_t n = text.size();
  if (n < 2) return std::uint64_t{1} << (n == 0 ? 0 : static_cast<unsigned char>(text[0]) & 63);
  const unsigned h = static_cast<unsigned char>(text[0]) +
                     3u * static_cast<unsigned char>(text[1]) +
                     5u * static_cast<unsigned char>(text[n - 2]);
  return std::uint64_t{1} << (h & 63);
}

// The texts of one list of a rule, with the set of the keys of those an S or D test compares
// whole. The rules' lists are constants, so the set is found when the rules are compiled; a
// text whose key is not in it matches no text of a list that has no pattern of a part.
struct TextList {
  constexpr TextList(WordCursor::Literals list) : texts(list) {
    for (std::string_view t : list) {
      if (ComparesPart(t)) {
        anyPart = true;
      } else {
        wholeKeys |= TextKey(t);
        wholeKeys2 |= TextKey2(t);
      }
      // The texts one after the other, each closed by a byte no text holds.
      contentKey = tav::TextHash64("\xFF", tav::TextHash64(t, contentKey));
    }
  }
  // False where no text with one of `keys` (and of `keys2`, the TextKey2 of the same texts) can
  // match a pattern of the list as S or D.
  constexpr bool MayMatch(std::uint64_t keys) const { return anyPart || (wholeKeys & keys) != 0; }
  constexpr bool MayMatch(std::uint64_t keys, std::uint64_t keys2) const {
    return anyPart || ((wholeKeys & keys) != 0 && (wholeKeys2 & keys2) != 0);
  }

  WordCursor::Literals texts;
  std::uint64_t wholeKeys = 0;
  std::uint64_t wholeKeys2 = 0;
  // A hash of the texts, which tells apart two lists that lie at the same place in turn.
  std::uint64_t contentKey = tav::kTextHash64Start;
  bool anyPart = false;
};

// The lists, as the cursors' lists.
// S lists are decided in the rule where the word's key is none of the list's (most words): the
// list is a constant, so the test is a few instructions there; the texts are compared by call.
int SAnyHoldsText(TWord* w, const TextList& list);
[[gnu::always_inline]] inline int EqualSAny(TWord* w, const TextList& list) {
  if (!w || !list.MayMatch(TextKey(w->GetS()))) return 0;
  return SAnyHoldsText(w, list);
}
int EqualDAny(TWord* w, const TextList& list);
int EqualPAny(TWord* w, const TextList& list);
int EqualMAny(TWord* w, const TextList& list);
int EqualGAny(TWord* w, const TextList& list);
// A test of S changes nothing, so the negated list may stop at the first text that holds.
[[gnu::always_inline]] inline int NotEqualSAll(TWord* w, const TextList& list) {
  if (!w) return 0;
  if (!list.MayMatch(TextKey(w->GetS()))) return 1;
  return SAnyHoldsText(w, list) ? 0 : 1;
}
int NotEqualDAll(TWord* w, const TextList& list);
int NotEqualPAll(TWord* w, const TextList& list);
int NotEqualMAll(TWord* w, const TextList& list);
int NotEqualGAll(TWord* w, const TextList& list);

// M of `w` against the codes of `other` (WordCursor::EqualMWith).
int EqualMWith(TWord* w, TWord* other);
// D of `w` set to the literal; 0 without a word.
int SetD(TWord* w, std::string_view literal);

}  // namespace rule_words
