// Sino-Japanese vocabulary for the Japanese-to-Korean dictionary: the Japanese lexicon's nouns,
// verbal nouns (勉強する) and adjectival-noun stems (簡単だ) written in kanji, with the Korean
// reading of the same characters: the reading of the hanja word list where it holds the word,
// else the characters' own sounds when the word is read with Sino-Japanese readings.
#pragma once

#include <map>
#include <set>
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
constexpr const char* kSeureopMarker = "%A4@";  // the 스럽 of 고급스럽다
constexpr const char* kRopMarker = "%A3@";      // the 롭 of 자유롭다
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
  int adjectivalNounsUnattested = 0;  // adjectival nouns left as nouns: no Korean adjective
  int verbalNounsUnattested = 0;      // verbal nouns left as nouns: no Korean verb in 하다
  int unvouchedByCharacters = 0;      // left out: read by characters, no Korean predicate
  int spellingsKoreanUses = 0;  // a later spelling of the word list taken: the Korean list has it
};

// The predicates of the Korean Hunspell word list ("word/flags" lines after a count line, in
// conjoining jamo or syllables) a derived reading can take.
struct KoreanPredicates {
  // Every word in 스럽다 or 롭다, and the words in 하다 whose flags are those of the model
  // adjective (the list gives 하다 verbs, 공부하다, other flags); without the model word in the
  // list, every word in 하다.
  std::set<std::string> adjectives;
  std::set<std::string> ha;  // every word in 하다, verb or adjective
  std::set<std::string> words;  // every word of the list, in syllables
};
KoreanPredicates ReadKoreanPredicates(std::string_view dic,
                                      std::string_view adjectiveModel = "깨끗하다");

// Derives the words. `hanjaList` is the text of a "hangul:hanja:comment" list; `forms` leads
// from its Korean character forms to the Japanese ones; `sounds` learns from the words found in
// the list how often each character takes each sound. A word found in the list under several
// Hangul spellings takes the first one that reads its characters by their Sino-Korean sounds and
// keeps the initial sound rule, unless the Korean word list of `predicates` lacks it and has a
// later one (車両 is 차량, not the 거량 the hanja list gives first). Each word gives a noun record (with "Hd" for a verbal noun);
// an adjectival-noun stem gives an adjectival-noun record before it: a stem in 的 takes the
// copula (일반적인); with `adjectives`, any other stem takes the ending Korean has for its
// reading (진지하다, 고급스럽다, 자유롭다, in that order) and none where Korean has no such
// adjective (the reading of 過酷, 과혹, is no Korean word); with them too, a verbal noun takes
// 하다 only where Korean has that verb (刺激する is not 자격하다, 出社する not 출사하다), else it
// is a plain noun, and a word read by its characters' sounds is left out unless Korean has it
// as such a predicate. Without them, every adjectival noun takes 하, every verbal noun 하다.
void DeriveJapaneseToKorean(std::string_view hanjaList, const k2jlex::CharForms& forms,
                            const KanjiNouns& nouns, const OnReadings& on,
                            CharacterSounds sounds, std::vector<DerivedWord>* out,
                            J2kDeriveStats* stats,
                            const KoreanPredicates* predicates = nullptr);

// The derived words as a source file, with a header of "#" lines.
std::string FormatDerivedSource(const std::vector<DerivedWord>& words, std::string_view header);

}  // namespace j2klex
