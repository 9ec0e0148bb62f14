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

int WordCursor::Test(int op, int field, const std::string& literal) const {
  if (!Current) return 0;
  return Current->DoComp(op, field, literal);
}

int WordCursor::EqualS(const std::string& l) const { return Test(0, 1, l); }
int WordCursor::NotEqualS(const std::string& l) const { return Test(1, 1, l); }
int WordCursor::EqualD(const std::string& l) const { return Test(0, 2, l); }
int WordCursor::NotEqualD(const std::string& l) const { return Test(1, 2, l); }
int WordCursor::EqualP(const std::string& l) const { return Test(0, 3, l); }
int WordCursor::NotEqualP(const std::string& l) const { return Test(1, 3, l); }
int WordCursor::EqualM(const std::string& l) const { return Test(0, 4, l); }
int WordCursor::NotEqualM(const std::string& l) const { return Test(1, 4, l); }
int WordCursor::EqualG(const std::string& l) const { return Test(0, 5, l); }
int WordCursor::NotEqualG(const std::string& l) const { return Test(1, 5, l); }

int WordCursor::EqualMWith(WordCursor partner) const {
  if (!Current || !partner.Current) return 0;
  return Current->DoCompLL(0, 4, partner.Current);
}

int WordCursor::SetD(const std::string& literal) const {
  if (!Current) return 0;
  return Current->SetField(2, literal);
}

TWord* InitWordCursors(int offset, TRuleContext* context) {
  TWord* w = context ? context->GetWindowWord(offset) : nullptr;
  for (WordCursor& c : WordCursors) {
    c.Container = context;
    c.Anchor = w;
  }
  return w;
}
