// Word cursors: moves from the anchor and the operations the rules apply through them.
#include "engines/j2k/words/word_cursor.h"

#include "engines/j2k/words/word_node.h"

namespace j2k {

// Gives the selection rules their view of a sentence: each cursor pairs an Anchor, the word a rule
// starts from, with a Current, the word it now stands on. InitWordCursors sets the anchors of this
// shared array, a move places Current relative to the anchor, and the tests and setters then pass
// the question to Current's node. Tests on a candidate or ending use the one the node holds as
// current at that moment. Where Current is null, tests and setters answer 0.
WordCursor WordCursors[kWordCursorCount];

// Resets Anchor alone; Current keeps what the last move left there, so a cursor must be moved
// before it is tested for a new anchor.
void InitWordCursors(TWordNode* anchor) {
  for (WordCursor& c : WordCursors) c.Anchor = anchor;
}

// Counts from Anchor, not from Current: MoveRight(1) followed by MoveRight(2) lands two words from
// the anchor, not three. The result is a copy, so a later move of this cursor leaves it where it
// was.
WordCursor WordCursor::MoveRight(int n) {
  Current = n == 0 || !Anchor ? Anchor : Anchor->Step(n);
  return *this;
}

// Shares MoveRight's rule with the sign turned: MoveLeft(2) asks the anchor for Step(-2).
WordCursor WordCursor::MoveLeft(int n) {
  Current = n == 0 || !Anchor ? Anchor : Anchor->Step(-n);
  return *this;
}

namespace {

// A negated test still needs a word to stand on. With w null both EqualClass and NotEqualClass
// give 0, so a "not this class" clause cannot hold where there is no word.
int Not(const TWordNode* w, int result) { return w ? (result ? 0 : 1) : 0; }

}  // namespace


int WordCursor::EqualSurface(std::string_view l) const { return Current ? Current->SurfaceIs(l) : 0; }
int WordCursor::NotEqualSurface(std::string_view l) const { return Not(Current, EqualSurface(l)); }
int WordCursor::EqualSurfaceWith(WordCursor p) const {
  return Current && p.Current ? Current->SameSurface(p.Current) : 0;
}
// Spelled out instead of using Not, which looks at one word only: with p.Current null, Not would
// turn the 0 of EqualSurfaceWith into 1.
int WordCursor::NotEqualSurfaceWith(WordCursor p) const {
  return Current && p.Current ? (Current->SameSurface(p.Current) ? 0 : 1) : 0;
}
int WordCursor::EqualKorean(std::string_view l) const { return Current ? Current->KoreanIs(l, Current->CurrentCandidate()) : 0; }
int WordCursor::NotEqualKorean(std::string_view l) const { return Not(Current, EqualKorean(l)); }
// Const covers the cursor only; the text of the node's current candidate changes, and later tests
// on that word read the new Korean.
int WordCursor::SetKorean(const std::string& l) const { return Current ? Current->SetKorean(Current->CurrentCandidate(), l) : 0; }
int WordCursor::SetKoreanWith(WordCursor) const { return 0; }
int WordCursor::EqualClass(std::string_view l) const { return Current ? Current->ClassIs(l, Current->CurrentCandidate()) : 0; }
int WordCursor::NotEqualClass(std::string_view l) const { return Not(Current, EqualClass(l)); }
int WordCursor::EqualSemantic(std::string_view l) const {
  return Current ? Current->HasSemantic(l, Current->CurrentCandidate()) : 0;
}
int WordCursor::NotEqualSemantic(std::string_view l) const { return Not(Current, EqualSemantic(l)); }
int WordCursor::UnderSemantic(std::string_view l) const {
  return Current ? Current->SemanticUnder(l, Current->CurrentCandidate()) : 0;
}
int WordCursor::UnderSemanticToo(std::string_view l) const { return UnderSemantic(l); }
// Compares by kRuleUnderAny despite its name; the kRuleEqual comparison is SharesSemanticWith.
int WordCursor::EqualSemanticWith(WordCursor p) const {
  return Current && p.Current ? Current->SemanticWith(p.Current, kRuleUnderAny) : 0;
}
int WordCursor::UnderSemanticWith(WordCursor p) const { return EqualSemanticWith(p); }
int WordCursor::SharesSemanticWith(WordCursor p) const {
  return Current && p.Current ? Current->SemanticWith(p.Current, kRuleEqual) : 0;
}
int WordCursor::NotSharesSemanticWith(WordCursor p) const {
  return Current && p.Current ? (Current->SemanticWith(p.Current, kRuleEqual) ? 0 : 1) : 0;
}
int WordCursor::EqualFeature(std::string_view l) const { return Current ? Current->HasFeature(l, Current->CurrentCandidate()) : 0; }
int WordCursor::NotEqualFeature(std::string_view l) const { return Not(Current, EqualFeature(l)); }
// Takes several two-letter codes in one string and reads the features in pairs: XZ7Y splits into
// XZ and 7Y, so it does not count as Z7.
int WordCursor::AnyFeature(std::string_view l) const { return Current ? Current->AnyFeatureIn(l, Current->CurrentCandidate()) : 0; }
int WordCursor::AnyFeatureToo(std::string_view l) const { return AnyFeature(l); }
int WordCursor::EqualDictCode(std::string_view l) const { return Current ? Current->DictCodeIs(l, Current->CurrentCandidate()) : 0; }
int WordCursor::NotEqualDictCode(std::string_view l) const { return Not(Current, EqualDictCode(l)); }
// Takes no ending index, since the ending candidates of a word share one surface.
int WordCursor::EqualEndingSurface(std::string_view l) const { return Current ? Current->EndingSurfaceIs(l) : 0; }
int WordCursor::NotEqualEndingSurface(std::string_view l) const { return Not(Current, EqualEndingSurface(l)); }
int WordCursor::EqualEndingKorean(std::string_view l) const {
  return Current ? Current->EndingKoreanIs(l, Current->CurrentEnding()) : 0;
}
int WordCursor::NotEqualEndingKorean(std::string_view l) const { return Not(Current, EqualEndingKorean(l)); }
int WordCursor::SetEndingKorean(const std::string& l) const {
  return Current ? Current->SetEndingKorean(Current->CurrentEnding(), l) : 0;
}
// The target is the ending under test of this cursor's word, and p's word is the source.
int WordCursor::CopyEndingKoreanWith(WordCursor p) const {
  return Current ? Current->CopyEndingKorean(p.Current, Current->CurrentEnding()) : 0;
}
// The ending index is -1 while a candidate is tested without an ending, and it is handed to the
// node as it stands.
int WordCursor::EqualEndingClass(std::string_view l) const {
  return Current ? Current->EndingClassIs(l, Current->CurrentEnding()) : 0;
}
int WordCursor::NotEqualEndingClass(std::string_view l) const { return Not(Current, EqualEndingClass(l)); }
int WordCursor::EqualEndingSemantic(std::string_view l) const {
  return Current ? Current->EndingSemanticIs(l, Current->CurrentEnding()) : 0;
}
int WordCursor::NotEqualEndingSemantic(std::string_view l) const {
  return Not(Current, EqualEndingSemantic(l));
}
int WordCursor::UnderEndingSemantic(std::string_view l) const {
  return Current ? Current->EndingSemanticUnder(l, Current->CurrentEnding()) : 0;
}
int WordCursor::UnderEndingSemanticToo(std::string_view l) const { return UnderEndingSemantic(l); }
int WordCursor::EqualEndingFeature(std::string_view l) const {
  return Current ? Current->EndingHasFeature(l, Current->CurrentEnding()) : 0;
}
int WordCursor::NotEqualEndingFeature(std::string_view l) const { return Not(Current, EqualEndingFeature(l)); }
int WordCursor::AnyEndingFeature(std::string_view l) const {
  return Current ? Current->EndingAnyFeatureIn(l, Current->CurrentEnding()) : 0;
}
int WordCursor::AnyEndingFeatureToo(std::string_view l) const { return AnyEndingFeature(l); }
int WordCursor::EqualEndingWith(WordCursor) const { return 0; }
int WordCursor::NotEqualEndingWith(WordCursor p) const { return Current && p.Current ? 1 : 0; }
int WordCursor::UnderEndingWith(WordCursor) const { return 0; }
int WordCursor::UnderEndingWith2(WordCursor) const { return 0; }

}  // namespace j2k
