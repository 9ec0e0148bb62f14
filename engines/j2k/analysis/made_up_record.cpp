// Made-up records: class field, features and the Korean text of a word without entry.
#include "engines/j2k/analysis/made_up_record.h"

#include <strings.h>

#include <algorithm>
#include <vector>

#include "engines/j2k/analysis/japanese_chars.h"
#include "engines/j2k/analysis/number_record.h"
#include "engines/j2k/analysis/symbol_conversion.h"
#include "platform/codepage.h"

namespace {

bool StartsWithNoCase(std::string_view text, const char* prefix) {
  const std::size_t n = std::char_traits<char>::length(prefix);
  return text.size() >= n && strncasecmp(text.data(), prefix, n) == 0;
}

// Kind of the first character: the Japanese kinds, 1 for an ASCII digit, 2 for a letter.
int FirstKind(std::string_view text) {
  if (text.empty()) return 0;
  const auto b = static_cast<unsigned char>(text[0]);
  if (b >= '0' && b <= '9') return 1;
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return 2;
  if (b < 0x80 || text.size() < 2) return 0;
  return JapaneseCharKind(text.data(), kKindAll);
}

std::string SjisChar(unsigned code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// The Korean text of a whole token or word that does not begin with Japanese.
std::string OtherKorean(std::string_view text) {
  const std::string first = std::string(text.substr(0, 2));
  if (first == SjisChar(0x8141)) return ",";
  if (first == SjisChar(0x8169)) return "(";
  if (first == SjisChar(0x816A)) return ")";
  if (first == SjisChar(0x8175) || first == SjisChar(0x8177)) return "\xA1\xB8";
  if (first == SjisChar(0x8176) || first == SjisChar(0x8178)) return "\xA1\xB9";
  return JapaneseToKsText(text);
}

// The katakana of a hiragana text (other characters stay as they are).
std::string HiraganaToKatakana(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i + 1 < out.size();) {
    const auto lead = static_cast<unsigned char>(out[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const unsigned code = lead << 8 | static_cast<unsigned char>(out[i + 1]);
    if (code >= 0x829F && code <= 0x82F1) {
      unsigned katakana = 0x8340 + (code - 0x829F);
      if (katakana >= 0x837F) ++katakana;  // the katakana row skips 0x7F
      out[i] = static_cast<char>(katakana >> 8);
      out[i + 1] = static_cast<char>(katakana & 0xFF);
    }
    i += 2;
  }
  return out;
}

bool IsSjisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsSjisTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The iteration mark 々.
constexpr unsigned kIterationMark = 0x8158;

// The initial sound rule on the reading (KS X 1001) of a word's first character: a first ㄹ
// before ㅑ ㅕ ㅖ ㅛ ㅠ ㅣ falls silent and before other vowels becomes ㄴ, a first ㄴ before
// those vowels falls silent (連邦 연방, 両親 양친, 老人 노인, 女子 여자).
std::string WithInitialSoundRule(const std::string& syllable) {
  const std::string utf8 = plat::Convert(syllable, plat::kCpKorean, plat::kCpUtf8);
  if (utf8.size() != 3) return syllable;
  char32_t c = (static_cast<unsigned char>(utf8[0]) & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[1]) & 0x3Fu) << 6 |
               (static_cast<unsigned char>(utf8[2]) & 0x3Fu);
  constexpr char32_t kFirst = 0xAC00, kLast = 0xD7A3;
  constexpr int kN = 2, kR = 5, kSilent = 11;
  if (c < kFirst || c > kLast) return syllable;
  const int initial = static_cast<int>(c - kFirst) / 588, vowel = static_cast<int>(c - kFirst) % 588 / 28;
  const bool iVowel = vowel == 2 || vowel == 6 || vowel == 7 || vowel == 12 || vowel == 17 || vowel == 20;
  int spelt = initial;
  if (initial == kR) spelt = iVowel ? kSilent : kN;
  else if (initial == kN && iVowel) spelt = kSilent;
  if (spelt == initial) return syllable;
  c = kFirst + static_cast<char32_t>(spelt * 588) + (c - kFirst) % 588;
  const char bytes[] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                        static_cast<char>(0x80 | (c & 0x3F))};
  const std::string ks = plat::Convert(std::string_view(bytes, 3), plat::kCpUtf8, plat::kCpKorean);
  return ks.size() == 2 ? ks : syllable;
}

}  // namespace

void ToKoreanScript(std::string& text, const KoreanScriptOptions& options,
                    KoreanScriptSource& source) {
  std::string out;
  out.reserve(text.size());
  char ks[5];
  // What the last kanji became, for an iteration mark after it.
  std::string lastKanji;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += text[i++];
      lastKanji.clear();
      continue;
    }
    const bool wide = IsSjisLead(b) && i + 1 < text.size() &&
                      IsSjisTrail(static_cast<unsigned char>(text[i + 1]));
    if (!wide) {
      // A half-width character, or a byte that begins none: never copied as it is.
      out += JapaneseToKsText(text.substr(i, 1));
      ++i;
      lastKanji.clear();
      continue;
    }
    const std::string_view ch(text.data() + i, 2);
    const int kind = JapaneseCharKind(ch.data(), kKindAll);
    const bool comma = ch == SjisChar(0x8141);
    const std::size_t n = JapaneseToKsText(ch.data(), 2, ks);
    // A kanji of the extensions is one to KS X 1001 too.
    const bool hanja = kind == kCharKanji ||
                       (n == 2 && static_cast<unsigned char>(ks[0]) >= 0xCA &&
                        static_cast<unsigned char>(ks[0]) <= 0xFD);
    if (ch == SjisChar(kIterationMark)) {
      out += lastKanji.empty() ? std::string(ks, n) : lastKanji;
    } else if (hanja) {
      // Its Korean reading when asked for and known, else the hanja as KS X 1001 writes it
      // (or its reading where KS X 1001 lacks it).
      std::string reading;
      if (options.hanjaToHangul) reading = source.HanjaReading(std::string_view(ks, n));
      if (reading.size() == 2 && out.empty()) reading = WithInitialSoundRule(reading);
      lastKanji = reading.size() == 2 ? reading : std::string(ks, n);
      out += lastKanji;
      i += 2;
      continue;
    } else if (kind == kCharHiragana || kind == kCharKatakana || comma) {
      if (!options.deleteJapanese || comma) {
        const std::size_t n = ConvertJapaneseSymbols(ch.data(), 2, ks);
        out.append(ks, std::min<std::size_t>(n, 2));  // 、 keeps its two bytes: ", "
      }
    } else {
      out += JapaneseToKsText(ch);
    }
    lastKanji.clear();
    i += 2;
  }
  text = std::move(out);
}

j2k::CRecList MakeRecData(std::string_view text, bool withoutKorean, const RecordContext& context,
                          const KoreanScriptOptions& options, KoreanScriptSource& source) {
  auto record = std::make_unique<j2k::CRecData>();
  record->surface = std::string(text);
  const int kind = FirstKind(text);
  if (kind == kCharHiragana || kind == kCharKatakana || kind == kCharKanji) {
    if (!withoutKorean) {
      std::string korean(text);
      if (kind == kCharKatakana) {
        source.LoanwordToHangul(korean);
        if (korean == text) {
          korean.clear();
        } else if (FirstKind(korean) >= kCharHiragana) {
          ToKoreanScript(korean, options, source);
        }
      } else if (kind == kCharHiragana && text.size() == 2 &&
                 StartsWithNoCase(context.previousToken, "<A") &&
                 StartsWithNoCase(context.nextToken, "</A>")) {
        korean = source.InterjectionReading(text);
        if (korean.empty()) {
          korean = std::string(text);
          ToKoreanScript(korean, options, source);
        }
      } else if (kind == kCharHiragana) {
        // A hiragana word without entry is written in Hangul as the katakana of its sounds.
        std::string sounds = HiraganaToKatakana(text);
        source.KatakanaToHangul(sounds);
        if (FirstKind(sounds) < kCharHiragana) {
          korean = std::move(sounds);  // Hangul already
        } else {
          ToKoreanScript(korean, options, source);
        }
      } else {
        ToKoreanScript(korean, options, source);
      }
      record->korean = std::move(korean);
    }
  } else {
    record->korean = OtherKorean(text);
  }
  // Brackets, closing quotation marks and the question and exclamation marks are marks, not
  // nouns: a clause before 」 or ？ ends there.
  const bool parenthesis = text == "(" || text == ")" || text == "\xA3\xA8" || text == "\xA3\xA9";
  const bool closingQuote = text == "\x81\x76" || text == "\x81\x78" ||  // 」 』
                            text == "\x81\x48" || text == "\x81\x49" || text == "?" || text == "!";  // ？ ！
  record->class_code = kind == 0 && (parenthesis || closingQuote) ? "N600" : "N110";
  if (kind == 1) {
    record->features = "Nd";
  } else {
    record->features = KanjiNumeralAt(text, 0, true) >= 0 ? "Nj" : "Nm";
  }
  if (text.size() == 2 && kind == kCharKanji) record->features += "On";
  return record;
}
