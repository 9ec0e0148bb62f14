// Guessing the character code of a byte buffer.
#pragma once

#include <cstddef>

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
