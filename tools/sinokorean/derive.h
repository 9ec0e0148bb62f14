// Sino-Korean vocabulary derived from open data: a Hangul-to-hanja word list, the character
// variants that lead from the Korean (traditional) forms to the Japanese standard forms, and a
// Japanese lexicon that tells which of the resulting words Japanese really has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

// The parts of a line.
std::vector<std::string_view> Split(std::string_view s, char sep);

// "U+5B78" (possibly followed by "<source...") to the code point; 0 when malformed.
char32_t ParseCodePoint(std::string_view s);

// True for a CJK ideograph (the unified blocks, their extensions and the compatibility block).
bool IsHanja(char32_t c);
bool AllSyllables(const std::u32string& s);

// The little-endian 32-bit number at `at` of a compiled MeCab dictionary's bytes.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at);

// Calls `each` with every feature text of a compiled MeCab system dictionary (UTF-8):
// "品詞,細分類1,細分類2,細分類3,活用型,活用形,原形,読み,発音". False when the file is not
// such a dictionary.
bool ForEachMecabFeature(std::string_view bytes,
                         const std::function<void(std::string_view)>& each);

// Calls `each` with every entry of a compiled MeCab system dictionary (UTF-8): its feature
// text and its word cost (the lower, the commoner the word). False when the file is not such a
// dictionary or an entry points outside its feature texts.
bool ForEachMecabEntry(std::string_view bytes,
                       const std::function<void(std::string_view feature, int cost)>& each);

// The lowest word cost of each noun of the lexicon, less the cost its subclass gives most of its
// words (those it knows nothing of the frequency of): subclasses differ in cost, and within one
// the everyday word is the cheap one (機器 before 既記).
// The subclass (細分類1) of the entry whose relative cost is kept comes with it: costs of two
// subclasses do not compare.
struct JapaneseCost {
  std::string subclass;
  int relative = 0;
};
using JapaneseCosts = std::map<std::string, JapaneseCost>;

// Reads the words of a compiled MeCab system dictionary (IPADIC, UTF-8): the feature texts of
// its entries, "品詞,細分類1,細分類2,細分類3,活用型,活用形,原形,...", and, when `costs` is
// given, the nouns' word costs. Returns false when the file is not such a dictionary.
bool ReadMecabDictionary(std::string_view bytes, JapaneseLexicon* out,
                         JapaneseCosts* costs = nullptr);

// Japanese spellings of the program and office field (電源, 整数, 書式): among the spellings of
// one Korean word, one of these wins over a commoner homograph (全員, 定数, 棲息). Read from an
// authored list, one spelling a line, "#" comments.
using FieldSpellings = std::set<std::string>;
FieldSpellings ReadFieldSpellings(std::string_view text);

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

// The first spelling of a hanja word, in the order of preference of each character's forms,
// that the lexicon knows, with its kinds.
bool FindJapanese(const std::u32string& hanja, const CharForms& forms,
                  const JapaneseLexicon& lexicon, std::string* word, unsigned* kind);

// The Sino-Korean readings of single characters, from a hanja list's one-character lines
// ("경:京:서울 경"), normalised by NormalisedSyllable.
using Readings = std::map<char32_t, std::set<char32_t>>;
Readings SingleCharacterReadings(const std::vector<std::string_view>& hanjaListLines);

// A syllable with an initial ㄴ or ㄹ read as ㅇ and without a final ㅅ, so that a reading
// matches its forms after the initial sound rule (력 in 역사, 률 in 비율) and before the
// linking ㅅ of a few standard words (숫자, 횟수).
char32_t NormalisedSyllable(char32_t c);

// True when every syllable is a reading of its character (a character the list gives no
// reading for passes). The list also gives words under other sounds: dialect and misspelt
// forms (선상 先生, 모욕 沐浴, 하위 和解) and foreign names by their own sound (교토 京都).
bool IsSinoKoreanReading(const std::u32string& hangul, const std::u32string& hanja,
                         const Readings& readings);

// Standard spelling writes a word-initial ㄹ as ㅇ or ㄴ, and ㄴ before ㅣ ㅑ ㅕ ㅖ ㅛ ㅠ as ㅇ
// (연사, 낙제, 이별); the hanja list also gives the original sounds (련사, 락제, 니별),
// which no text uses.
bool BreaksInitialSoundRule(char32_t first);

struct DeriveStats {
  int listed = 0;       // word pairs in the hanja list
  int considered = 0;   // of the right shape (2-4 syllables, hanja only)
  int nouns = 0, verbs = 0, adjectives = 0;
};

// Derives the entries: one noun per Hangul word, of its hanja spellings whose Japanese form is
// a word of the lexicon the one Japanese uses: a sure spelling before one that the lexicon
// knows only as a place name or one listed under a sound that is not the reading of its
// characters; then a spelling of the field (`field`); then the commonest by the word costs
// (`costs`; a word without a cost counts as the rarest); then the first listed. Plus a 하
// verb stem (Japanese する) when Japanese uses the word with する, or a 하 adjective stem
// (Japanese だ) when it is an adjectival noun.
// Words are in Hangul order. `hanjaList` is the text of a "hangul:hanja:comment" list.
void Derive(std::string_view hanjaList, const CharForms& forms, const JapaneseLexicon& lexicon,
            std::vector<Entry>* nouns, std::vector<Entry>* stems, DeriveStats* stats,
            const JapaneseCosts* costs = nullptr, const FieldSpellings* field = nullptr);

// The derived entries in the authored source format, with a header naming the target.
std::string FormatSource(Target target, const std::vector<Entry>& entries,
                         std::string_view header);

}  // namespace k2jlex
