// Sino-Japanese readings of characters and the test whether a word is read with them.
#include "tools/sinokorean/japanese_readings.h"

#include <array>
#include <utility>

#include "tools/sinokorean/derive.h"

namespace j2klex {
namespace {

using k2jlex::Lines;
using k2jlex::ParseCodePoint;
using k2jlex::Split;

// The romanised syllables, longest spellings first within each row.
const std::map<std::string, std::u32string>& RomajiTable() {
  // The table is built once, on the first call, and the same object is returned afterwards.
  static const std::map<std::string, std::u32string> table = [] {
    std::map<std::string, std::u32string> t;
    // Each row lists its kana in the order of the vowels A I U E O. A null character marks a
    // syllable with no kana, such as YI, so the positions of the later vowels still hold.
    const std::pair<const char*, const char32_t*> rows[] = {
        {"", U"アイウエオ"},  {"K", U"カキクケコ"}, {"G", U"ガギグゲゴ"}, {"S", U"サシスセソ"},
        {"Z", U"ザジズゼゾ"}, {"T", U"タチツテト"}, {"D", U"ダヂヅデド"}, {"N", U"ナニヌネノ"},
        {"H", U"ハヒフヘホ"}, {"B", U"バビブベボ"}, {"P", U"パピプペポ"}, {"M", U"マミムメモ"},
        {"R", U"ラリルレロ"}, {"Y", U"ヤ\0ユ\0ヨ"},  {"W", U"ワヰ\0ヱヲ"}};
    const char vowels[] = "AIUEO";
    for (const auto& [consonant, kana] : rows)
      for (int v = 0; v < 5; ++v)
        if (kana[v] != 0) t[std::string(consonant) + vowels[v]] = std::u32string(1, kana[v]);
    // These spellings stand beside the regular ones from the rows, so SI and SHI both give シ.
    t["SHI"] = U"シ";
    t["CHI"] = U"チ";
    t["TSU"] = U"ツ";
    t["FU"] = U"フ";
    t["JI"] = U"ジ";
    // Contracted sounds: a consonant with ャ ュ ョ.
    const std::pair<const char*, char32_t> contracted[] = {
        {"KY", U'キ'}, {"GY", U'ギ'}, {"SH", U'シ'}, {"J", U'ジ'},   {"CH", U'チ'}, {"NY", U'ニ'},
        {"HY", U'ヒ'}, {"BY", U'ビ'}, {"PY", U'ピ'}, {"MY", U'ミ'}, {"RY", U'リ'}};
    const std::pair<char, char32_t> small[] = {{'A', U'ャ'}, {'U', U'ュ'}, {'O', U'ョ'}};
    // The braces build a string of two characters: "KY" with 'O' becomes "KYO" for キョ.
    for (const auto& [consonant, kana] : contracted)
      for (const auto& [vowel, smallKana] : small)
        t[std::string(consonant) + vowel] = std::u32string{kana, smallKana};
    return t;
  }();
  return table;
}

// Katakana with their voiced and half-voiced forms: a first sound that compounds may voice.
const std::map<char32_t, std::u32string>& VoicedForms() {
  // Each character of a value is one alternative, not part of a sequence: ハ may become バ or パ.
  static const std::map<char32_t, std::u32string> forms = {
      {U'カ', U"ガ"}, {U'キ', U"ギ"}, {U'ク', U"グ"}, {U'ケ', U"ゲ"}, {U'コ', U"ゴ"},
      {U'サ', U"ザ"}, {U'シ', U"ジ"}, {U'ス', U"ズ"}, {U'セ', U"ゼ"}, {U'ソ', U"ゾ"},
      {U'タ', U"ダ"}, {U'チ', U"ヂジ"}, {U'ツ', U"ヅズ"}, {U'テ', U"デ"}, {U'ト', U"ド"},
      {U'ハ', U"バパ"}, {U'ヒ', U"ビピ"}, {U'フ', U"ブプ"}, {U'ヘ', U"ベペ"}, {U'ホ', U"ボポ"}};
  return forms;
}

bool Doubles(char32_t last) { return last == U'ツ' || last == U'ク' || last == U'チ' || last == U'キ'; }

}  // namespace

std::u32string RomajiToKatakana(std::string_view romaji) {
  const auto& table = RomajiTable();
  std::u32string out;
  std::size_t i = 0;
  // The longest spelling wins at each position: SHUTSU is taken as SHU and TSU, giving シュツ.
  while (i < romaji.size()) {
    bool found = false;
    for (std::size_t len = 3; len >= 1 && !found; --len) {
      // Near the end substr would return fewer than len characters, and i would then advance too
      // far.
      if (i + len > romaji.size()) continue;
      auto it = table.find(std::string(romaji.substr(i, len)));
      if (it == table.end()) continue;
      out += it->second;
      i += len;
      found = true;
    }
    if (found) continue;
    // One unreadable position rejects the whole text, so a caller never gets half a reading.
    if (romaji[i] != 'N') return {};
    out += U'ン';  // N before a consonant or at the end
    ++i;
  }
  return out;
}

void OnReadings::AddUnihanReadings(std::string_view text) {
  for (std::string_view line : Lines(text)) {
    std::vector<std::string_view> f = Split(line, '\t');
    if (f.size() != 3 || f[1] != "kJapaneseOn") continue;
    char32_t ch = ParseCodePoint(f[0]);
    for (std::string_view romaji : Split(f[2], ' ')) {
      std::u32string kana = RomajiToKatakana(romaji);
      // Empty results are dropped here because a stored empty reading would let its character
      // match without using any kana.
      if (ch != 0 && !kana.empty()) Add(ch, std::move(kana));
    }
  }
}

void OnReadings::Add(char32_t ch, std::u32string katakana) {
  on_[ch].push_back(std::move(katakana));
}

bool OnReadings::IsOnReading(const std::u32string& word, const std::u32string& katakana) const {
  // The empty word is refused first, since MatchFrom would accept it against an empty reading.
  return !word.empty() && MatchFrom(word, 0, katakana, 0);
}

bool OnReadings::MatchFrom(const std::u32string& word, std::size_t index,
                           const std::u32string& katakana, std::size_t at) const {
  // The first `index` characters have accounted for the first `at` kana. Kana left over once the
  // characters run out, such as a native ending, make the match fail.
  if (index == word.size()) return at == katakana.size();
  auto it = on_.find(word[index]);
  if (it == on_.end()) return false;
  const bool last = index + 1 == word.size();
  // The search backtracks: if the rest of the word fails after one reading, the next is tried.
  // With ガク and コウ stored, 学校 takes ガッ from 0 to 2 and コウ from 2 to 4, the full length of ガッコウ.
  for (const std::u32string& reading : it->second) {
    // The reading itself and, after the first character, its voiced forms.
    std::vector<std::u32string> forms{reading};
    if (index > 0)
      if (auto v = VoicedForms().find(reading[0]); v != VoicedForms().end())
        for (char32_t voiced : v->second) forms.push_back(voiced + reading.substr(1));
    for (std::u32string form : forms) {
      for (int doubled = 0; doubled < 2; ++doubled) {
        if (doubled) {
          // The last character has no following sound to double into, and a reading of one kana is
          // not reduced to a bare ッ.
          if (last || form.size() < 2 || !Doubles(form.back())) break;
          form.back() = U'ッ';
        }
        if (katakana.compare(at, form.size(), form) == 0 &&
            MatchFrom(word, index + 1, katakana, at + form.size()))
          return true;
      }
    }
  }
  return false;
}

}  // namespace j2klex
