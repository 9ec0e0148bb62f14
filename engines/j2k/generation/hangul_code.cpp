// Hangul code conversion of the Korean generation: KS X 1001 and Johab.
#include "engines/j2k/generation/hangul_code.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engines/j2k/generation/hangul_code_tables.h"
#include "platform/codepage.h"

namespace j2k {
namespace {

// Trail bytes 0xA1-0xFE make 94 codes a row, and the 25 syllable rows 0xB0-0xC8 make 2,350.
constexpr int kRow = 94;
constexpr int kSyllables = 2350;

bool IsKsTrail(unsigned c) { return c >= 0xA1 && c <= 0xFE; }

// Checks nothing: the caller must have b in 0xB0-0xC8 and c in 0xA1-0xFE, or the index leaves the
// table. 0xB0A1 is entry 0, 0xB0FE entry 93 and 0xB1A1 entry 94.
std::uint16_t SyllableToJohab(unsigned b, unsigned c) {
  return kKsSyllableJohab[(b - 0xB0) * kRow + (c - 0xA1)];
}

// The KS X 1001 bytes of a Johab syllable code, 0 when it is none of the 2,350.
std::uint16_t JohabSyllableToKs(std::uint16_t code) {
  const auto* end = std::end(kKsSyllableJohab);
  // The binary search relies on the Johab codes ascending in KS order, which lets one table serve
  // both directions.
  const auto* it = std::lower_bound(std::begin(kKsSyllableJohab), end, code);
  if (it == end || *it != code) return 0;
  const int i = static_cast<int>(it - std::begin(kKsSyllableJohab));
  // The position gives the code back: entry 94 is row 1, column 0, hence 0xB1A1.
  return static_cast<std::uint16_t>((0xB0 + i / kRow) << 8 | (0xA1 + i % kRow));
}

std::uint16_t KsToJohab(std::uint16_t code) {
  const unsigned b = code >> 8, c = code & 0xFF;
  if (!IsKsTrail(c)) return 0;
  if (b >= 0xB0 && b <= 0xC8) return SyllableToJohab(b, c);
  auto pack = [](unsigned hi, unsigned lo) { return static_cast<std::uint16_t>(hi << 8 | lo); };
  // The first KS row of a pair goes to two separate runs of low bytes: 0xA1-0xEE become 0x31-0x7E,
  // and 0xEF-0xFE become 0x91-0xA0.
  auto oddLow = [](unsigned t) { return t - 0x70 <= 0x7E ? t - 0x70 : t - 0x5E; };
  // Two KS rows share one Johab lead byte, and the second keeps its trail byte: 0xA1A1 becomes
  // 0xD931 and 0xA2A1 becomes 0xD9A1. The jamo row 0xA4 also passes here, giving 0xDA codes and
  // not combination codes.
  if (b >= 0xA1 && b <= 0xAC) return pack((b - 0xA1) / 2 + 0xD9, (b & 1) ? oddLow(c) : c);
  // Rows 0xAD and 0xAE share lead byte 0xD4: the first fills 0x80-0xDD, and the second, up to
  // trail byte 0xC1, fills 0xDE-0xFE.
  if (b == 0xAD) return pack(0xD4, c - 0x21);
  if (b == 0xAE) return c <= 0xC1 ? pack(0xD4, c + 0x3D) : 0;
  // The hanja rows start on an even lead byte, so the parity test is the reverse of the symbol
  // rows': 0xCAA1 becomes 0xE031 and 0xCBA1 becomes 0xE0A1.
  if (b >= 0xCA && b <= 0xFD) return pack((b - 0xCA) / 2 + 0xE0, (b & 1) ? c : oddLow(c));
  return 0;
}

std::uint16_t JohabToKs(std::uint16_t code) {
  const unsigned b = code >> 8, c = code & 0xFF;
  if (b >= 0x84 && b <= 0xD3) {
    if (const std::uint16_t ks = JohabSyllableToKs(code)) return ks;
    return plat::JohabToKs(code);  // a single jamo: row 0xA4
  }
  auto pack = [](unsigned hi, unsigned lo) { return static_cast<std::uint16_t>(hi << 8 | lo); };
  // A Johab row holds two KS rows: the first takes the low bytes 0x31-0x7E and 0x91-0xA0
  // (its trail bytes written 0x70 or 0x5E lower), the second keeps 0xA1-0xFE.
  auto split = [&](unsigned row0) -> std::uint16_t {
    if (c < 0x31) return 0;
    const unsigned row = c >= 0xA1 ? row0 + 1 : row0;
    if (c >= 0xA1) return pack(row, c);
    if (c <= 0x7E) return pack(row, c + 0x70);
    if (c >= 0x91) return pack(row, c + 0x5E);
    return 0;
  };
  if (b >= 0xD9 && b <= 0xDE) return split(0xA1 + (b - 0xD9) * 2);
  // Undoes the shared 0xD4 row: 0xD4DD is the last code of row 0xAD (0xADFE), and 0xD4DE the first
  // of row 0xAE (0xAEA1).
  if (b == 0xD4) {
    if (c < 0x80) return 0;
    return c > 0xDD ? pack(0xAE, c - 0x3D) : pack(0xAD, c + 0x21);
  }
  if (b >= 0xE0 && b <= 0xF9) return split(0xCA + (b - 0xE0) * 2);
  return 0;
}

}  // namespace

// Equal types return the code unchecked, whatever the type; a pair other than KS and Johab gives
// 0.
std::uint16_t ConvertHangulCode(int from, int to, std::uint16_t code) {
  if (from == kCodeKs && to == kCodeJohab) return KsToJohab(code);
  if (from == kCodeJohab && to == kCodeKs) return JohabToKs(code);
  return from == to ? code : 0;
}

std::string CJohabConverter::ToJohab(std::string_view ks) const {
  std::string out;
  out.reserve(ks.size());
  for (std::size_t i = 0; i < ks.size(); ++i) {
    const auto b = static_cast<unsigned char>(ks[i]);
    if (b >= 0xB0 && b <= 0xC8) {
      // A lead byte that ends the text gets 0 as its trail byte, which fails the test below, so it
      // is dropped.
      const unsigned c = i + 1 < ks.size() ? static_cast<unsigned char>(ks[i + 1]) : 0;
      ++i;
      if (!IsKsTrail(c)) continue;
      const std::uint16_t j = SyllableToJohab(b, c);
      out += static_cast<char>(j >> 8);
      out += static_cast<char>(j & 0xFF);
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

std::string CJohabConverter::FromJohab(std::string_view johab) const {
  std::string out;
  out.reserve(johab.size());
  for (std::size_t i = 0; i < johab.size(); ++i) {
    const auto b = static_cast<unsigned char>(johab[i]);
    // Johab trail bytes can lie in the ASCII range, so a high byte has to take the next one with
    // it, or that byte would be read as a character. A lone high byte at the end is copied.
    if (b < 0x80 || i + 1 >= johab.size()) {
      out += static_cast<char>(b);
      continue;
    }
    const auto c = static_cast<unsigned char>(johab[i + 1]);
    const std::uint16_t ks = JohabSyllableToKs(static_cast<std::uint16_t>(b << 8 | c));
    out += static_cast<char>(ks ? ks >> 8 : b);
    out += static_cast<char>(ks ? ks & 0xFF : c);
    ++i;
  }
  return out;
}

FinalConsonantClass GetFinalConsonantClass(std::uint16_t ksCode) {
  // The low five bits of a Johab syllable are its final consonant: 가 (0x8861) gives 1, no final,
  // and 갈 (0x8869) gives 9, ㄹ. The field has this meaning for syllables only.
  const int final = ConvertHangulCode(kCodeKs, kCodeJohab, ksCode) & 0x1F;
  return final == kJohabNoFinal ? kNoFinalConsonant : final == kJohabFinalL ? kFinalRieul : kOtherFinalConsonant;
}

namespace {

// Start of the last character of a KS X 1001 text (double-byte characters as pairs).
std::size_t LastCharStart(std::string_view ks, bool& doubleByte) {
  // Lead and trail bytes share one range, so the last character cannot be told from the end; the
  // walk starts at the front. Empty text gives 0 with doubleByte false.
  std::size_t last = 0;
  doubleByte = false;
  for (std::size_t i = 0; i < ks.size();) {
    last = i;
    doubleByte = static_cast<unsigned char>(ks[i]) >= 0x80 && i + 1 < ks.size();
    i += doubleByte ? 2 : 1;
  }
  return last;
}

}  // namespace

bool ContainsKsText(std::string_view ks, std::string_view part) {
  if (part.empty()) return true;
  if (ks.find(part) == std::string_view::npos) return false;  // no bytes match, whole characters or not
  for (std::size_t at = 0; at + part.size() <= ks.size();) {
    if (ks.compare(at, part.size(), part) == 0) return true;
    // Moves by whole characters, so a match can begin only on a character; a high byte with
    // nothing after it counts as one.
    at += static_cast<unsigned char>(ks[at]) >= 0x80 && at + 1 < ks.size() ? 2 : 1;
  }
  return false;
}

int LastFinal(std::string_view ks) {
  bool db = false;
  const std::size_t at = LastCharStart(ks, db);
  if (!db) return -1;
  const auto b = static_cast<unsigned char>(ks[at]), c = static_cast<unsigned char>(ks[at + 1]);
  if (b < 0xB0 || b > 0xC8 || !IsKsTrail(c)) return -1;
  return SyllableToJohab(b, c) & 0x1F;
}

std::string WithLastFinal(std::string_view ks, int final) {
  std::string out(ks);
  // A result of 0 or more proves that the last character is a syllable, which SyllableToJohab
  // needs for its index below.
  if (LastFinal(ks) < 0) return out;
  bool db = false;
  const std::size_t at = LastCharStart(ks, db);
  const auto b = static_cast<unsigned char>(ks[at]), c = static_cast<unsigned char>(ks[at + 1]);
  // Replaces only the five final bits, keeping initial and vowel: 가 (0x8861) with final 5 becomes
  // 0x8865, 간, stored as 0xB0A3.
  const auto changed = static_cast<std::uint16_t>((SyllableToJohab(b, c) & ~0x1Fu) | (static_cast<unsigned>(final) & 0x1Fu));
  if (const std::uint16_t k = JohabSyllableToKs(changed)) {
    out[at] = static_cast<char>(k >> 8);
    out[at + 1] = static_cast<char>(k & 0xFF);
  }
  return out;
}

void HanjaToHangulReading(unsigned char high, unsigned char low, unsigned char& outHigh,
                          unsigned char& outLow) {
  outHigh = high;
  outLow = low;
  const bool lowOk = (low >= 0x31 && low <= 0x7E) || (low >= 0x91 && low <= 0xFE);
  if (high < 0xE0 || high > 0xFA || !lowOk) return;
  // Numbers the hanja codes without gaps: a lead byte has 78 low bytes in 0x31-0x7E and 110 in
  // 0x91-0xFE, 188 in all. The 0x12 closes the hole between them, so 0xE07E is 77 and 0xE091 is
  // 78.
  int ordinal = (high - 0xE0) * 188 + (low - 0x31);
  if (low > 0x90) ordinal -= 0x12;
  const HanjaReadingRecord* found = nullptr;
  // A record covers the ordinals from its first up to the next record's, so the last one not above
  // the ordinal holds the reading. The early break needs the table in ascending order.
  for (const HanjaReadingRecord& r : kHanjaReadings) {
    if (r.first > ordinal) break;
    found = &r;
  }
  if (!found) return;
  outHigh = static_cast<unsigned char>(found->johab >> 8);
  outLow = static_cast<unsigned char>(found->johab & 0xFF);
}

std::string HanjaReadingKs(std::string_view hanja) {
  if (hanja.size() < 2) return {};
  const auto b = static_cast<unsigned char>(hanja[0]), c = static_cast<unsigned char>(hanja[1]);
  if (b < 0xCA || b > 0xFD || !IsKsTrail(c)) return {};
  // The reading table is numbered by Johab codes, so the hanja goes to Johab and its reading comes
  // back to KS.
  const std::uint16_t j = ConvertHangulCode(kCodeKs, kCodeJohab, static_cast<std::uint16_t>(b << 8 | c));
  unsigned char hi = 0, lo = 0;
  HanjaToHangulReading(static_cast<unsigned char>(j >> 8), static_cast<unsigned char>(j & 0xFF), hi, lo);
  const std::uint16_t ks = ConvertHangulCode(kCodeJohab, kCodeKs, static_cast<std::uint16_t>(hi << 8 | lo));
  // A hanja without a reading comes back as itself, with a lead byte above 0xC8, and is turned
  // into the empty text here.
  if (ks >> 8 < 0xB0 || ks >> 8 > 0xC8) return {};
  return std::string{static_cast<char>(ks >> 8), static_cast<char>(ks & 0xFF)};
}

}  // namespace j2k
