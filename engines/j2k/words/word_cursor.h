// The rule runtime's word cursors. A rule reaches the words around its anchor through cursors
// {current, anchor}: a move sets the current word from the anchor and returns a copy, on which
// one test or action is applied:
//
//   WordCursors[kCursorSurface].MoveRight(1).EqualSurface(literal)
//
// Every operation answers 0 or 1, and 0 when the cursor has no current word.
#pragma once

#include <string>

namespace j2k {

class TWordNode;

struct WordCursor {
  TWordNode* Current = nullptr;
  TWordNode* Anchor = nullptr;

  WordCursor MoveRight(int n);
  WordCursor MoveLeft(int n);

  int EqualSurface(const std::string& literal) const;
  int NotEqualSurface(const std::string& literal) const;
  int EqualSurfaceWith(WordCursor partner) const;
  int NotEqualSurfaceWith(WordCursor partner) const;
  int EqualKorean(const std::string& literal) const;
  int NotEqualKorean(const std::string& literal) const;
  int SetKorean(const std::string& literal) const;
  int SetKoreanWith(WordCursor partner) const;  // writes nothing, answers 0
  int EqualClass(const std::string& literal) const;
  int NotEqualClass(const std::string& literal) const;
  int EqualSemantic(const std::string& literal) const;
  int NotEqualSemantic(const std::string& literal) const;
  int UnderSemantic(const std::string& literal) const;
  int UnderSemanticToo(const std::string& literal) const;
  int EqualSemanticWith(WordCursor partner) const;
  int UnderSemanticWith(WordCursor partner) const;
  int SharesSemanticWith(WordCursor partner) const;
  int NotSharesSemanticWith(WordCursor partner) const;
  int EqualFeature(const std::string& literal) const;
  int NotEqualFeature(const std::string& literal) const;
  int AnyFeature(const std::string& literal) const;
  int AnyFeatureToo(const std::string& literal) const;
  int EqualDictCode(const std::string& literal) const;
  int NotEqualDictCode(const std::string& literal) const;
  int EqualEndingSurface(const std::string& literal) const;
  int NotEqualEndingSurface(const std::string& literal) const;
  int EqualEndingKorean(const std::string& literal) const;
  int NotEqualEndingKorean(const std::string& literal) const;
  int SetEndingKorean(const std::string& literal) const;
  int CopyEndingKoreanWith(WordCursor partner) const;
  int EqualEndingClass(const std::string& literal) const;
  int NotEqualEndingClass(const std::string& literal) const;
  int EqualEndingSemantic(const std::string& literal) const;
  int NotEqualEndingSemantic(const std::string& literal) const;
  int UnderEndingSemantic(const std::string& literal) const;
  int UnderEndingSemanticToo(const std::string& literal) const;
  int EqualEndingFeature(const std::string& literal) const;
  int NotEqualEndingFeature(const std::string& literal) const;
  int AnyEndingFeature(const std::string& literal) const;
  int AnyEndingFeatureToo(const std::string& literal) const;
  int EqualEndingWith(WordCursor partner) const;
  int NotEqualEndingWith(WordCursor partner) const;
  int UnderEndingWith(WordCursor partner) const;
  int UnderEndingWith2(WordCursor partner) const;
};

// The cursor of each field of the generated rules: the main cursor of a field and, for the
// word-to-word operations, its partner. The others are bound like these and left unused.
enum WordCursorRole : int {
  kCursorEndingFeature = 1,
  kCursorEndingSemantic = 3,
  kCursorEndingClass = 5,
  kCursorEndingKoreanPartner = 6,
  kCursorEndingKorean = 7,
  kCursorEndingSurface = 9,
  kCursorFeature = 13,
  kCursorSemanticPartner = 14,
  kCursorSemantic = 15,
  kCursorClass = 17,
  kCursorKoreanPartner = 18,
  kCursorKorean = 19,
  kCursorSurfacePartner = 20,
  kCursorSurface = 21,
};
inline constexpr int kWordCursorCount = 22;

// Process-wide and unguarded: one rule runs at a time in the process.
extern WordCursor WordCursors[kWordCursorCount];

// Makes the word the anchor of all 22 process-wide cursors; the current words stay.
void InitWordCursors(TWordNode* anchor);

// A block of 22 cursors of its own (the engine's, for the special rules).
struct CursorBlock {
  WordCursor cursors[kWordCursorCount];
  void Bind(TWordNode* anchor) {
    for (WordCursor& c : cursors) c.Anchor = anchor;
  }
  WordCursor& operator[](int i) { return cursors[i]; }
};

}  // namespace j2k
