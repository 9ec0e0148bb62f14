// Hangul codes and jamo operations on KS X 1001 text.
#include "engines/k2j/hangul/hangul.h"

#include <algorithm>
#include <array>
#include <vector>

namespace k2j {
namespace {

// Twenty-five rows of 94, lead bytes 0xB0 to 0xC8. KsToJohab and JohabToKs both number a syllable
// as row * 94 + column, so the count and HangulJohabTable must stay in step.
constexpr int kSyllableCount = 2350;

// Compatibility jamo of KS X 1001 row 4 (0xA4A1 ㄱ .. 0xA4D3 ㅣ): a consonant that can
// begin a syllable is that initial with fill medial and final; a cluster found only as a
// final is fill, fill and that final; a vowel is fill, that medial, fill.
struct JamoSpec {
  // Five-bit Johab codes. Fill is 1 for an initial, 2 for a medial and 1 for a final.
  int initial, medial, final;
};
constexpr JamoSpec kJamo[51] = {
    {2, 2, 1},  {3, 2, 1},  {1, 2, 4},  {4, 2, 1},  {1, 2, 6},  {1, 2, 7},  {5, 2, 1},  // ㄱㄲㄳㄴㄵㄶㄷ
    {6, 2, 1},  {7, 2, 1},  {1, 2, 10}, {1, 2, 11}, {1, 2, 12}, {1, 2, 13}, {1, 2, 14}, // ㄸㄹㄺㄻㄼㄽㄾ
    {1, 2, 15}, {1, 2, 16}, {8, 2, 1},  {9, 2, 1},  {10, 2, 1}, {1, 2, 20}, {11, 2, 1}, // ㄿㅀㅁㅂㅃㅄㅅ
    {12, 2, 1}, {13, 2, 1}, {14, 2, 1}, {15, 2, 1}, {16, 2, 1}, {17, 2, 1}, {18, 2, 1}, // ㅆㅇㅈㅉㅊㅋㅌ
    {19, 2, 1}, {20, 2, 1},                                                             // ㅍㅎ
    {1, 3, 1},  {1, 4, 1},  {1, 5, 1},  {1, 6, 1},  {1, 7, 1},  {1, 10, 1}, {1, 11, 1}, // ㅏㅐㅑㅒㅓㅔㅕ
    {1, 12, 1}, {1, 13, 1}, {1, 14, 1}, {1, 15, 1}, {1, 18, 1}, {1, 19, 1}, {1, 20, 1}, // ㅖㅗㅘㅙㅚㅛㅜ
    {1, 21, 1}, {1, 22, 1}, {1, 23, 1}, {1, 26, 1}, {1, 27, 1}, {1, 28, 1}, {1, 29, 1}, // ㅝㅞㅟㅠㅡㅢㅣ
};

constexpr std::array<std::uint16_t, 51> MakeJamoTable() {
  std::array<std::uint16_t, 51> t{};
  for (int i = 0; i < 51; ++i) {
    // The top bit marks a two-byte code, then come three fields of five bits: ㄱ {2, 2, 1} gives
    // 0x8000 | 0x800 | 0x40 | 1 = 0x8841.
    t[i] = static_cast<std::uint16_t>(0x8000 | kJamo[i].initial << 10 | kJamo[i].medial << 5 |
                                      kJamo[i].final);
  }
  return t;
}
constexpr std::array<std::uint16_t, 51> JamoJohabTable = MakeJamoTable();

// Initial value (1-20) to the final value of the same letter; 0 for ㄸ, ㅃ, ㅉ.
constexpr std::uint8_t FinalOfInitial[21] = {0,  1,  2,  3,  5,  8,  0,  9,  17, 19, 0,
                                             21, 22, 23, 24, 0,  25, 26, 27, 28, 29};

// Johab packs two KS rows under one lead byte. The second row keeps its trail; the first moves
// below 0xA1 and skips 0x7F to 0x90, so 0xEE becomes 0x7E and 0xEF becomes 0x91.
std::uint16_t TrailOfSymbol(int lead, int trail, bool even) {
  if (!even) return static_cast<std::uint16_t>(trail);
  return static_cast<std::uint16_t>(trail - 0x70 <= 0x7E ? trail - 0x70 : trail - 0x5E);
}

// KS trail of a Johab symbol or Hanja trail; 0 when the trail is outside the used ranges.
bool KsTrailOfJohab(int trail, int* ksTrail, bool* upper) {
  if (!((trail >= 0x30 && trail <= 0x7E) || (trail >= 0x91 && trail <= 0xFF))) return false;
  // Trails from 0xA1 belong to the second KS row of the pair, lower ones to the first; `upper`
  // tells the caller which lead byte to build.
  if (trail >= 0xA1) {
    *ksTrail = trail;
    *upper = true;
  } else {
    *ksTrail = trail <= 0x7E ? trail + 0x70 : trail + 0x5E;
    *upper = false;
  }
  return true;
}

}  // namespace

std::uint16_t KsToJohab(std::uint16_t ks) {
  const int lead = ks >> 8;
  const int trail = ks & 0xFF;
  const bool trailOk = trail >= 0xA1 && trail <= 0xFE;
  // Syllables first: nearly every call asks for one.
  if (lead >= 0xB0 && lead <= 0xC8 && trailOk)
    return HangulJohabTable[(lead - 0xB0) * 94 + trail - 0xA1];
  // Must come before the symbol rows: 0xA4 lies among them too, and 0xA4A1 would otherwise become
  // the symbol code 0xDAA1 instead of the jamo 0x8841.
  if (ks >= 0xA4A1 && ks <= 0xA4D3) return JamoJohabTable[ks - 0xA4A1];
  if (lead >= 0xA1 && lead <= 0xAC) {
    if (!trailOk) return 0;
    const int diff = lead - 0xA1;
    // Two rows to a lead byte: 0xA1A1 becomes 0xD931 and 0xA2A1 becomes 0xD9A1.
    return static_cast<std::uint16_t>((diff / 2 + 0xD9) << 8 |
                                      TrailOfSymbol(lead, trail, diff % 2 == 0));
  }
  // Rows 0xAD and 0xAE share lead 0xD4 without a gap: 0xADA1 to 0xADFE take trails 0x80 to 0xDD,
  // and 0xAEA1 goes on at 0xDE.
  if (lead == 0xAD && trailOk) return static_cast<std::uint16_t>(0xD400 + (trail - 0x21));
  if (lead == 0xAE && trail >= 0xA1 && trail <= 0xC1)
    return static_cast<std::uint16_t>(0xD400 + (trail + 0x3D));
  if (lead >= 0xCA && lead <= 0xFD && trailOk) {
    const int diff = lead - 0xCA;
    return static_cast<std::uint16_t>((diff / 2 + 0xE0) << 8 |
                                      TrailOfSymbol(lead, trail, diff % 2 == 0));
  }
  return 0;
}

// The inverse of KsToJohab; 0 means that the code has no KS counterpart, as with a well-formed
// syllable outside the 2350.
std::uint16_t JohabToKs(std::uint16_t johab) {
  // The KS X 1001 syllables by Johab code (the table is in code order), made once.
  static const auto syllableOf = [] {
    // One entry for each 16-bit value, so any argument is a valid index; 0 marks a code that is no
    // KS syllable.
    std::vector<std::uint16_t> byJohab(0x10000, 0);
    for (int i = 0; i < kSyllableCount; ++i) {
      byJohab[HangulJohabTable[i]] =
          static_cast<std::uint16_t>((0xB0 + i / 94) << 8 | (0xA1 + i % 94));
    }
    return byJohab;
  }();
  if (const std::uint16_t ks = syllableOf[johab]; ks != 0) return ks;
  const int lead = johab >> 8;
  const int trail = johab & 0xFF;
  int ksTrail = 0;
  bool upper = false;
  if (lead >= 0xD9 && lead <= 0xDE) {
    if (!KsTrailOfJohab(trail, &ksTrail, &upper)) return 0;
    // Undoes the pairing of rows: 0xD931 gives 0xA1A1, and 0xDEA1 gives 2 * 5 + 0xA2 = 0xAC, so
    // 0xACA1.
    return static_cast<std::uint16_t>((2 * (lead - 0xD9) + (upper ? 0xA2 : 0xA1)) << 8 | ksTrail);
  }
  if (lead == 0xD4) {
    if (trail < 0x80) return 0;
    if (trail <= 0xDD) return static_cast<std::uint16_t>(0xAD00 | (trail + 0x21));
    return static_cast<std::uint16_t>(0xAE00 | (trail - 0x3D));
  }
  if (lead >= 0xE0 && lead <= 0xF9) {
    if (!KsTrailOfJohab(trail, &ksTrail, &upper)) return 0;
    return static_cast<std::uint16_t>((2 * (lead - 0xE0) + (upper ? 0xCB : 0xCA)) << 8 | ksTrail);
  }
  // Jamo codes have lead bytes 0x84 to 0xD0, so none was caught by the symbol and Hanja ranges
  // above.
  for (int i = 0; i < 51; ++i) {
    if (JamoJohabTable[i] == johab) return static_cast<std::uint16_t>(0xA4A1 + i);
  }
  return 0;
}

// Looks at the first two bytes alone, so the text must begin on a character boundary.
int IsHangulSyllable(std::string_view text) {
  if (text.size() < 2) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  const auto trail = static_cast<unsigned char>(text[1]);
  return lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE ? 1 : 0;
}

// Steps two bytes at a time, so the text must consist of two-byte characters; a single-byte one
// would shift the pairing. Empty text gives 1, and an odd last byte is ignored.
int HasNoHangulSyllable(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    if (IsHangulSyllable(text.substr(i, 2))) return 0;
  }
  return 1;
}

// Replaces one part (1 initial, 2 medial, 3 final) of the character at byte `pos` with that of
// `source`, by way of its Johab code. Returns 1 when done; every 0 leaves the text untouched,
// since the bytes are written last.
int SetJamo(std::string& text, int pos, std::string_view source, int part, int sourcePos) {
  if (pos < 0 || static_cast<std::size_t>(pos) + 2 > text.size() || sourcePos < 0) return 0;
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0xA1) return 0;
  const auto trail = static_cast<unsigned char>(text[pos + 1]);
  std::uint16_t j = lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE
                        ? HangulJohabTable[(lead - 0xB0) * 94 + trail - 0xA1]
                        : KsToJohab(static_cast<std::uint16_t>(lead << 8 | trail));
  // KsToJohab gives 0 for a character without a Johab code, which ends here.
  if (!(j & 0x8000)) return 0;
  // A source beginning with a blank empties the part: its fill code is put in.
  const bool blank = !source.empty() && source[0] == ' ';
  int v = 0;
  int shift = 0;
  switch (part) {
    case 1:
      v = blank ? kInitialFill : GetJamoCode(source, sourcePos, 1);
      shift = 10;
      break;
    case 2:
      v = blank ? kMedialFill : GetJamoCode(source, sourcePos, 2);
      shift = 5;
      break;
    case 3: {
      if (blank) {
        v = kFinalFill;
      } else {
        // A final is named by the same letter as an initial, and the two are numbered differently:
        // ㄴ is 4 as an initial and 5 as a final. ㄸ, ㅃ and ㅉ cannot be finals and give 0, which is
        // refused below.
        const int initial = GetJamoCode(source, sourcePos, 1);
        v = initial >= 1 && initial <= 20 ? FinalOfInitial[initial] : 0;
      }
      shift = 0;
      break;
    }
    default:
      return 0;
  }
  if (v == 0) return 0;
  // Clears the five bits of the part and puts in the new code: 가 0x8861 with final 5 becomes
  // 0x8865, 간.
  j = static_cast<std::uint16_t>((j & ~(0x1F << shift)) | (v & 0x1F) << shift);
  // The new combination may not be among the KS syllables, so it is converted before the text is
  // changed.
  const std::uint16_t k = JohabToKs(j);
  if (k == 0) return 0;
  text[pos] = static_cast<char>(k >> 8);
  text[pos + 1] = static_cast<char>(k & 0xFF);
  return 1;
}

// Compares one part of the character at `posA` with `b`. With `posB` 0 and more than one character
// in `b`, `b` is a list to search; otherwise the answer is 1 or 0.
int MatchJamo(std::string_view a, std::string_view b, int part, int posA, int posB) {
  if (posA < 0 || posB < 0 || static_cast<std::size_t>(posA) >= a.size() ||
      static_cast<std::size_t>(posB) >= b.size()) {
    return 0;
  }
  const int x = GetJamoCode(a, posA, part);
  if (posB == 0 && b.size() > 2) {
    for (std::size_t i = 0; i < b.size(); i += 2) {
      // The byte offset plus one, so that a match on the first character differs from no match;
      // the third character gives 5.
      if (GetJamoCode(b, static_cast<int>(i), part) == x) return static_cast<int>(i) + 1;
    }
    return 0;
  }
  return GetJamoCode(b, posB, part) == x ? 1 : 0;
}

}  // namespace k2j
