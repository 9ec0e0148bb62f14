// Number recognition and number records.
#include "engines/j2k/analysis/number_record.h"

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
    std::size_t end = p;
    if (KanjiNumeralAt(text, p, false) >= 0) {
      end += 2;
      if (TenAt(text, end)) {
        end += 2;
        if (KanjiNumeralAt(text, end, false) >= 0) end += 2;
      }
    } else if (TenAt(text, p)) {
      end += 2;
      if (KanjiNumeralAt(text, end, false) >= 0) end += 2;
    } else {
      return {};
    }
    return {end - p, kNumberKanji};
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
  std::string digits;
  std::size_t at = 0;
  const int first = KanjiNumeralAt(text, 0, false);
  if (first >= 0) {
    digits += static_cast<char>('0' + first);
    at = 2;
    if (!TenAt(text, at)) return digits;
    at += 2;
  } else if (TenAt(text, 0)) {
    digits += '1';
    at = 2;
  } else {
    return std::string(text);
  }
  const int units = KanjiNumeralAt(text, at, false);
  digits += static_cast<char>('0' + (units >= 0 ? units : 0));
  return digits;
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
