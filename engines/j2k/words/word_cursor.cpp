// Word cursors: moves from the anchor and the operations the rules apply through them.
#include "engines/j2k/words/word_cursor.h"

#include "engines/j2k/words/word_node.h"

namespace j2k {

WordCursor WordCursors[kWordCursorCount];

void InitWordCursors(TWordNode* anchor) {
  for (WordCursor& c : WordCursors) c.Anchor = anchor;
}

WordCursor WordCursor::MoveRight(int n) {
  Current = n == 0 || !Anchor ? Anchor : Anchor->Step(n);
  return *this;
}

WordCursor WordCursor::MoveLeft(int n) {
  Current = n == 0 || !Anchor ? Anchor : Anchor->Step(-n);
  return *this;
}

namespace {

int Not(const TWordNode* w, int result) { return w ? (result ? 0 : 1) : 0; }

}  // namespace


int WordCursor::EqualSurface(const std::string& l) const { return Current ? Current->SurfaceIs(l) : 0; }
int WordCursor::NotEqualSurface(const std::string& l) const { return Not(Current, EqualSurface(l)); }
int WordCursor::EqualSurfaceWith(WordCursor p) const {
  return Current && p.Current ? Current->SameSurface(p.Current) : 0;
}
int WordCursor::NotEqualSurfaceWith(WordCursor p) const {
  return Current && p.Current ? (Current->SameSurface(p.Current) ? 0 : 1) : 0;
}
int WordCursor::EqualKorean(const std::string& l) const { return Current ? Current->KoreanIs(l, Current->CurrentCandidate()) : 0; }
int WordCursor::NotEqualKorean(const std::string& l) const { return Not(Current, EqualKorean(l)); }
int WordCursor::SetKorean(const std::string& l) const { return Current ? Current->SetKorean(Current->CurrentCandidate(), l) : 0; }
int WordCursor::SetKoreanWith(WordCursor) const { return 0; }
int WordCursor::EqualClass(const std::string& l) const { return Current ? Current->ClassIs(l, Current->CurrentCandidate()) : 0; }
int WordCursor::NotEqualClass(const std::string& l) const { return Not(Current, EqualClass(l)); }
int WordCursor::EqualSemantic(const std::string& l) const {
  return Current ? Current->HasSemantic(l, Current->CurrentCandidate()) : 0;
}
int WordCursor::NotEqualSemantic(const std::string& l) const { return Not(Current, EqualSemantic(l)); }
int WordCursor::UnderSemantic(const std::string& l) const {
  return Current ? Current->SemanticUnder(l, Current->CurrentCandidate()) : 0;
}
int WordCursor::UnderSemanticToo(const std::string& l) const { return UnderSemantic(l); }
int WordCursor::EqualSemanticWith(WordCursor p) const {
  return Current && p.Current ? Current->SemanticWith(p.Current, 5) : 0;
}
int WordCursor::UnderSemanticWith(WordCursor p) const { return EqualSemanticWith(p); }
int WordCursor::SharesSemanticWith(WordCursor p) const {
  return Current && p.Current ? Current->SemanticWith(p.Current, 2) : 0;
}
int WordCursor::NotSharesSemanticWith(WordCursor p) const {
  return Current && p.Current ? (Current->SemanticWith(p.Current, 2) ? 0 : 1) : 0;
}
int WordCursor::EqualFeature(const std::string& l) const { return Current ? Current->HasFeature(l, Current->CurrentCandidate()) : 0; }
int WordCursor::NotEqualFeature(const std::string& l) const { return Not(Current, EqualFeature(l)); }
int WordCursor::AnyFeature(const std::string& l) const { return Current ? Current->AnyFeatureIn(l, Current->CurrentCandidate()) : 0; }
int WordCursor::AnyFeatureToo(const std::string& l) const { return AnyFeature(l); }
int WordCursor::EqualDictCode(const std::string& l) const { return Current ? Current->DictCodeIs(l, Current->CurrentCandidate()) : 0; }
int WordCursor::NotEqualDictCode(const std::string& l) const { return Not(Current, EqualDictCode(l)); }
int WordCursor::EqualEndingSurface(const std::string& l) const { return Current ? Current->EndingSurfaceIs(l) : 0; }
int WordCursor::NotEqualEndingSurface(const std::string& l) const { return Not(Current, EqualEndingSurface(l)); }
int WordCursor::EqualEndingKorean(const std::string& l) const {
  return Current ? Current->EndingKoreanIs(l, Current->CurrentEnding()) : 0;
}
int WordCursor::NotEqualEndingKorean(const std::string& l) const { return Not(Current, EqualEndingKorean(l)); }
int WordCursor::SetEndingKorean(const std::string& l) const {
  return Current ? Current->SetEndingKorean(Current->CurrentEnding(), l) : 0;
}
int WordCursor::CopyEndingKoreanWith(WordCursor p) const {
  return Current ? Current->CopyEndingKorean(p.Current, Current->CurrentEnding()) : 0;
}
int WordCursor::EqualEndingClass(const std::string& l) const {
  return Current ? Current->EndingClassIs(l, Current->CurrentEnding()) : 0;
}
int WordCursor::NotEqualEndingClass(const std::string& l) const { return Not(Current, EqualEndingClass(l)); }
int WordCursor::EqualEndingSemantic(const std::string& l) const {
  return Current ? Current->EndingSemanticIs(l, Current->CurrentEnding()) : 0;
}
int WordCursor::NotEqualEndingSemantic(const std::string& l) const {
  return Not(Current, EqualEndingSemantic(l));
}
int WordCursor::UnderEndingSemantic(const std::string& l) const {
  return Current ? Current->EndingSemanticUnder(l, Current->CurrentEnding()) : 0;
}
int WordCursor::UnderEndingSemanticToo(const std::string& l) const { return UnderEndingSemantic(l); }
int WordCursor::EqualEndingFeature(const std::string& l) const {
  return Current ? Current->EndingHasFeature(l, Current->CurrentEnding()) : 0;
}
int WordCursor::NotEqualEndingFeature(const std::string& l) const { return Not(Current, EqualEndingFeature(l)); }
int WordCursor::AnyEndingFeature(const std::string& l) const {
  return Current ? Current->EndingAnyFeatureIn(l, Current->CurrentEnding()) : 0;
}
int WordCursor::AnyEndingFeatureToo(const std::string& l) const { return AnyEndingFeature(l); }
int WordCursor::EqualEndingWith(WordCursor) const { return 0; }
int WordCursor::NotEqualEndingWith(WordCursor p) const { return Current && p.Current ? 1 : 0; }
int WordCursor::UnderEndingWith(WordCursor) const { return 0; }
int WordCursor::UnderEndingWith2(WordCursor) const { return 0; }

}  // namespace j2k
