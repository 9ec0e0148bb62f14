// Loanwords by sound: Hangul and katakana read as chains of consonant classes and vowels.
#include "engines/k2j/generation/loanword_sounds.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engines/k2j/generation/loanword_slots.h"
#include "engines/k2j/hangul/hangul.h"
#include "platform/codepage.h"

namespace k2j {
namespace {

void Push(std::string& slots, char consonant, char vowel) {
  slots += consonant;
  slots += vowel;
}

}  // namespace

namespace {

// Writes the slots of the Hangul syllable `c` (a Unicode code point) after `slots`; false when
// `c` is no syllable, or one the loanword orthography does not write.
bool PushSyllableSlots(std::string& slots, char32_t c) {
  // Classes of the initial consonants ㄱ ㄲ ㄴ ㄷ ㄸ ㄹ ㅁ ㅂ ㅃ ㅅ ㅆ ㅇ ㅈ ㅉ ㅊ ㅋ ㅌ ㅍ ㅎ, of the
  // vowels ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ ㅕ ㅖ ㅗ ㅘ ㅙ ㅚ ㅛ ㅜ ㅝ ㅞ ㅟ ㅠ ㅡ ㅢ ㅣ (x: ㅓ, which writes a and o;
  // v: ㅡ, which writes no vowel) and of the final consonants (a final ㅅ writes t, ㅇ ng).
  static constexpr char kInitials[] = "gkndtrmbpss0jccktph";
  static constexpr char kVowels[] = "aeaexexeoaeeouxeiuvii";
  static constexpr char kFinals[] = "-kkknnnt" "rkmprtpr" "mppttntt" "ktp-";
  static constexpr bool kWGlide[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0};
  static constexpr bool kYGlide[] = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0};
  if (c < 0xAC00 || c > 0xD7A3) return false;
  const unsigned index = c - 0xAC00;
  const unsigned initial = index / 588, vowel = index % 588 / 28, final = index % 28;
  // The loanword orthography writes no tense consonant (ㄲ ㄸ ㅃ ㅆ ㅉ), none of the vowels
  // ㅙ ㅚ ㅢ and only seven final consonants: a word that does is Korean.
  if (initial == 1 || initial == 4 || initial == 8 || initial == 10 || initial == 13 ||
      vowel == 10 || vowel == 11 || vowel == 19 ||
      !(final == 0 || final == 1 || final == 4 || final == 8 || final == 16 || final == 17 ||
        final == 19 || final == 21))
    return false;
  char consonant = kInitials[initial];
  if (consonant == '0' && kWGlide[vowel]) consonant = 'w';
  if (consonant == '0' && kYGlide[vowel]) consonant = 'y';
  // A final ㄹ before ㄹ is one sound (텔레 テレ).
  if (consonant == 'r' && slots.size() >= 2 && slots.compare(slots.size() - 2, 2, "r-") == 0)
    slots.resize(slots.size() - 2);
  // 이 after e is the long e that katakana writes ー (데이터 データ).
  if (consonant == '0' && kVowels[vowel] == 'i' && !slots.empty() && slots.back() == 'e') {
    if (final != 0 && kFinals[final] != '-') Push(slots, kFinals[final], '-');
    return true;
  }
  Push(slots, consonant, kVowels[vowel]);
  if (final != 0 && kFinals[final] != '-') Push(slots, kFinals[final], '-');
  return true;
}

// The Unicode code point of the KS X 1001 syllable of lead `lead` and trail `trail`, 0 for
// another character. The syllable's Johab code holds its three jamo: their numbers in Unicode's
// order of syllables make the code point, with no conversion of the text.
char32_t KsSyllableCodePoint(unsigned char lead, unsigned char trail) {
  if (lead < 0xB0 || lead > 0xC8 || trail < 0xA1 || trail > 0xFE) return 0;
  const std::uint16_t johab = HangulJohabTable[(lead - 0xB0) * 94 + (trail - 0xA1)];
  const int initial = (johab >> 10 & 0x1F) - 2;  // Johab 2-20
  const int medialCode = johab >> 5 & 0x1F, finalCode = johab & 0x1F;
  // Johab leaves 0-2, 8-9, 16-17 and 24-25 out of the vowels and 18 out of the finals.
  const int medial =
      medialCode - (medialCode >= 26 ? 9 : medialCode >= 18 ? 7 : medialCode >= 10 ? 5 : 3);
  const int final = finalCode - (finalCode >= 19 ? 2 : 1);
  if (initial < 0 || initial > 18 || medial < 0 || medial > 20 || final < 0 || final > 27) return 0;
  return static_cast<char32_t>(0xAC00 + (initial * 21 + medial) * 28 + final);
}

}  // namespace

std::string HangulSoundSlots(std::string_view utf8) {
  std::string slots;
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t c;
    if (!NextCodePoint(utf8, at, c) || !PushSyllableSlots(slots, c)) return {};
  }
  return slots;
}

std::string KsHangulSoundSlots(std::string_view ks) {
  std::string slots;
  if (ks.size() % 2 != 0) return {};
  for (std::size_t at = 0; at < ks.size(); at += 2) {
    const char32_t c = KsSyllableCodePoint(static_cast<unsigned char>(ks[at]),
                                           static_cast<unsigned char>(ks[at + 1]));
    if (!PushSyllableSlots(slots, c)) return {};
  }
  return slots;
}

std::string KatakanaSoundSlots(std::string_view utf8) {
  std::string slots;
  if (!KatakanaSlotsInto(utf8, slots)) return {};
  return slots;
}

namespace {

// A Korean vowel (or final) and a katakana vowel that may write the same sound.
bool VowelsAgree(char korean, char katakana) {
  switch (korean) {
    case 'x': return katakana == 'a' || katakana == 'o' || katakana == 'e';
    case 'v': return katakana == 'u' || katakana == 'o' || katakana == 'i';
    case '-': return katakana == '-' || katakana == 'u' || katakana == 'o';
    case 'e': return katakana == 'e' || katakana == 'a';
    case 'u': return katakana == 'u' || katakana == 'o';  // 포르투갈 ポルトガル
    default: return korean == katakana;
  }
}

// The slots of a row of the index of the katakana nouns.
std::string_view SlotsOf(const LoanwordRow& r) {
  return std::string_view(kLoanwordSlots + r.at, r.size);
}

}  // namespace

int SoundAgreement(std::string_view korean, std::string_view katakana) {
  if (korean.size() != katakana.size() || korean.empty()) return -1;
  int agree = 0;
  for (std::size_t i = 0; i < korean.size(); i += 2) {
    if (Coarse(korean[i]) != Coarse(katakana[i])) return -1;
    // An initial consonant keeps its voicing (파운드 ポンド, not バウンド); a final one is
    // written either way (블로그 ブログ, 매직 マジック).
    const bool final = korean[i + 1] == '-';
    agree += (final || korean[i] == katakana[i]) && VowelsAgree(korean[i + 1], katakana[i + 1]) ? 1 : 0;
  }
  return agree * 200 / static_cast<int>(korean.size());
}

namespace {

// Among agreeing candidates, how closely: the same vowel counts most, then ㅓ for a (the
// English schwa: 컴퓨터 コンピューター), then any other agreeing vowel.
int Closeness(std::string_view korean, std::string_view katakana) {
  int score = 0;
  for (std::size_t i = 1; i < korean.size(); i += 2) {
    const char k = korean[i], j = katakana[i];
    score += k == j ? 3 : (k == 'x' && j == 'a') ? 2 : VowelsAgree(k, j) ? 1 : 0;
  }
  return score;
}

}  // namespace

bool FindLoanwordBySound(const std::string& hangulKs, std::string* katakanaSjis,
                         int minSyllables) {
  if (hangulKs.size() < 2 * static_cast<std::size_t>(minSyllables)) return false;
  const std::string slots = KsHangulSoundSlots(hangulKs);
  if (slots.empty()) return false;
  // The index is made at build time: a look-up reads it where it lies.
  const LoanwordRow* const end = kLoanwordRows + kLoanwordRowCount;
  const std::uint64_t key = ConsonantKey(slots);
  const LoanwordRow* row = std::lower_bound(
      kLoanwordRows, end, key, [](const LoanwordRow& r, std::uint64_t k) { return r.key < k; });
  const KatakanaNoun* best = nullptr;
  int bestScore = -1;
  // Every slot must agree, and closely on the whole (the same vowel in every other slot, or
  // ㅓ for a): a Korean word that is no loanword rarely does.
  const int slotCount = static_cast<int>(slots.size() / 2);
  for (; row != end && row->key == key; ++row) {
    const std::string_view candidate = SlotsOf(*row);
    const KatakanaNoun* const noun = &kKatakanaNouns[row->noun];
    if (SoundAgreement(slots, candidate) < 100) continue;
    const int score = Closeness(slots, candidate);
    if (2 * score < 3 * slotCount) continue;
    if (best == nullptr || score > bestScore || (score == bestScore && noun->cost < best->cost)) {
      best = noun;
      bestScore = score;
    }
  }
  if (best == nullptr) return false;
  *katakanaSjis = plat::Utf8ToSjis(best->katakana);
  return !katakanaSjis->empty();
}

}  // namespace k2j
