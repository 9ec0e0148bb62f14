// Byte classes of the editor's Shift_JIS and KS X 1001 texts, and the checks built on them.
#include "editor/document/char_class.h"

#include <array>

#include "platform/codepage.h"

namespace tav::doc {
namespace {

// Full-width Shift_JIS forms of the bytes 0xA0-0xDF (JIS X 0201 to JIS X 0208).
constexpr std::array<std::uint16_t, 64> kZenkaku = {
    0x8140, 0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340,  // A0-A7
    0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362,  // A8-AF
    0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C,  // B0-B7
    0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C,  // B8-BF
    0x835E, 0x8360, 0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B,  // C0-C7
    0x836C, 0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D,  // C8-CF
    0x837E, 0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389,  // D0-D7
    0x838A, 0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B,  // D8-DF
};

// Katakana that take the semi-voiced mark (and the voiced one): ハヒフヘホ.
constexpr std::array<std::uint16_t, 5> kHaRow = {0x836E, 0x8371, 0x8374, 0x8377, 0x837A};
// Katakana that take only the voiced mark: カキクケコサシスセソタチツテト.
constexpr std::array<std::uint16_t, 15> kVoiceable = {0x834A, 0x834C, 0x834E, 0x8350, 0x8352,
                                                      0x8354, 0x8356, 0x8358, 0x835A, 0x835C,
                                                      0x835E, 0x8360, 0x8363, 0x8365, 0x8367};
// ヴ (0x8394) does not follow ウ (0x8345) in the table, so the "add one" rule for voiced forms
// cannot reach it and ComposeHankakuKana treats the pair by name.
constexpr std::uint16_t kKatakanaU = 0x8345;
constexpr std::uint16_t kKatakanaVu = 0x8394;

template <std::size_t N>
bool Contains(const std::array<std::uint16_t, N>& list, std::uint16_t c) {
  for (std::uint16_t x : list)
    if (x == c) return true;
  return false;
}

// Asks the platform about all 256 byte values once, so that IsKoreanLeadByte is a plain lookup
// afterwards. The static table there is built on the first call.
struct KoreanLeadTable {
  std::array<bool, 256> lead{};
  KoreanLeadTable() {
    for (int b = 0; b < 256; ++b) lead[b] = plat::IsLeadByte(plat::kCpKorean, static_cast<unsigned char>(b));
  }
};

}  // namespace

bool IsSjisLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsSjisTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }
bool IsKoreanLeadByte(unsigned char b) {
  static const KoreanLeadTable table;
  return table.lead[b];
}
bool IsHankakuKana(unsigned char b) { return b >= 0xA0 && b <= 0xDF; }
bool IsBlankChar(unsigned char b) { return (b >= 9 && b <= 13) || b == ' '; }
bool IsLineBreakChar(unsigned char b) { return b >= 10 && b <= 13; }
bool IsPlainTextChar(unsigned char b) {
  return b == 9 || b == 10 || b == 13 || (b >= 32 && b <= 126) || IsHankakuKana(b);
}

// Judges a single byte without context. A Shift_JIS trail byte can have the value of a break
// character (表 is 0x95 0x5C, ending in a backslash), so the caller must keep trail bytes out.
bool IsWordBreakChar(unsigned char b, int mode) {
  if (b >= 0x80) return false;
  if (IsBlankChar(b)) return true;
  switch (b) {
    case '!': case '&': case '(': case ')': case '*': case '+': case ',': case '-':
    case '.': case '/': case ':': case ';': case '<': case '=': case '>': case '?':
    case '\\':
      return true;
    case '[': case ']': case '{': case '}':
      return mode != 1;
    default:
      return false;
  }
}

// The order of the tests decides overlapping ranges: 0xB1 is a lead byte with the Korean flag and
// half-width katakana without it. kClassTrail is never returned, since a trail byte can only be
// told from the byte before it. Line breaks come back as kClassBlank.
std::uint16_t GetCharClass(unsigned char b, bool korean) {
  if (IsSjisLeadByte(b)) return kClassLead;
  if (korean && IsKoreanLeadByte(b)) return kClassLead;
  if (IsHankakuKana(b)) return kClassHankaku;
  if (b >= 0x7F) return kClassControl;
  if (IsBlankChar(b)) return kClassBlank;
  if (b == 26 || b == 27) return kClassEscape;
  if (b >= 33 && b <= 126) return kClassOrdinary;
  return kClassControl;
}

// Walks the block pair by pair and fails on the first control byte, a zero byte included; bytes 26
// and 27 pass. A null pointer fails, an empty block passes, and so does a block that ends on a
// lead byte, as a character may be cut at its end.
bool CheckTextBlock(const char* text, std::size_t length) {
  if (text == nullptr) return false;
  bool expectTrail = false;
  bool koreanLead = false;
  for (std::size_t i = 0; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (expectTrail) {
      // The second byte is held to the Shift_JIS trail range only when its lead is not also a
      // Korean one.
      if (!IsSjisTrailByte(b) && !koreanLead) return false;
      expectTrail = false;
      continue;
    }
    const std::uint16_t cls = GetCharClass(b, true);
    if (cls == kClassLead) {
      expectTrail = true;
      koreanLead = IsKoreanLeadByte(b);
    } else if (cls == kClassControl) {
      return false;
    }
  }
  return true;
}

std::uint16_t HankakuToZenkaku(unsigned char b) {
  if (!IsHankakuKana(b)) return b;
  // The check above keeps the index within 0 to 63: 0xB1 gives entry 17, 0x8341 (ア).
  return kZenkaku[b - 0xA0];
}

std::uint16_t ComposeHankakuKana(std::uint16_t* previous, unsigned char b) {
  if (!IsHankakuKana(b)) return b;
  const std::uint16_t w = HankakuToZenkaku(b);
  const std::uint16_t prev = previous ? *previous : 0;
  // Only full-width katakana can take a mark. This also covers a null `previous`, read as 0 above,
  // so the writes below never go through a null pointer.
  if (prev < 0x8341 || prev > 0x8396) return w;
  if (b == 0xDF) {
    // Shift_JIS places the plain, voiced and semi-voiced forms in a row: ハ 0x836E, バ 0x836F, パ
    // 0x8370. Hence plus 2 here and plus 1 for the voiced mark. A mark that does not fit stays a
    // character of its own.
    if (Contains(kHaRow, prev)) {
      *previous = static_cast<std::uint16_t>(prev + 2);
      return 0;
    }
    return w;
  }
  if (b == 0xDE) {
    if (prev == kKatakanaU) {
      *previous = kKatakanaVu;
      return 0;
    }
    if (Contains(kHaRow, prev) || Contains(kVoiceable, prev)) {
      *previous = static_cast<std::uint16_t>(prev + 1);
      return 0;
    }
    return w;
  }
  return w;
}

// Appends to `out` without clearing it. `previous` holds the last full-width character, which a
// following voicing mark may still change; it starts at 0 in each call, so a mark cannot fold into
// text from an earlier call.
std::size_t NormalizeText(std::string* out, const char* src, std::size_t length, bool korean) {
  const std::size_t before = out->size();
  std::uint16_t previous = 0;
  for (std::size_t i = 0; i < length && src[i] != '\0'; ++i) {
    const auto b = static_cast<unsigned char>(src[i]);
    // The CR of a CR LF pair is skipped and its LF written on the next turn. A lone CR, and bytes
    // 11 and 12, each become an LF below, so "a\r\nb\rc" gives "a\nb\nc".
    if (b == '\r' && i + 1 < length && src[i + 1] == '\n') continue;
    // Must come before the switch, where these bytes would count as blanks and be copied
    // unchanged.
    if (IsLineBreakChar(b)) {
      out->push_back('\n');
      previous = 0;
      continue;
    }
    switch (GetCharClass(b, korean)) {
      case kClassOrdinary:
      case kClassBlank:
        out->push_back(static_cast<char>(b));
        previous = 0;
        break;
      case kClassHankaku: {
        // A result of 0 means the mark went into `previous`, whose two bytes are already written
        // and are replaced below. For 0xB6 0xDE, カ is written as 0x834A and then overwritten with
        // ガ, 0x834B.
        const std::uint16_t r = ComposeHankakuKana(&previous, b);
        if (r != 0) {
          out->push_back(static_cast<char>(r >> 8));
          if ((r & 0xFF) != 0) out->push_back(static_cast<char>(r & 0xFF));
          previous = r;
        } else if (out->size() >= before + 2) {
          (*out)[out->size() - 2] = static_cast<char>(previous >> 8);
          (*out)[out->size() - 1] = static_cast<char>(previous & 0xFF);
        }
        break;
      }
      case kClassLead: {
        const bool hasNext = i + 1 < length && src[i + 1] != '\0';
        const auto next = hasNext ? static_cast<unsigned char>(src[i + 1]) : 0;
        if (IsKoreanLeadByte(b)) {
          out->push_back(static_cast<char>(b));
          if (hasNext) out->push_back(static_cast<char>(next));
          // Remembering the pair lets a half-width mark fold into a katakana that was full-width
          // in the source too.
          previous = static_cast<std::uint16_t>((b << 8) | next);
          if (hasNext) ++i;
        } else if (hasNext && IsSjisTrailByte(next)) {
          out->push_back(static_cast<char>(b));
          out->push_back(static_cast<char>(next));
          previous = static_cast<std::uint16_t>((b << 8) | next);
          ++i;
        } else {
          previous = 0;
        }
        break;
      }
      default:
        // Dropped bytes, 26 and 27 among them, still part a katakana from a mark that follows.
        previous = 0;
        break;
    }
  }
  return out->size() - before;
}

namespace {

// A syllable of code page 949 outside KS X 1001's 2,350 (똠, 뷁, 쀍 ...): leads 0x81-0xA0 take
// the trails 0x41-0x5A, 0x61-0x7A and 0x81-0xFE, leads 0xA1-0xC6 those up to 0xA0 (0xC6 to
// 0x52).
bool IsUhcExtensionSyllable(unsigned char lead, unsigned char trail) {
  const bool letterTrail = (trail >= 0x41 && trail <= 0x5A) || (trail >= 0x61 && trail <= 0x7A);
  if (lead >= 0x81 && lead <= 0xA0) return letterTrail || (trail >= 0x81 && trail <= 0xFE);
  if (lead >= 0xA1 && lead <= 0xC5) return letterTrail || (trail >= 0x81 && trail <= 0xA0);
  if (lead == 0xC6) return trail >= 0x41 && trail <= 0x52;
  return false;
}

bool IsKsHangulSyllable(unsigned char lead, unsigned char trail) {
  return lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE;
}

// Whether the text reads as Korean in code page 949: every double-byte pair a character of it
// and more of KS X 1001's syllables than of the extension's. Shift_JIS kanji and kana also
// pair up as extension syllables, but a Japanese text rarely holds KS X 1001 syllables too.
bool ReadsAsUhcKorean(const unsigned char* t, std::size_t length) {
  int ks = 0, extension = 0;
  for (std::size_t i = 0; i < length;) {
    const unsigned char b = t[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    // A pair cut off at the end rules out Korean, as does a byte that cannot lead one.
    if (i + 1 >= length || b == 0x80 || b == 0xFF) return false;
    const unsigned char n = t[i + 1];
    if (IsKsHangulSyllable(b, n)) {
      ++ks;
    } else if (IsUhcExtensionSyllable(b, n)) {
      // The remaining pairs with both bytes in 0xA1-0xFE (symbols, hanja) are accepted but count
      // for neither side.
      ++extension;
    } else if (!(b >= 0xA1 && b <= 0xFE && n >= 0xA1 && n <= 0xFE)) {
      return false;
    }
    i += 2;
  }
  // A tie, and so a text without any pairs, does not read as Korean.
  return ks > extension;
}

}  // namespace

// Scans until some pair settles the answer; the counts only matter while none has. Korean needs
// more than five syllables, so 안녕 alone (0xBEC8 0xB3E7) ends as undecided.
int DetectTextLanguage(const char* text, std::size_t length) {
  const auto* t = reinterpret_cast<const unsigned char*>(text);
  bool sawHigh = false;
  int hangul = 0;
  int kana = 0;
  // Code page 949's extension syllables count as Korean in a text that reads as Korean, instead
  // of passing for Shift_JIS lead bytes.
  const bool uhcKorean = ReadsAsUhcKorean(t, length);
  std::size_t i = 0;
  while (i < length) {
    const unsigned char b = t[i];
    const unsigned char n = i + 1 < length ? t[i + 1] : 0;
    if (b >= 0x80) sawHigh = true;
    // Has to precede the Shift_JIS tests: 똠 (0x8C63) would otherwise return Japanese at once.
    if (uhcKorean && IsUhcExtensionSyllable(b, n)) {
      ++hangul;
      i += 2;
      continue;
    }
    if (b >= 0xA1 && b <= 0xDF) {
      if (b >= 0xB0 && b <= 0xC8 && n >= 0xA1 && n <= 0xFC) ++hangul;
      // Leads 0xA4 and 0xA5 are the kana rows of EUC-JP, so a second such pair leaves the text
      // undecided.
      if (b >= 0xA4 && b <= 0xA5 && n >= 0xA1 && n <= 0xF3) ++kana;
      if (kana > 1) return kLangUndecided;
      if (hangul > 5) {
        // Enough Hangul: only Japanese punctuation or an open mark can still say otherwise.
        std::size_t j = i + 2;
        bool open = false;
        std::size_t openAt = 0;
        while (j < length) {
          const unsigned char c = t[j];
          const unsigned char d = j + 1 < length ? t[j + 1] : 0;
          if (c < 0x80) {
            ++j;
            continue;
          }
          if (c == 0xA1 && (d == 0xA2 || d == 0xA3)) return kLangUndecided;
          // 0xA1BC and 0xA1BD are 【 and 】 in KS X 1001, while 0xA1BC is the long vowel mark ー in
          // EUC-JP. Korean therefore requires each opening to be closed within 128 bytes, before
          // another one opens.
          if (c == 0xA1 && d == 0xBC) {
            if (open) return kLangUndecided;
            open = true;
            openAt = j;
          } else if (c == 0xA1 && d == 0xBD && open && j - openAt <= 128) {
            open = false;
          }
          j += 2;
        }
        return open ? kLangUndecided : kLangKorean;
      }
      i += 2;
      continue;
    }
    if (b == 0x8E || b == 0x8F || (b >= 0xE0 && b <= 0xEF)) {
      // These trails lie below the 0xA1-0xFE range of KS X 1001 and EUC-JP, so one pair is enough
      // for Japanese. 0xFD and 0xFE are no Shift_JIS trails, and the values between prove nothing.
      if ((n >= 0x40 && n <= 0x7E) || (n >= 0x80 && n <= 0xA0)) return kLangJapanese;
      if (n == 0xFD || n == 0xFE) return kLangUndecided;
      if (n >= 0xA1 && n <= 0xFC) {
        i += 3;
        continue;
      }
      ++i;
      continue;
    }
    if (b >= 0x81 && b <= 0x9F) {
      if ((n >= 0x40 && n <= 0x7E) || (n >= 0x80 && n <= 0xFC)) return kLangJapanese;
      ++i;
      continue;
    }
    if (b >= 0xF0) {
      if (n > 0xA0 && n != 0xFF) return kLangUndecided;
    }
    ++i;
  }
  // No pair was decisive: a single byte from 0x80 up makes the text undecided, and an empty text
  // counts as ASCII.
  return sawHigh ? kLangUndecided : kLangAsciiOnly;
}

}  // namespace tav::doc
