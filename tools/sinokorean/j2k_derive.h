// Sino-Japanese vocabulary for the Japanese-to-Korean dictionary: the Japanese lexicon's nouns,
// verbal nouns (勉強する) and adjectival-noun stems (簡単だ) written in kanji, with the Korean
// reading of the same characters: the reading of the hanja word list where it holds the word,
// else the characters' own sounds when the word is read with Sino-Japanese readings.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sinokorean/character_sounds.h"
#include "tools/sinokorean/derive.h"
#include "tools/sinokorean/japanese_readings.h"

namespace j2klex {

// What the Japanese lexicon says about a word (bits).
enum KanjiNounKind : unsigned {
  kNoun = 1,             // common noun
  kVerbalNoun = 2,       // takes する
  kAdjectivalNoun = 4,   // takes だ/な
};

struct KanjiNoun {
  unsigned kind = 0;
  std::vector<std::u32string> readings;  // katakana, as the lexicon gives them
};

// Nouns written in two to four kanji, by spelling.
using KanjiNouns = std::map<std::string, KanjiNoun>;

// Reads the common nouns, verbal nouns and adjectival-noun stems written in two to four kanji
// from a compiled MeCab system dictionary (IPADIC, UTF-8). False when it is not one.
bool ReadKanjiNouns(std::string_view mecabBytes, KanjiNouns* out);

// The records of the derived words, in the dictionary source format.
constexpr const char* kNounClass = "N110";
constexpr const char* kAdjectivalNounClass = "N800";
constexpr const char* kAdjectivalNounMarker = "%A1@";  // the 하 of 간단하다
constexpr const char* kCopulaMarker = "%D4@";  // the 이 of 일반적이다, after a 的 stem
constexpr const char* kVerbalNounFeature = "HdZ6";  // takes する, written with it: 공부하다

struct DerivedWord {
  std::string surface, korean, cls, features;  // UTF-8
  bool byCharacters = false;  // read by its characters' sounds, not found in the word list
};

struct J2kDeriveStats {
  int nouns = 0;               // kanji nouns of the lexicon
  int fromWordList = 0;        // read from the hanja word list
  int fromCharacters = 0;      // read by the characters' sounds
  int nativeReadings = 0;      // left out: read with native readings
  int unread = 0;              // left out: a character without a clear Korean sound
  int counts = 0;              // left out: a number and a counter Korean counts natively
  int verbalNouns = 0, adjectivalNouns = 0;
};

// Derives the words. `hanjaList` is the text of a "hangul:hanja:comment" list; `forms` leads
// from its Korean character forms to the Japanese ones; `sounds` learns from the words found in
// the list how often each character takes each sound. A word found in the list under several
// Hangul spellings takes the first one that reads its characters by their Sino-Korean sounds and
// keeps the initial sound rule. Each word gives a noun record (with "Hd" for a verbal noun);
// an adjectival-noun stem gives an adjectival-noun record before it.
void DeriveJapaneseToKorean(std::string_view hanjaList, const k2jlex::CharForms& forms,
                            const KanjiNouns& nouns, const OnReadings& on,
                            CharacterSounds sounds, std::vector<DerivedWord>* out,
                            J2kDeriveStats* stats);

// The derived words as a source file, with a header of "#" lines.
std::string FormatDerivedSource(const std::vector<DerivedWord>& words, std::string_view header);

}  // namespace j2klex
