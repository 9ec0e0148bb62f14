// Character classes of Shift_JIS Japanese text as the analysis sees them: kanji, hiragana,
// katakana and the iteration marks, the widening of half-width katakana, trailing blanks.
#pragma once

#include <string>

// Kinds asked of JapaneseCharKind, combinable.
enum JapaneseKindMask : int {
  kKindKanji = 1,
  kKindHiragana = 2,
  kKindKatakana = 4,
  kKindMarks = 8,  // ・ 々 ー
  kKindAll = 15,
};

// Kinds returned.
enum JapaneseKind : int {
  kCharNone = 0,
  kCharHiragana = 13,
  kCharKatakana = 14,
  kCharKanji = 24,  // also 々 〇 ・ ー with the marks
};

// The kind of the double-byte character at text among the asked kinds; kCharNone for a byte
// below 0x80, the terminating zero, and every character outside the asked kinds. text must
// hold two readable bytes unless its first byte is below 0x80.
int JapaneseCharKind(const char* text, int kinds);

// True when the first character after ASCII blanks, full-width blanks and "&#CS" markers is
// kanji, hiragana, katakana or a mark. text is NUL-terminated.
bool StartsWithJapanese(const char* text);

// Cuts a trailing run of ASCII blanks (double-byte characters are stepped over whole and end a
// run). Returns 0 when it cut or the text is empty, else the unchanged length.
int CutTrailingBlanks(std::string& text);

// Full-width Shift_JIS code of a half-width katakana byte 0xA1-0xDF (ｶ gives カ, ﾞ gives ゛),
// 0 for any other byte.
unsigned HalfWidthKanaCode(unsigned char byte);
