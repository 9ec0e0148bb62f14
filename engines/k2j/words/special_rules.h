// The special rules: eleven hand-written rules that the rule stage runs over every word of
// every segment before the sense rules. They recognise a few fixed constructions (nouns
// followed by particles, predicate constructions whose ending needs a particular Japanese
// form) and set the Japanese of the anchor segment's ending word to an output code or text.
#pragma once

#include "engines/k2j/words/word_cursor.h"

class TRuleContext;
class TWord;

// A fresh set of cursors for every call, in the pair order of WordCursors.
struct SpecialRuleCursors {
  WordCursor Cursors[kWordCursorCount];
  // Sets the context and the anchor (window word `offset`) of every cursor; returns it.
  TWord* Init(int offset, TRuleContext* context);
  WordCursor& operator[](int i) { return Cursors[i]; }
};

using SpecialRuleFn = int (*)(SpecialRuleCursors&);
// What a rule asks of window word 0 alone, false only where the rule cannot hold: the rule
// stage tries it on the anchor before it builds the window, so that a word no rule of the
// row can fit costs no window. Null: the row has no such test.
using AnchorTestFn = bool (*)(const TWord& anchor);

struct SpecialRuleRow {
  const char* Identifier;
  SpecialRuleFn Rule;
  int Flag;  // 1 in every row; not read
  int Left;
  int Right;
  int Third;
  AnchorTestFn AnchorTest;
  // The tag that the ending word of window word 0 must have in every branch of the rule,
  // tried like the anchor test (a word without an ending word fails it). Null: none.
  const char* EndingTag;
};

inline constexpr int kSpecialRuleCount = 11;
extern const SpecialRuleRow SpecialRuleTable[kSpecialRuleCount];

// Calls row `row`'s rule with the cursor set; 0 for a row outside the table.
int DispatchSpecialRule(SpecialRuleCursors& cursors, int row);

int SpecialRule01(SpecialRuleCursors& c);
int SpecialRule02(SpecialRuleCursors& c);
int SpecialRule42(SpecialRuleCursors& c);
int SpecialRule43(SpecialRuleCursors& c);
int SpecialRule411(SpecialRuleCursors& c);
int SpecialRule90(SpecialRuleCursors& c);
int SpecialRule91(SpecialRuleCursors& c);
int SpecialRule92(SpecialRuleCursors& c);
int SpecialRule93(SpecialRuleCursors& c);
int SpecialRule94(SpecialRuleCursors& c);
int SpecialRule95(SpecialRuleCursors& c);
