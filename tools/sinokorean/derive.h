// Sino-Korean vocabulary derived from open data: a Hangul-to-hanja word list, the character
// variants that lead from the Korean (traditional) forms to the Japanese standard forms, and a
// Japanese lexicon that tells which of the resulting words Japanese really has.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sinokorean/lexicon.h"

namespace k2jlex {

// What the Japanese lexicon says about a word (bits).
enum JapaneseKind : unsigned {
  kJaNoun = 1,         // common noun
  kJaVerbalNoun = 2,   // takes する
  kJaAdjNoun = 4,      // takes だ/な
  kJaCountry = 8,      // name of a country
  kJaPlace = 16,       // other place name
};

// Japanese words with their kinds.
using JapaneseLexicon = std::map<std::string, unsigned>;

// Reads the words of a compiled MeCab system dictionary (IPADIC, UTF-8): the feature texts of
// its entries, "品詞,細分類1,細分類2,細分類3,活用型,活用形,原形,...". Returns false when the
// file is not such a dictionary.
bool ReadMecabDictionary(std::string_view bytes, JapaneseLexicon* out);

// Character variants: for each character, the candidates for its Japanese form in order of
// preference. Built from the Unihan variant and mapping texts and the authored table of
// standard forms ("old new" per line, "#" comments).
class CharForms {
 public:
  void AddAuthoredForms(std::string_view text);
  void AddUnihanMappings(std::string_view text);  // kJinmeiyoKanji / kJoyoKanji "U+...:U+..."
  void AddUnihanVariants(std::string_view text);  // Unihan_Variants.txt
  // The candidates for one character (UTF-8), the character itself included.
  std::vector<std::string> Candidates(const std::string& ch) const;

 private:
  void Add(char32_t from, char32_t to, int rank);
  std::map<char32_t, std::vector<std::pair<int, char32_t>>> forms_;
};

struct DeriveStats {
  int listed = 0;       // word pairs in the hanja list
  int considered = 0;   // of the right shape (2-4 syllables, hanja only)
  int nouns = 0, verbs = 0, adjectives = 0;
};

// Derives the entries: one noun per Hangul word (the first of its hanja spellings whose
// Japanese form is a word of the lexicon, passing over one that the lexicon knows only as a
// place name, or one listed under a sound that is not the reading of its characters, when a
// later spelling is neither), plus a 하 verb stem (Japanese する) when Japanese uses the word
// with する, or a 하 adjective stem (Japanese だ) when it is an adjectival noun.
// Words are in Hangul order. `hanjaList` is the text of a "hangul:hanja:comment" list.
void Derive(std::string_view hanjaList, const CharForms& forms, const JapaneseLexicon& lexicon,
            std::vector<Entry>* nouns, std::vector<Entry>* stems, DeriveStats* stats);

// The derived entries in the authored source format, with a header naming the target.
std::string FormatSource(Target target, const std::vector<Entry>& entries,
                         std::string_view header);

}  // namespace k2jlex
