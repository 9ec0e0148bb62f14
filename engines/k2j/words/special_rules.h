// The special rules: eleven hand-written rules that the rule stage runs over every word of
// every segment before the sense rules. They recognise a few fixed constructions (nouns
// followed by particles, predicate constructions whose ending needs a particular Japanese
// form) and set the Japanese of the anchor segment's ending word to an output code or text.
#pragma once

#include <string_view>

#include "engines/k2j/words/word_cursor.h"

class TSentence;
class TWord;

// A fresh set of cursors for every call, in the pair order of WordCursors.
struct SpecialRuleCursors {
  WordCursor Cursors[kWordCursorCount];
  // Sets the context and the anchor (window word `offset`) of every cursor; returns it.
  TWord* Init(int offset, TSentence* context);
  WordCursor& operator[](int i) { return Cursors[i]; }
};

using SpecialRuleFn = int (*)(SpecialRuleCursors&);

// What the anchor tests of the rows ask of one word's readings, each found once when first
// asked and without changing the word. The tests of D and P change a sense word (its streak
// and, in this phase, the sense it reads as), so they are made in the rows' order; but one
// that no reading can pass fails for certain, and is not made: the word is left as the failed
// test would leave it.
class AnchorFacts {
 public:
  // The D and P tests the anchor tests make, one bit each.
  enum Question : unsigned {
    kTagKA30 = 1u << 0,     // P = "KA30"
    kVerb = 1u << 1,        // P = "KD**"
    kVerbClass2 = 1u << 2,  // P = "KD2*"
    kAdjective = 1u << 3,   // P = "KF**"
    kEndsInDa = 1u << 4,    // D = "Rだ"
  };

  explicit AnchorFacts(TWord& anchor) : anchor_(anchor) {}
  TWord& Anchor() const { return anchor_; }
  // False when the test `q` cannot hold on any reading it would try.
  bool May(Question q) {
    if (!known_) Find();
    return (possible_ & q) != 0;
  }
  // False when no test of the questions can hold on any reading.
  bool MayAny() {
    if (!known_) Find();
    return possible_ != 0;
  }
  // What the failed test leaves, once: a later failed test leaves the same.
  void Failed();
  // A test was made on the word: a later failed test leaves it anew. The answers stay: a D or
  // P test changes none of the readings they are found from.
  void Tested() { failedLeft_ = false; }
  // Forgets every answer: the word may have changed.
  void Forget();

 private:
  // Answers every question from the readings.
  void Find();

  TWord& anchor_;
  unsigned possible_ = 0;  // the questions some reading may pass
  bool known_ = false;     // possible_ is found
  bool failedLeft_ = false;
};

// What a rule asks of window word 0 alone, false only where the rule cannot hold: the rule
// stage tries it on the anchor before it builds the window, so that a word no rule of the
// row can fit costs no window. Null: the row has no such test.
using AnchorTestFn = bool (*)(AnchorFacts& anchor);

struct SpecialRuleRow {
  const char* Identifier;
  SpecialRuleFn Rule;
  int Flag;  // 1 in every row; not read
  int Left;
  int Right;
  int Third;
  AnchorTestFn AnchorTest;
  // The tag that the ending word of window word 0 must have in every branch of the rule,
  // tried like the anchor test (a word without an ending word fails it). Empty: none.
  std::string_view EndingTag;
  // What the rule asks of that ending word's S in every branch, null for nothing. Every test a
  // branch makes before it is of window word 0, so for an anchor whose tests change nothing
  // (RowsAnchorPasses) a row whose ending fails this is not tried.
  bool (*EndingText)(const TWord& ending) = nullptr;
};

inline constexpr int kSpecialRuleCount = 11;
extern const SpecialRuleRow SpecialRuleTable[kSpecialRuleCount];

// The first row whose anchor test window word 0 (`anchor`'s word) may pass: the rows before it
// all fail on it, and the word is left as their failed tests leave it. 0 when that is not
// known without making the tests in order.
int FirstRowThatMayHold(AnchorFacts& anchor);

// The rows whose anchor test window word 0 passes, one bit each (row n: 1u << n; a row without
// an anchor test passes), for a word whose tests change nothing: a word that is no sense word,
// whose one reading is itself. The answers of the rows' tests, found at once from the facts.
unsigned RowsAnchorPasses(AnchorFacts& anchor);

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
