// Loanwords by sound: Hangul and katakana read as chains of consonant classes and vowels.
#include "engines/k2j/generation/loanword_sounds.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/codepage.h"

namespace k2j {
namespace {

// The code points of a UTF-8 text; empty when it is not valid UTF-8 of up to three bytes a
// character.
std::u32string CodePoints(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += b;
      ++i;
    } else if ((b & 0xF0) == 0xE0 && i + 2 < s.size()) {
      out += static_cast<char32_t>((b & 0x0F) << 12 | (static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6 |
                                   (static_cast<unsigned char>(s[i + 2]) & 0x3F));
      i += 3;
    } else {
      return {};
    }
  }
  return out;
}

void Push(std::string& slots, char consonant, char vowel) {
  slots += consonant;
  slots += vowel;
}

}  // namespace

std::string HangulSoundSlots(const std::string& utf8) {
  // Classes of the initial consonants ㄱ ㄲ ㄴ ㄷ ㄸ ㄹ ㅁ ㅂ ㅃ ㅅ ㅆ ㅇ ㅈ ㅉ ㅊ ㅋ ㅌ ㅍ ㅎ, of the
  // vowels ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ ㅕ ㅖ ㅗ ㅘ ㅙ ㅚ ㅛ ㅜ ㅝ ㅞ ㅟ ㅠ ㅡ ㅢ ㅣ (x: ㅓ, which writes a and o;
  // v: ㅡ, which writes no vowel) and of the final consonants (a final ㅅ writes t, ㅇ ng).
  static constexpr char kInitials[] = "gkndtrmbpss0jccktph";
  static constexpr char kVowels[] = "aeaexexeoaeeouxeiuvii";
  static constexpr char kFinals[] = "-kkknnnt" "rkmprtpr" "mppttntt" "ktp-";
  static constexpr bool kWGlide[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0};
  static constexpr bool kYGlide[] = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0};
  std::string slots;
  for (char32_t c : CodePoints(utf8)) {
    if (c < 0xAC00 || c > 0xD7A3) return {};
    const unsigned index = c - 0xAC00;
    const unsigned initial = index / 588, vowel = index % 588 / 28, final = index % 28;
    // The loanword orthography writes no tense consonant (ㄲ ㄸ ㅃ ㅆ ㅉ), none of the vowels
    // ㅙ ㅚ ㅢ and only seven final consonants: a word that does is Korean.
    if (initial == 1 || initial == 4 || initial == 8 || initial == 10 || initial == 13 ||
        vowel == 10 || vowel == 11 || vowel == 19 ||
        !(final == 0 || final == 1 || final == 4 || final == 8 || final == 16 || final == 17 ||
          final == 19 || final == 21))
      return {};
    char consonant = kInitials[initial];
    if (consonant == '0' && kWGlide[vowel]) consonant = 'w';
    if (consonant == '0' && kYGlide[vowel]) consonant = 'y';
    // A final ㄹ before ㄹ is one sound (텔레 テレ).
    if (consonant == 'r' && slots.size() >= 2 && slots.compare(slots.size() - 2, 2, "r-") == 0)
      slots.resize(slots.size() - 2);
    // 이 after e is the long e that katakana writes ー (데이터 データ).
    if (consonant == '0' && kVowels[vowel] == 'i' && !slots.empty() && slots.back() == 'e') {
      if (final != 0 && kFinals[final] != '-') Push(slots, kFinals[final], '-');
      continue;
    }
    Push(slots, consonant, kVowels[vowel]);
    if (final != 0 && kFinals[final] != '-') Push(slots, kFinals[final], '-');
  }
  return slots;
}

std::string KatakanaSoundSlots(const std::string& utf8) {
  // Each kana from ァ (U+30A1) to ヴ (U+30F4), in code order, as consonant class and vowel;
  // ' ' for the small kana, handled below.
  constexpr char32_t kFirstKana = U'ァ', kLastKana = U'ヴ';
  static const char* const kSounds[] = {
      " a", "0a", " i", "0i", " u", "0u", " e", "0e", " o", "0o",  // ァ-オ
      "ka", "ga", "ki", "gi", "ku", "gu", "ke", "ge", "ko", "go",  // カ-ゴ
      "sa", "ja", "si", "ji", "su", "ju", "se", "je", "so", "jo",  // サ-ゾ
      "ta", "da", "ci", "ji", "  ", "cu", "ju", "te", "de", "to", "do",  // タ-ド
      "na", "ni", "nu", "ne", "no",                                // ナ-ノ
      "ha", "ba", "pa", "hi", "bi", "pi", "pu", "bu", "pu", "he", "be", "pe", "ho", "bo", "po",
      "ma", "mi", "mu", "me", "mo",                                // マ-モ
      " a", "ya", " u", "yu", " o", "yo",                          // ャ-ヨ
      "ra", "ri", "ru", "re", "ro",                                // ラ-ロ
      " a", "wa", "0i", "0e", "0o", "n-", "bu"};                   // ヮ-ヴ
  static_assert(std::size(kSounds) == kLastKana - kFirstKana + 1);
  std::string slots;
  for (char32_t c : CodePoints(utf8)) {
    if (c == U'ー' || c == U'ッ') continue;  // length and doubling write no slot
    if (c < kFirstKana || c > kLastKana) return {};
    const char* sound = kSounds[c - kFirstKana];
    if (sound[0] == ' ') {
      // A small kana colours the slot before it: ウィ wi, フィ fi, ビュ byu, シャ sha.
      if (slots.empty()) return {};
      if (slots[slots.size() - 2] == '0' && slots.back() == 'u' && std::string_view("aieo").find(sound[1]) != std::string_view::npos)
        slots[slots.size() - 2] = 'w';
      slots.back() = sound[1];
      continue;
    }
    if (sound[0] == '0' && sound[1] == 'i' && !slots.empty() && slots.back() == 'e') continue;  // エイ
    // ク before a vowel writes kw (クエリ, クオリティ).
    if (sound[0] == '0' && slots.size() >= 2 && slots[slots.size() - 2] == 'k' && slots.back() == 'u') {
      slots.back() = sound[1];
      continue;
    }
    Push(slots, sound[0], sound[1]);
  }
  // ン before p, b or m is m (コンピューター 컴퓨터).
  for (std::size_t i = 0; i + 2 < slots.size(); i += 2)
    if (slots[i] == 'n' && slots[i + 1] == '-' && (slots[i + 2] == 'p' || slots[i + 2] == 'm'))
      slots[i] = 'm';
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

// The consonant class without voicing and aspiration (ㄱ ガ and ㅋ カ alike): what a final
// consonant tells, and the key the katakana nouns are found by.
char Coarse(char consonant) {
  switch (consonant) {
    case 'g': return 'k';
    case 'd': return 't';
    case 'b': return 'p';
    case 'c': return 'j';
    default: return consonant;
  }
}

std::string Consonants(const std::string& slots) {
  std::string c;
  for (std::size_t i = 0; i < slots.size(); i += 2) c += Coarse(slots[i]);
  return c;
}

struct Candidate {
  std::string slots;
  const KatakanaNoun* noun;
};

// The katakana nouns by their consonant classes, made once.
const std::unordered_map<std::string, std::vector<Candidate>>& ByConsonants() {
  static const auto index = [] {
    std::unordered_map<std::string, std::vector<Candidate>> m;
    for (std::size_t i = 0; i < kKatakanaNounCount; ++i) {
      std::string slots = KatakanaSoundSlots(kKatakanaNouns[i].katakana);
      if (slots.size() < 6) continue;
      m[Consonants(slots)].push_back({std::move(slots), &kKatakanaNouns[i]});
    }
    return m;
  }();
  return index;
}

}  // namespace

int SoundAgreement(const std::string& korean, const std::string& katakana) {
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
int Closeness(const std::string& korean, const std::string& katakana) {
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
  const std::string slots = HangulSoundSlots(plat::KsToUtf8(hangulKs));
  if (slots.empty()) return false;
  const auto& index = ByConsonants();
  const auto it = index.find(Consonants(slots));
  if (it == index.end()) return false;
  const KatakanaNoun* best = nullptr;
  int bestScore = -1;
  // Every slot must agree, and closely on the whole (the same vowel in every other slot, or
  // ㅓ for a): a Korean word that is no loanword rarely does.
  const int slotCount = static_cast<int>(slots.size() / 2);
  for (const Candidate& c : it->second) {
    if (SoundAgreement(slots, c.slots) < 100) continue;
    const int score = Closeness(slots, c.slots);
    if (2 * score < 3 * slotCount) continue;
    if (best == nullptr || score > bestScore || (score == bestScore && c.noun->cost < best->cost)) {
      best = c.noun;
      bestScore = score;
    }
  }
  if (best == nullptr) return false;
  *katakanaSjis = plat::Utf8ToSjis(best->katakana);
  return !katakanaSjis->empty();
}

}  // namespace k2j
