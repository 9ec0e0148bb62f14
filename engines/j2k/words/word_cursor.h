// The rule runtime's word cursors. A rule reaches the words around its anchor through cursors
// {current, anchor}: a move sets the current word from the anchor and returns a copy, on which
// one test or action is applied:
//
//   WordCursors[kCursorSurface].MoveRight(1).EqualSurface(literal)
//
// Every operation answers 0 or 1, and 0 when the cursor has no current word.
#pragma once

#include <string>
#include <string_view>

namespace j2k {

class TWordNode;

struct WordCursor {
  TWordNode* Current = nullptr;
  TWordNode* Anchor = nullptr;

  WordCursor MoveRight(int n);
  WordCursor MoveLeft(int n);

  int EqualSurface(std::string_view literal) const;
  int NotEqualSurface(std::string_view literal) const;
  int EqualSurfaceWith(WordCursor partner) const;
  int NotEqualSurfaceWith(WordCursor partner) const;
  int EqualKorean(std::string_view literal) const;
  int NotEqualKorean(std::string_view literal) const;
  int SetKorean(const std::string& literal) const;
  int SetKoreanWith(WordCursor partner) const;  // writes nothing, answers 0
  int EqualClass(std::string_view literal) const;
  int NotEqualClass(std::string_view literal) const;
  int EqualSemantic(std::string_view literal) const;
  int NotEqualSemantic(std::string_view literal) const;
  int UnderSemantic(std::string_view literal) const;
  int UnderSemanticToo(std::string_view literal) const;
  int EqualSemanticWith(WordCursor partner) const;
  int UnderSemanticWith(WordCursor partner) const;
  int SharesSemanticWith(WordCursor partner) const;
  int NotSharesSemanticWith(WordCursor partner) const;
  int EqualFeature(std::string_view literal) const;
  int NotEqualFeature(std::string_view literal) const;
  int AnyFeature(std::string_view literal) const;
  int AnyFeatureToo(std::string_view literal) const;
  int EqualDictCode(std::string_view literal) const;
  int NotEqualDictCode(std::string_view literal) const;
  int EqualEndingSurface(std::string_view literal) const;
  int NotEqualEndingSurface(std::string_view literal) const;
  int EqualEndingKorean(std::string_view literal) const;
  int NotEqualEndingKorean(std::string_view literal) const;
  int SetEndingKorean(const std::string& literal) const;
  int CopyEndingKoreanWith(WordCursor partner) const;
  int EqualEndingClass(std::string_view literal) const;
  int NotEqualEndingClass(std::string_view literal) const;
  int EqualEndingSemantic(std::string_view literal) const;
  int NotEqualEndingSemantic(std::string_view literal) const;
  int UnderEndingSemantic(std::string_view literal) const;
  int UnderEndingSemanticToo(std::string_view literal) const;
  int EqualEndingFeature(std::string_view literal) const;
  int NotEqualEndingFeature(std::string_view literal) const;
  int AnyEndingFeature(std::string_view literal) const;
  int AnyEndingFeatureToo(std::string_view literal) const;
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
