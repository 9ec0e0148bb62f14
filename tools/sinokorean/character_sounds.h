// The Korean sounds of the characters Japanese writes, for words the hanja word list does not
// hold: each character's sounds from Unihan (kHangul) and the list's one-character lines, found
// through the character's Korean forms (學 for 学), the one the list's words use most chosen, and
// the word spelt by the initial sound rule (력 at the start is 역, 률 after a vowel is 율).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sinokorean/derive.h"

namespace j2klex {

class CharacterSounds {
 public:
  // Unihan_Readings.txt: the kHangul lines ("U+5B78<TAB>kHangul<TAB>학:0E").
  void AddUnihanReadings(std::string_view text);
  // A hanja list's one-character lines ("학:學:배울 학"); a Korean form gives its sound to the
  // Japanese forms that `forms` prefers to it, and to itself.
  void AddHanjaList(const std::vector<std::string_view>& lines, const k2jlex::CharForms& forms);
  // A word both languages write with these characters, and its Korean reading: each character
  // counts one use of its sound (the first only when the initial sound rule left it alone).
  void CountUses(const std::u32string& word, const std::u32string& hangul);
  // Adds one sound of a character, for tests and corrections.
  void Add(char32_t ch, char32_t sound, int uses = 0);

  // The Korean reading of a word spelt by its characters' sounds, each character taking its
  // most used sound; empty when a character has none, or when a character's words use two
  // sounds about as often (画 is 화 in 映画 and 획 in 計画), which its sound alone cannot tell.
  std::u32string Read(const std::u32string& word) const;
  // Whether `sound` is the character's clearly most used sound, as Read takes it.
  bool IsClearlyMostUsed(char32_t ch, char32_t sound) const;

 private:
  // The character's clearly most used sound, 0 when it has none or two are used alike.
  char32_t MostUsed(char32_t ch) const;
  struct Sound {
    char32_t syllable;
    int uses;
  };
  std::map<char32_t, std::vector<Sound>> sounds_;
};

// The initial sound rule on a reading made of original sounds: a first ㄹ before ㅑ ㅕ ㅖ ㅛ
// ㅠ ㅣ becomes ㅇ and before other vowels ㄴ, a first ㄴ before those vowels ㅇ (력사 역사,
// 로인 노인, 녀자 여자); 렬 and 률 after a vowel or ㄴ become 열 and 율 (비률 비율).
std::u32string ApplyInitialSoundRule(std::u32string reading);

// Whether two syllables are one sound, written with or without the initial sound rule (률 율,
// 렬 열, 련 연, 녀 여, 로 노).
bool SameByInitialSoundRule(char32_t a, char32_t b);

}  // namespace j2klex
