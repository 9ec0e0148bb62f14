// The rule runtime's word cursors: moving over a sentence's words and testing them.
#include "engines/k2j/words/word_cursor.h"

#include "engines/k2j/words/rule_context.h"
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

// The same test as the word's DoComp, straight to the field's comparison.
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

int WordCursor::EqualMWith(WordCursor partner) const {
  if (!Current || !partner.Current) return 0;
  return Current->DoCompLL(0, 4, partner.Current);
}

int WordCursor::SetD(std::string_view literal) const {
  if (!Current) return 0;
  return Current->SetField(2, std::string(literal));
}

TWord* InitWordCursors(int offset, TRuleContext* context) {
  TWord* w = context ? context->GetWindowWord(offset) : nullptr;
  for (WordCursor& c : WordCursors) {
    c.Container = context;
    c.Anchor = w;
  }
  return w;
}
