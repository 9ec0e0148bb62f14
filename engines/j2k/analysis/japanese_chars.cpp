// Kanji, kana and mark classes of Shift_JIS characters; half-width katakana widening.
#include "engines/j2k/analysis/japanese_chars.h"

#include <cstring>

namespace {

constexpr bool In(unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }
constexpr bool IsTrail(unsigned t) { return In(t, 0x40, 0x7E) || In(t, 0x80, 0xFC); }

// JIS X 0201 katakana 0xA1..0xDF in JIS X 0208, as Shift_JIS codes.
constexpr unsigned short kHalfWidthKana[0xDF - 0xA1 + 1] = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145,                          // ｡ ｢ ｣ ､ ･
    0x8392, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385,  // ｦ ｧ ｨ ｩ ｪ ｫ ｬ ｭ
    0x8387, 0x8362, 0x815B,                                          // ｮ ｯ ｰ
    0x8341, 0x8343, 0x8345, 0x8347, 0x8349,                          // ｱ ｲ ｳ ｴ ｵ
    0x834A, 0x834C, 0x834E, 0x8350, 0x8352,                          // ｶ ｷ ｸ ｹ ｺ
    0x8354, 0x8356, 0x8358, 0x835A, 0x835C,                          // ｻ ｼ ｽ ｾ ｿ
    0x835E, 0x8360, 0x8363, 0x8365, 0x8367,                          // ﾀ ﾁ ﾂ ﾃ ﾄ
    0x8369, 0x836A, 0x836B, 0x836C, 0x836D,                          // ﾅ ﾆ ﾇ ﾈ ﾉ
    0x836E, 0x8371, 0x8374, 0x8377, 0x837A,                          // ﾊ ﾋ ﾌ ﾍ ﾎ
    0x837D, 0x837E, 0x8380, 0x8381, 0x8382,                          // ﾏ ﾐ ﾑ ﾒ ﾓ
    0x8384, 0x8386, 0x8388,                                          // ﾔ ﾕ ﾖ
    0x8389, 0x838A, 0x838B, 0x838C, 0x838D,                          // ﾗ ﾘ ﾙ ﾚ ﾛ
    0x838F, 0x8393,                                                  // ﾜ ﾝ
    0x814A, 0x814B,                                                  // ﾞ ﾟ
};

}  // namespace

namespace {

// The kinds (JapaneseKindMask bits) a double-byte character answers to, by lead byte and trail
// byte: the analysis asks at every character of a text, so the answer is two look-ups in small
// tables. Lead bytes share a row of trail bytes where they answer alike.
struct KindTables {
  unsigned char rowOfLead[256] = {};  // 0: no lead byte of a kind
  unsigned char kinds[6][256] = {};

  constexpr KindTables() {
    enum { kNone, kPunctuation, kHiraganaRow, kKatakanaRow, kFirstKanjiRow, kKanjiRow };
    for (unsigned t = 0; t < 256; ++t) {
      if (In(t, 0x9F, 0xF1)) kinds[kHiraganaRow][t] = kKindHiragana;
      if (In(t, 0x40, 0x7E) || In(t, 0x80, 0x96)) kinds[kKatakanaRow][t] = kKindKatakana;
      if (In(t, 0x9F, 0xFC)) kinds[kFirstKanjiRow][t] = kKindKanji;
      if (IsTrail(t)) kinds[kKanjiRow][t] = kKindKanji;
    }
    kinds[kPunctuation][0x5A] = kKindKanji;                  // 〇
    kinds[kPunctuation][0x5B] = kKindKatakana | kKindMarks;  // ー
    kinds[kPunctuation][0x45] = kKindMarks;                  // ・
    kinds[kPunctuation][0x58] = kKindMarks;                  // 々
    rowOfLead[0x81] = kPunctuation;
    rowOfLead[0x82] = kHiraganaRow;
    rowOfLead[0x83] = kKatakanaRow;
    rowOfLead[0x88] = kFirstKanjiRow;
    for (unsigned l = 0x89; l <= 0x9F; ++l) rowOfLead[l] = kKanjiRow;
    for (unsigned l = 0xE0; l <= 0xEA; ++l) rowOfLead[l] = kKanjiRow;
  }
};
constexpr KindTables kKindTables;

}  // namespace

int JapaneseCharKind(const char* text, int kinds) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  const unsigned lead = s[0];
  if (lead < 0x80) return kCharNone;
  const unsigned found = kKindTables.kinds[kKindTables.rowOfLead[lead]][s[1]] & static_cast<unsigned>(kinds);
  if (found == 0) return kCharNone;
  // A character of two kinds (ー) answers as the first asked of kanji, hiragana, katakana, marks.
  if (found & kKindKanji) return kCharKanji;
  if (found & kKindHiragana) return kCharHiragana;
  if (found & kKindKatakana) return kCharKatakana;
  return kCharKanji;  // a mark
}

bool StartsWithJapanese(const char* text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  std::size_t i = 0;
  for (;;) {
    if (s[i] == ' ' || s[i] == '\t' || s[i] == '\v') {
      ++i;
    } else if ((s[i] == 0x81 && s[i + 1] == 0x40) || (s[i] == 0xA1 && s[i + 1] == 0xA1)) {
      i += 2;
    } else if (std::strncmp(text + i, "&#CS", 4) == 0) {
      i += 4;
    } else {
      break;
    }
  }
  return JapaneseCharKind(text + i, kKindAll) != kCharNone;
}

int CutTrailingBlanks(std::string& text) {
  if (text.empty()) return 0;
  // Whether the last byte is a character or the second byte of one, a text that does not end
  // in a blank has no trailing blanks.
  if (text.back() != ' ') return static_cast<int>(text.size());
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  // A character begins right after any byte below 0x80 (a character itself or the second byte
  // of one), so the walk over whole characters need only start after the last such byte before
  // the last byte of 0x80 and up; in a text without one, at the blanks that end it.
  std::size_t i = text.size();
  while (i > 0 && byte(i - 1) < 0x80) --i;
  if (i == 0) {
    i = text.size();
    while (i > 0 && byte(i - 1) == ' ') --i;
  } else {
    while (i > 0 && byte(i - 1) >= 0x80) --i;
  }
  std::size_t runStart = std::string::npos;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == ' ') {
      if (runStart == std::string::npos) runStart = i;
      ++i;
    } else {
      runStart = std::string::npos;
      i += (b >= 0x80 && i + 1 < text.size()) ? 2 : 1;
    }
  }
  if (runStart == std::string::npos) return static_cast<int>(text.size());
  text.resize(runStart);
  return 0;
}

unsigned HalfWidthKanaCode(unsigned char byte) {
  if (byte < 0xA1 || byte > 0xDF) return 0;
  return kHalfWidthKana[byte - 0xA1];
}
