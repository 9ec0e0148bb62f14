// The rule runtime's word cursors: moving over a sentence's words and testing them.
#include "engines/k2j/words/word_cursor.h"

#include <cstdint>
#include <span>

#include "engines/k2j/words/sentence.h"
#include "engines/k2j/words/rule_words.h"
#include "engines/k2j/words/word.h"

WordCursor WordCursors[kWordCursorCount];

WordCursor WordCursor::MoveRight(int n) {
  Current = n == 0 ? Anchor : (Container ? Container->GetWindowWord(n) : nullptr);
  return *this;
}

WordCursor WordCursor::MoveLeft(int n) {
  Current = n == 0 ? Anchor : (Container ? Container->GetWindowWord(-n) : nullptr);
  return *this;
}

WordCursor WordCursor::GovernorRight(int n) {
  Current = Container ? Container->GetWindowGovernor(n) : nullptr;
  return *this;
}

WordCursor WordCursor::GovernorLeft(int n) {
  Current = Container ? Container->GetWindowGovernor(-n) : nullptr;
  return *this;
}

int WordCursor::EqualS(std::string_view l) const { return Current ? Current->EqualS(l) : 0; }
int WordCursor::NotEqualS(std::string_view l) const { return Current ? !Current->EqualS(l) : 0; }
int WordCursor::EqualD(std::string_view l) const { return Current ? Current->EqualD(l) : 0; }
int WordCursor::NotEqualD(std::string_view l) const { return Current ? !Current->EqualD(l) : 0; }
int WordCursor::EqualP(std::string_view l) const { return Current ? Current->EqualP(l) : 0; }
int WordCursor::NotEqualP(std::string_view l) const { return Current ? !Current->EqualP(l) : 0; }
int WordCursor::EqualM(std::string_view l) const { return Current ? Current->EqualM(l) : 0; }
int WordCursor::NotEqualM(std::string_view l) const { return Current ? !Current->EqualM(l) : 0; }
int WordCursor::EqualG(std::string_view l) const { return Current ? Current->EqualG(l) : 0; }
int WordCursor::NotEqualG(std::string_view l) const { return Current ? !Current->EqualG(l) : 0; }

namespace {

// Whether one of the readings a D, P, M or G test of `w` compares matches one of the literals.
// Where none does, every test of the list fails, and the word is left as a failed test leaves it
// however many were made: the list is decided without making them one by one.
template <class Match>
[[gnu::flatten]] bool SomeReadingMatches(const TWord* w, WordCursor::Literals literals, Match match) {
  for (const TWord& r : w->TestedReadings()) {
    for (std::string_view l : literals) {
      if (match(r, l)) return true;
    }
  }
  return false;
}

// SomeReadingMatches for D. Most list texts are exact: such a text can match only a reading
// whose length and last letter fall in the set of the readings', and whose TextKey2 falls in
// theirs, so the readings are read once into both sets; where either meets none of the list's
// exact texts and the list has no text with a find, start or end mark, no text can match. Else
// each exact text is tried on them only when its own place is in the first set, a marked text on
// every reading as before.
[[gnu::flatten]] bool SomeReadingMatchesD(const TWord* w, const rule_words::TextList& list) {
  const std::span<const TWord> readings = w->TestedReadings();
  std::uint64_t keys = 0, keys2 = 0;
  for (const TWord& r : readings) {
    keys |= rule_words::TextKey(r.GetD());
    keys2 |= rule_words::TextKey2(r.GetD());
  }
  if (!list.MayMatch(keys, keys2)) return false;
  for (std::string_view l : list.texts) {
    if (!rule_words::ComparesPart(l) && (keys & rule_words::TextKey(l)) == 0) continue;
    for (const TWord& r : readings) {
      if (TWord::MatchAffixed(r.GetD(), l)) return true;
    }
  }
  return false;
}

// Whether some reading matches some text of the list: D by its set, the others text by text.
struct DTexts {};
bool Matches(const TWord* w, const rule_words::TextList& list, DTexts) {
  return SomeReadingMatchesD(w, list);
}
// M by its readings, each answering for the whole list at once (TWord::MatchesAnyM).
struct MTexts {};
bool Matches(const TWord* w, const rule_words::TextList& list, MTexts) {
  for (const TWord& r : w->TestedReadings()) {
    if (r.MatchesAnyM(list.texts, list.contentKey)) return true;
  }
  return false;
}
template <class Match>
bool Matches(const TWord* w, const rule_words::TextList& list, Match match) {
  return SomeReadingMatches(w, list.texts, match);
}

// The tests of a list one after the other, until one holds.
template <class Test, class Match>
int AnyHolds(TWord* w, const rule_words::TextList& list, Test test, Match match) {
  if (!w || list.texts.empty()) return 0;
  if (!Matches(w, list, match)) {
    w->AfterFailedTest();
    return 0;
  }
  for (std::string_view l : list.texts) {
    if (test(w, l)) return 1;
  }
  return 0;
}

// Every test of a list, made in order (a test of D, P, M or G leaves its marks on a sense
// word); 1 when none held.
template <class Test, class Match>
int NoneHolds(TWord* w, const rule_words::TextList& list, Test test, Match match) {
  if (!w) return 0;
  if (list.texts.empty()) return 1;
  if (!Matches(w, list, match)) {
    w->AfterFailedTest();
    return 1;
  }
  int none = 1;
  for (std::string_view l : list.texts) {
    if (test(w, l)) none = 0;
  }
  return none;
}

// The same for S, whose tests change nothing: a word whose S has a key none of the list's
// exact texts has matches none of them.
// A list of whole texts only (most lists) is compared as such, without a look for marks.
[[gnu::flatten]] int SAnyHolds(TWord* w, const rule_words::TextList& list) {
  if (!w || !list.MayMatch(rule_words::TextKey(w->GetS()))) return 0;
  if (!list.anyPart) {
    const std::string_view s = w->GetS();
    for (std::string_view l : list.texts) {
      if (l.size() == s.size() && (s.empty() || l.back() == s.back()) && l == s) return 1;
    }
    return 0;
  }
  for (std::string_view l : list.texts) {
    if (w->EqualS(l)) return 1;
  }
  return 0;
}

bool TestD(TWord* w, std::string_view l) { return w->EqualD(l) != 0; }
bool TestP(TWord* w, std::string_view l) { return w->EqualP(l) != 0; }
bool TestM(TWord* w, std::string_view l) { return w->EqualM(l) != 0; }
bool TestG(TWord* w, std::string_view l) { return w->EqualG(l) != 0; }

bool MatchP(const TWord& r, std::string_view l) { return TWord::MatchTag(r.GetP(), l); }
bool MatchG(const TWord& r, std::string_view l) { return r.MatchesG(l); }

}  // namespace

namespace rule_words {

int EqualSText(const TWord* w, std::string_view literal) { return w ? w->EqualS(literal) : 0; }
int SAnyHoldsText(TWord* w, const TextList& l) { return SAnyHolds(w, l); }
int EqualDAny(TWord* w, const TextList& l) { return AnyHolds(w, l, TestD, DTexts{}); }
int EqualPAny(TWord* w, const TextList& l) { return AnyHolds(w, l, TestP, MatchP); }
int EqualMAny(TWord* w, const TextList& l) { return AnyHolds(w, l, TestM, MTexts{}); }
int EqualGAny(TWord* w, const TextList& l) { return AnyHolds(w, l, TestG, MatchG); }
int NotEqualDAll(TWord* w, const TextList& l) { return NoneHolds(w, l, TestD, DTexts{}); }
int NotEqualPAll(TWord* w, const TextList& l) { return NoneHolds(w, l, TestP, MatchP); }
int NotEqualMAll(TWord* w, const TextList& l) { return NoneHolds(w, l, TestM, MTexts{}); }
int NotEqualGAll(TWord* w, const TextList& l) { return NoneHolds(w, l, TestG, MatchG); }

int EqualMWith(TWord* w, TWord* other) {
  if (!w || !other) return 0;
  return w->DoCompLL(0, 4, other);
}

int SetD(TWord* w, std::string_view literal) {
  if (!w) return 0;
  return w->SetField(2, std::string(literal));
}

}  // namespace rule_words

int WordCursor::EqualSAny(Literals l) const { return rule_words::EqualSAny(Current, l); }
int WordCursor::EqualDAny(Literals l) const { return rule_words::EqualDAny(Current, l); }
int WordCursor::EqualPAny(Literals l) const { return rule_words::EqualPAny(Current, l); }
int WordCursor::EqualMAny(Literals l) const { return rule_words::EqualMAny(Current, l); }
int WordCursor::EqualGAny(Literals l) const { return rule_words::EqualGAny(Current, l); }
int WordCursor::NotEqualSAll(Literals l) const { return rule_words::NotEqualSAll(Current, l); }
int WordCursor::NotEqualDAll(Literals l) const { return rule_words::NotEqualDAll(Current, l); }
int WordCursor::NotEqualPAll(Literals l) const { return rule_words::NotEqualPAll(Current, l); }
int WordCursor::NotEqualMAll(Literals l) const { return rule_words::NotEqualMAll(Current, l); }
int WordCursor::NotEqualGAll(Literals l) const { return rule_words::NotEqualGAll(Current, l); }

int WordCursor::EqualMWith(WordCursor partner) const {
  return rule_words::EqualMWith(Current, partner.Current);
}

int WordCursor::SetD(std::string_view literal) const { return rule_words::SetD(Current, literal); }

TWord* InitWordCursors(int offset, TSentence* context) {
  // The first cursor is set as the sense rules' own set-up sets it, so the two cannot differ.
  TWord* w = InitRuleWindowCursor(offset, context);
  // Once for every rule run: the other 21 cursors are set without a loop.
#pragma GCC unroll 21
  for (int i = 1; i < kWordCursorCount; ++i) {
    WordCursors[i].Container = context;
    WordCursors[i].Anchor = w;
  }
  return w;
}
