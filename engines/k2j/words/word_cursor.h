// The rule runtime: word cursors, the rule tables and the dispatcher.
//
// The generated sense rules and the special rules take no word as an argument: they reach the
// words around the anchor through word cursors that name the context, the anchor and a
// current word. A move sets the current word and returns a copy of the cursor, so that a test
// or the one action (SetD) can be chained on it:
//
//   WordCursors[kCursorS].MoveRight(1).EqualS("...")
//
// A test on a cursor without a current word is false, equal and not-equal alike.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>


class TSentence;
class TWord;

struct WordCursor {
  TSentence* Container = nullptr;
  TWord* Current = nullptr;
  TWord* Anchor = nullptr;
  std::int32_t Unused = 0;

  WordCursor MoveRight(int n);
  WordCursor MoveLeft(int n);
  WordCursor GovernorRight(int n);
  WordCursor GovernorLeft(int n);

  int EqualS(std::string_view literal) const;
  int NotEqualS(std::string_view literal) const;
  int EqualD(std::string_view literal) const;
  int NotEqualD(std::string_view literal) const;
  int EqualP(std::string_view literal) const;
  int NotEqualP(std::string_view literal) const;
  int EqualM(std::string_view literal) const;
  int NotEqualM(std::string_view literal) const;
  int EqualG(std::string_view literal) const;
  int NotEqualG(std::string_view literal) const;
  // A list of alternatives: the equal tests in order until one holds; 1 when one did.
  using Literals = std::span<const std::string_view>;
  int EqualSAny(Literals literals) const;
  int EqualDAny(Literals literals) const;
  int EqualPAny(Literals literals) const;
  int EqualMAny(Literals literals) const;
  int EqualGAny(Literals literals) const;
  // A negated list: every not-equal test made, in order; 1 when all of them hold.
  int NotEqualSAll(Literals literals) const;
  int NotEqualDAll(Literals literals) const;
  int NotEqualPAll(Literals literals) const;
  int NotEqualMAll(Literals literals) const;
  int NotEqualGAll(Literals literals) const;
  // DoCompLL (op 0, field 4) of this current word against the partner's current word.
  int EqualMWith(WordCursor partner) const;

  // SetField (field 2) on the current word; 0 without one.
  int SetD(std::string_view literal) const;
};

// The 22 cursors: a rule cursor and its partner for S, D, P, M, G and F of the window word,
// then for S, D, P, M and G of the ending word of the window word's segment.
enum WordCursorIndex : int {
  kCursorS = 0,
  kCursorSPartner,
  kCursorD,
  kCursorDPartner,
  kCursorP,
  kCursorPPartner,
  kCursorM,
  kCursorMPartner,
  kCursorG,
  kCursorGPartner,
  kCursorF,
  kCursorFPartner,
  kCursorEndingS,
  kCursorEndingSPartner,
  kCursorEndingD,
  kCursorEndingDPartner,
  kCursorEndingP,
  kCursorEndingPPartner,
  kCursorEndingM,
  kCursorEndingMPartner,
  kCursorEndingG,
  kCursorEndingGPartner,
  kWordCursorCount
};

// Process-wide and unguarded: rule evaluation is not re-entrant (the translation lock keeps
// one rule stage running at a time).
extern WordCursor WordCursors[kWordCursorCount];

// Sets the context and the anchor (window word `offset`) of every cursor; current words are
// left as they are. Returns the anchor.
TWord* InitWordCursors(int offset, TSentence* context);
