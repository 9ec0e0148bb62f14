// Number recognition and number records.
#include "engines/j2k/analysis/number_record.h"

#include <bitset>
#include <cctype>
#include <cstring>

#include "engines/j2k/analysis/japanese_chars.h"
#include "engines/j2k/analysis/number_texts.h"

namespace {

constexpr int kNumeralCount = sizeof(KanjiNumerals[0]) / sizeof(KanjiNumerals[0][0]);

bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

bool SameChar(std::string_view text, std::size_t at, const char* sjis) {
  return at + 1 < text.size() && text[at] == sjis[0] && text[at + 1] == sjis[1];
}

bool TenAt(std::string_view text, std::size_t at) { return SameChar(text, at, KanjiTen); }

// The multiplier at `at`: 1000 for 千, 100 for 百, 10 for 十, else 0.
int MultiplierAt(std::string_view text, std::size_t at) {
  if (SameChar(text, at, KanjiThousand)) return 1000;
  if (SameChar(text, at, KanjiHundred)) return 100;
  return TenAt(text, at) ? 10 : 0;
}

struct KanjiNumber {
  std::size_t end = 0;  // where the number ends; the start when there is none
  int value = 0;
};

// A kanji number from `p`: thousands, hundreds, tens (each with its numeral or without, 十 for
// ten) and units, in falling order (三千五百 3500, 二十四 24, 十 10). It begins with a numeral or
// 十; 万 and 億 are counters after it, and a run of numerals (一二) is no number beyond its first.
KanjiNumber ReadKanjiNumber(std::string_view text, std::size_t p) {
  KanjiNumber n;
  n.end = p;
  // Most kanji begin no number: those whose lead byte no numeral and not 十 has are told by
  // that byte alone, without comparing each numeral.
  static const std::bitset<256> kNumeralLeads = [] {
    std::bitset<256> leads;
    for (int i = 1; i < kNumeralCount; ++i) leads.set(static_cast<unsigned char>(KanjiNumerals[0][i][0]));
    leads.set(static_cast<unsigned char>(KanjiTen[0]));
    return leads;
  }();
  if (p >= text.size() || !kNumeralLeads[static_cast<unsigned char>(text[p])]) return n;
  if (KanjiNumeralAt(text, p, false) < 0 && !TenAt(text, p)) return n;
  std::size_t at = p;
  int below = 10000;  // each multiplier is smaller than the one before it
  while (at < text.size()) {
    const int digit = KanjiNumeralAt(text, at, false);
    const std::size_t after = digit >= 0 ? at + 2 : at;
    const int multiplier = MultiplierAt(text, after);
    if (multiplier > 0 && multiplier < below && digit != 0) {
      n.value += (digit > 0 ? digit : 1) * multiplier;
      below = multiplier;
      at = after + 2;
      n.end = at;
      continue;
    }
    if (digit >= 0) {
      n.value += digit;
      n.end = after;
    }
    break;
  }
  return n;
}

}  // namespace

int KanjiNumeralAt(std::string_view text, std::size_t at, bool withCircle) {
  for (int i = withCircle ? 0 : 1; i < kNumeralCount; ++i) {
    if (SameChar(text, at, KanjiNumerals[0][i])) return i % 10;
  }
  return -1;
}

NumberMatch RecognizeNumber(std::string_view text, std::size_t p) {
  if (p >= text.size()) return {};
  const auto b = static_cast<unsigned char>(text[p]);
  if (b >= 0x80) {
    if (p + 1 >= text.size() || JapaneseCharKind(text.data() + p, kKindAll) != kCharKanji)
      return {};
    const KanjiNumber n = ReadKanjiNumber(text, p);
    if (n.end == p) return {};
    return {n.end - p, kNumberKanji};
  }
  if (IsDigit(b)) {
    std::size_t end = p + 1;
    while (end < text.size() && (IsDigit(text[end]) || text[end] == ',' || text[end] == '.'))
      ++end;
    return {end - p, kNumberDigits};
  }
  if (b > ' ' && b < 0x7F && !std::isalnum(b)) return {1, kNumberPunctuation};
  return {};
}

std::string KanjiNumberToDigits(std::string_view text) {
  if (text.empty() || static_cast<unsigned char>(text[0]) < 0x80) return std::string(text);
  const KanjiNumber n = ReadKanjiNumber(text, 0);
  if (n.end == 0) return std::string(text);
  return std::to_string(n.value);
}

j2k::CRecList MakeNumberRecord(const RecordLookup& lookup, std::string_view text,
                               NumberKind kind) {
  j2k::CRecList hits = lookup ? lookup(text) : nullptr;
  // Drop the hits before the first exact one.
  while (hits && hits->surface != text) hits = std::move(hits->next);
  if (hits) return hits;

  auto record = std::make_unique<j2k::CRecData>();
  record->surface = std::string(text);
  record->korean = kind == kNumberKanji ? KanjiNumberToDigits(text) : std::string(text);
  record->class_code = kind == kNumberPunctuation || text == "'" ? "N600" : "N110";
  record->features = kind == kNumberKanji    ? "Nj"
                     : kind == kNumberDigits ? "Nd"
                                             : "Np";
  return record;
}
