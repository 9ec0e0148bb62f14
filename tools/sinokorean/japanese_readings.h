// The Sino-Japanese (on) readings of characters, and whether a Japanese word is read with them:
// a word read so (学校 ガッコウ, 発表 ハッピョウ) is a Sino-Japanese word whose characters Korean
// reads by its own sounds; a word read by native readings (場合 バアイ, 手紙 テガミ) is not.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace j2klex {

// Unihan's romanised readings ("GAKU", "KYOU", "SHUTSU") in katakana; empty when the text is
// not one.
std::u32string RomajiToKatakana(std::string_view romaji);

class OnReadings {
 public:
  // Unihan_Readings.txt: the kJapaneseOn lines ("U+5B66<TAB>kJapaneseOn<TAB>GAKU").
  void AddUnihanReadings(std::string_view text);
  // Adds one reading of a character (katakana), for tests and corrections.
  void Add(char32_t ch, std::u32string katakana);
  // True when the katakana reading of `word` is its characters' on readings one after another,
  // allowing the sound changes of compounds: a closing ツ, ク, チ or キ doubled into ッ before
  // the next character (発表 ハッピョウ) and a voiced or half-voiced first sound after the first
  // character (三階 サンガイ, 日本 ニッポン).
  bool IsOnReading(const std::u32string& word, const std::u32string& katakana) const;
  bool Knows(char32_t ch) const { return on_.count(ch) > 0; }

 private:
  bool MatchFrom(const std::u32string& word, std::size_t index, const std::u32string& katakana,
                 std::size_t at) const;
  std::map<char32_t, std::vector<std::u32string>> on_;
};

}  // namespace j2klex
