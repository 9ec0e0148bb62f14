// Loanwords by sound: Hangul and katakana read as chains of consonant classes and vowels.
#include "engines/k2j/generation/loanword_sounds.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engines/k2j/hangul/hangul.h"
#include "platform/codepage.h"

namespace k2j {
namespace {

// Reads the code point at `i` of a UTF-8 text and moves `i` past it; false when the text is
// not valid UTF-8 of up to three bytes a character there. The slots are read straight off the
// text: the index of the katakana nouns reads thousands of them when it is made.
bool NextCodePoint(std::string_view s, std::size_t& i, char32_t& c) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    c = b;
    ++i;
    return true;
  }
  if ((b & 0xF0) == 0xE0 && i + 2 < s.size()) {
    c = static_cast<char32_t>((b & 0x0F) << 12 | (static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6 |
                              (static_cast<unsigned char>(s[i + 2]) & 0x3F));
    i += 3;
    return true;
  }
  return false;
}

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
  const int medial = medialCode - (medialCode >= 26 ? 9 : medialCode >= 18 ? 7 : medialCode >= 10 ? 5 : 3);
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

namespace {

// The slots of a katakana word written into `slots` (which a caller may keep for the next
// word); false when the text holds anything else.
bool KatakanaSlotsInto(std::string_view utf8, std::string& slots) {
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
  // Each kana is three bytes of the text and writes at most one slot of two bytes: the slots
  // are written into room made for them at once, and the text cut to what was written.
  slots.resize(utf8.size() / 3 * 2 + 2);
  char* const out = slots.data();
  std::size_t n = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t c;
    if (!NextCodePoint(utf8, at, c)) return false;
    if (c == U'ー' || c == U'ッ') continue;  // length and doubling write no slot
    if (c < kFirstKana || c > kLastKana) return false;
    const char* sound = kSounds[c - kFirstKana];
    if (sound[0] == ' ') {
      // A small kana colours the slot before it: ウィ wi, フィ fi, ビュ byu, シャ sha.
      if (n == 0) return false;
      if (out[n - 2] == '0' && out[n - 1] == 'u' && std::string_view("aieo").find(sound[1]) != std::string_view::npos)
        out[n - 2] = 'w';
      out[n - 1] = sound[1];
      continue;
    }
    if (sound[0] == '0' && sound[1] == 'i' && n != 0 && out[n - 1] == 'e') continue;  // エイ
    // ク before a vowel writes kw (クエリ, クオリティ).
    if (sound[0] == '0' && n >= 2 && out[n - 2] == 'k' && out[n - 1] == 'u') {
      out[n - 1] = sound[1];
      continue;
    }
    out[n] = sound[0];
    out[n + 1] = sound[1];
    n += 2;
  }
  slots.resize(n);
  // ン before p, b or m is m (コンピューター 컴퓨터).
  for (std::size_t i = 0; i + 2 < slots.size(); i += 2)
    if (slots[i] == 'n' && slots[i + 1] == '-' && (slots[i + 2] == 'p' || slots[i + 2] == 'm'))
      slots[i] = 'm';
  return true;
}

}  // namespace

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

// The key the katakana nouns are found by: a hash of the consonant classes of the slots.
// Two different classes may share a key; SoundAgreement tells them apart.
std::uint64_t ConsonantKey(std::string_view slots) {
  std::uint64_t h = 14695981039346656037u;
  for (std::size_t i = 0; i < slots.size(); i += 2)
    h = (h ^ static_cast<unsigned char>(Coarse(slots[i]))) * 1099511628211u;
  return h;
}

// The katakana nouns of three slots or more by the key of their consonant classes, made once:
// their slots one after another in one text, and a row per noun sorted by key (the nouns of a
// key in table order). The index is made when the first word is looked up, from thousands of
// nouns: a row holds no text of its own.
struct SoundIndex {
  struct Row {
    std::uint64_t key;
    std::uint32_t at, size;  // the noun's slots in `slots`
    const KatakanaNoun* noun;
  };
  std::string slots;
  std::vector<Row> rows;

  SoundIndex() {
    rows.reserve(kKatakanaNounCount);
    std::string one;
    for (std::size_t i = 0; i < kKatakanaNounCount; ++i) {
      if (!KatakanaSlotsInto(kKatakanaNouns[i].katakana, one) || one.size() < 6) continue;
      rows.push_back({ConsonantKey(one), static_cast<std::uint32_t>(slots.size()),
                      static_cast<std::uint32_t>(one.size()), &kKatakanaNouns[i]});
      slots += one;
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
      return a.key != b.key ? a.key < b.key : a.at < b.at;
    });
  }

  std::string_view SlotsOf(const Row& r) const { return std::string_view(slots).substr(r.at, r.size); }
};

const SoundIndex& ByConsonants() {
  static const SoundIndex index;
  return index;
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
  const SoundIndex& index = ByConsonants();
  const std::uint64_t key = ConsonantKey(slots);
  auto row = std::lower_bound(index.rows.begin(), index.rows.end(), key,
                              [](const SoundIndex::Row& r, std::uint64_t k) { return r.key < k; });
  const KatakanaNoun* best = nullptr;
  int bestScore = -1;
  // Every slot must agree, and closely on the whole (the same vowel in every other slot, or
  // ㅓ for a): a Korean word that is no loanword rarely does.
  const int slotCount = static_cast<int>(slots.size() / 2);
  for (; row != index.rows.end() && row->key == key; ++row) {
    const std::string_view candidate = index.SlotsOf(*row);
    if (SoundAgreement(slots, candidate) < 100) continue;
    const int score = Closeness(slots, candidate);
    if (2 * score < 3 * slotCount) continue;
    if (best == nullptr || score > bestScore || (score == bestScore && row->noun->cost < best->cost)) {
      best = row->noun;
      bestScore = score;
    }
  }
  if (best == nullptr) return false;
  *katakanaSjis = plat::Utf8ToSjis(best->katakana);
  return !katakanaSjis->empty();
}

}  // namespace k2j
