// Guessing the character code of a byte buffer.
#include "engines/common/text_code_detect.h"

namespace {

// After more than five Hangul-range pairs the text looks like EUC. KS X 1001 texts use
// 0xA1BC/0xA1BD as a bracket pair; EUC-JP has its long-vowel mark and punctuation there.
int BracketTest(const unsigned char* s, std::size_t n, std::size_t i) {
  // The walk starts at the pair that tipped the caller's count, so it is aligned on a pair;
  // brackets before that point are not seen.
  bool open = false;
  std::size_t openedAt = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    if (i + 1 >= n) break;
    if (s[i] == 0xA1) {
      const unsigned char t = s[i + 1];
      if (t == 0xBC) {
        if (open) return kTextCodeEucJp;
        open = true;
        openedAt = i;
      } else if (t == 0xBD) {
        // A closing mark 128 bytes or more after the opening one does not close it, and the text
        // then ends as EUC-JP.
        if (open && i - openedAt < 128) open = false;
      } else if (t == 0xA2 || t == 0xA3) {
        return kTextCodeEucJp;
      }
    }
    i += 2;
  }
  return open ? kTextCodeEucJp : kTextCodeEucKr;
}

bool In(unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

}  // namespace

int DetectTextCode(const unsigned char* s, std::size_t n) {
  if (s == nullptr) return kTextCodeNone;
  std::size_t high = 0;
  // Counted over the whole buffer beforehand, since the scan steps over second bytes without
  // looking at them as leads.
  for (std::size_t k = 0; k < n; ++k) high += s[k] > 0x7F;
  bool escB = false, escK = false, escAt = false;
  int kana = 0, syllables = 0;
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    // At the end of the buffer next is 0, which lies in none of the second-byte ranges below, so a
    // cut character gives no verdict.
    const unsigned char next = i + 1 < n ? s[i + 1] : 0;
    if (c <= 0x7F) {
      if (c == 0x1B && next == 0x4B) escK = true;
      if (c == 0x1B && next == 0x24 && i + 2 < n) {
        if (s[i + 2] == 0x42) escB = true;
        if (s[i + 2] == 0x40) escAt = true;
      }
      ++i;
    } else if (In(c, 0xA1, 0xDF)) {
      if (In(c, 0xB0, 0xC8) && In(next, 0xA1, 0xFC)) ++syllables;
      if ((c == 0xA4 || c == 0xA5) && In(next, 0xA1, 0xF3)) ++kana;
      // The second kana pair settles EUC-JP at once, while Hangul-range pairs need a sixth and
      // then the bracket test.
      if (kana > 1) return kTextCodeEucJp;
      if (syllables > 5) return BracketTest(s, n, i);
      i += 2;
    } else if (c == 0x8E || c == 0x8F || In(c, 0xE0, 0xEF)) {
      // These leads occur in both Shift_JIS and EUC-JP. A second byte below 0xA1 rules out EUC;
      // one in 0xA1-0xFC fits both, so the scan goes on undecided.
      if (In(next, 0x40, 0x7E) || In(next, 0x80, 0xA0)) return kTextCodeShiftJis;
      if (In(next, 0xA1, 0xFC)) {
        i += 3;
      } else if (next == 0xFD || next == 0xFE) {
        return kTextCodeEucJp;
      } else {
        i += 2;
      }
    } else if (In(c, 0x81, 0x9F)) {
      if (In(next, 0x40, 0x7E) || In(next, 0x80, 0xFC)) return kTextCodeShiftJis;
      i += 2;
    } else if (c >= 0xF0) {
      if (In(next, 0xA1, 0xFE)) return kTextCodeEucJp;
      i += 2;
    } else {  // 0x80, 0xA0
      i += 2;
    }
  }
  // Nine or more high bytes outweigh any escape sequence seen. Below that the escapes rank by this
  // order, not by their place in the text.
  if (high > 8) return kTextCodeEucJp;
  if (escB) return kTextCodeJisB;
  if (escK) return kTextCodeEscK;
  if (escAt) return kTextCodeJisAt;
  return kTextCodeNone;
}
