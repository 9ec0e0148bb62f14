// Guessing the character code of a byte buffer, and rewriting an HTML text's charset
// declarations.
#pragma once

#include <cstddef>
#include <string>

enum TextCode {
  kTextCodeNone = 0,
  kTextCodeEucJp = 1,
  kTextCodeShiftJis = 2,
  kTextCodeJisB = 3,   // ESC $ B
  kTextCodeJisAt = 4,  // ESC $ @
  kTextCodeEscK = 5,   // ESC K
  kTextCodeEucKr = 6,
  kTextCodeUtf = 7,    // reported by the HTML detection for a UTF charset declaration
};

// One of TextCode 0..6 for the first length bytes.
int DetectTextCode(const unsigned char* bytes, std::size_t length);

// Replaces every charset declaration inside a tag by "charset=ks_c_5601-1987" (flag nonzero)
// or "charset=x-sjis" (flag 0). Returns 1, leaving the rest of the text as it is, at the
// first declaration of a "UTF-" charset; else 0.
int ChangeCharSet(std::string& text, int flag);
