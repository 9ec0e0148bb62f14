// Sound slots of katakana words, and the key the katakana nouns are found by: read by the
// engine's loanword look-up and by the build step that makes the index of the nouns.
#include "engines/k2j/generation/loanword_slots.h"

#include <iterator>
#include <string_view>

namespace k2j {

// Reads the code point at `i` of a UTF-8 text and moves `i` past it; false when the text is
// not valid UTF-8 of up to three bytes a character there. The slots are read straight off the
// text: the index of the katakana nouns reads thousands of them.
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

}  // namespace k2j
