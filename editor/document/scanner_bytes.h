// The byte and character tests shared by the Japanese scanner and its list-head scanner.
#pragma once

#include "editor/document/char_class.h"

namespace tav::doc::scan {

using U = const unsigned char*;

// Classifies text for the scanners at two levels: single bytes, and Shift_JIS characters packed
// into one number by Wide. The wide tests take that packed number, and Wide's 0 for "no pair here"
// fails them all, so a caller can chain them without a check of its own.
inline bool IsCrLf(unsigned char b) { return b == '\r' || b == '\n'; }
inline bool IsAscii(unsigned char b) { return b >= 0x20 && b <= 0x7F; }
inline bool IsNonBlankAscii(unsigned char b) { return b >= 0x21 && b <= 0x7E; }
inline bool IsAlpha(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
inline bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
inline bool IsAlnum(unsigned char b) { return IsAlpha(b) || IsDigit(b); }
inline bool IsLower(unsigned char b) { return b >= 'a' && b <= 'z'; }
inline bool IsSpaceTab(unsigned char b) { return b == ' ' || b == '\t'; }

inline unsigned Wide(U t, int i, int n) {
  // A lead byte at the very end of the text has no partner and gives 0. Otherwise the lead goes in
  // the high byte: 0x82 0xA0 becomes 0x82A0.
  if (i + 1 >= n || !IsSjisLeadByte(t[i])) return 0;
  return (t[i] << 8) | t[i + 1];
}
inline bool IsWideSpace(unsigned c) { return c == 0x8140; }
inline bool IsWideEndMark(unsigned c) {
  return c == 0x8142 || c == 0x8144 || c == 0x8149 || c == 0x8148 || c == 0x8146 || c == 0x8147 ||
         c == 0x8162;
}
inline bool IsWideClosing(unsigned c) {
  return c == 0x816A || c == 0x816C || c == 0x816E || c == 0x8170 || c == 0x8172 || c == 0x8174 ||
         c == 0x8178 || c == 0x817A;
}
inline bool IsWideAlnum(unsigned c) {
  return (c >= 0x824F && c <= 0x8258) || (c >= 0x8260 && c <= 0x8279) || (c >= 0x8281 && c <= 0x829A);
}
inline bool IsKanaKanji(unsigned c) {
  return (c >= 0x829F && c <= 0x82F1) || (c >= 0x8340 && c <= 0x8396) || c == 0x815B ||
         (c >= 0x8152 && c <= 0x815A) || (c >= 0x889F && c <= 0x9FFC) || (c >= 0xE040 && c <= 0xEAA4);
}
inline bool IsWideBullet(unsigned c) {
  return c == 0x8145 || (c >= 0x819B && c <= 0x81A6) || c == 0x81A6 || c == 0x8196 || c == 0x8197;
}
inline bool IsWideSymbol(unsigned c) {
  // Looks at the lead byte alone, so 0x82A0 passes here and in IsKanaKanji; test the narrower
  // class first to tell them apart.
  const unsigned lead = c >> 8;
  return lead == 0x81 || lead == 0x82 || lead == 0x83 || lead == 0x84 || lead == 0x87;
}

// Length of a run of bytes satisfying `pred` from i.
template <typename P>
int Run(U t, int i, int n, P pred) {
  // The run is counted in bytes. Start it on a character, since a trail byte can have the value of
  // an ASCII letter.
  int j = i;
  while (j < n && pred(t[j])) ++j;
  return j - i;
}

}  // namespace tav::doc::scan
