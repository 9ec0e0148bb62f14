// Katakana loanwords paired with their Korean spellings: a transcription model from katakana
// to the Korean loanword convention, and the matching of a Korean word list against the
// katakana nouns of a Japanese lexicon that both translation directions derive entries from.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engines/common/loanword_model.h"
#include "tools/sinokorean/derive.h"
#include "tools/sinokorean/lexicon.h"

namespace k2jlex {

// A katakana noun of the Japanese lexicon: its kinds (JapaneseKind bits) and the lowest word
// cost of its entries (the everyday word is the cheap one).
struct KatakanaNoun {
  unsigned kind = 0;
  int cost = 0;
};

struct JapaneseLoanLexicon {
  std::map<std::string, KatakanaNoun> nouns;  // katakana spelling -> what the lexicon says
  // Katakana readings of nouns written in kanji or kana other than katakana: a katakana word
  // with the reading of a native word is often that word (ソリ 橇, ナラ 楢), not a loan.
  std::unordered_set<std::string> nativeReadings;
};

// Reads the common nouns, verbal nouns and adjectival nouns written in katakana from a compiled
// MeCab system dictionary (IPADIC, UTF-8), with their word costs. False when the file is not
// such a dictionary.
// With `countries`, the names of countries written in katakana are read too (kind
// kJaCountry).
bool ReadKatakanaNouns(std::string_view bytes, JapaneseLoanLexicon* out, bool countries = false);

// Reads the nouns of the Korean Hunspell dictionary: `dic` has a count line, then "word/flags"
// lines (Hangul as syllables or conjoining jamo, flags as numbers of the flag sets that the
// affix file `aff` lists on its "AF" lines); inflected verb forms are left out.
std::set<std::string> ReadKoreanNouns(std::string_view dic, std::string_view aff);

// The Hangul words of a "hangul:hanja:comment" list of at least two syllables: Sino-Korean
// words, which a loanword candidate must not be.
std::set<std::string> ReadSinoKoreanWords(std::string_view hanjaList);

using loan::LoanwordModel;
using loan::Transcription;

// A matched pair with what decided it.
struct LoanPair {
  std::string katakana, hangul;
  int penalty = 0;
  int cost = 0;
  unsigned kind = 0;  // JapaneseKind bits of the katakana noun
};

struct LoanStats {
  int katakanaNouns = 0;  // katakana nouns in the lexicon
  int matched = 0;        // with a Korean spelling in the word list
  int refusedNative = 0;  // the katakana word has the reading of a native word
  int refusedSino = 0;    // the Korean spelling is a Sino-Korean word
  int refusedShort = 0;   // the Korean spelling has one syllable
  int refusedListed = 0;  // refused by the reviewed exclusions
};

// Exclusions reviewed by hand: lines "KATAKANA HANGUL" (one pair), "KATAKANA" or "HANGUL"
// (every pair of that word); "#" comments.
struct LoanExclusions {
  std::set<std::string> words;
  std::set<std::pair<std::string, std::string>> pairs;
  void Add(std::string_view text);
  bool Refuses(const LoanPair& p) const;
};

// Transcriptions less regular than this are too often another word that happens to sound alike.
constexpr int kMaxAcceptedPenalty = 1;

// Every katakana noun's best Korean spelling in the word list (the lowest penalty up to
// kMaxAcceptedPenalty; all of that penalty), refusing false friends: a katakana word read like a native word, a Korean spelling
// that is a Sino-Korean word, an excluded pair.
std::vector<LoanPair> MatchLoanwords(const JapaneseLoanLexicon& japanese,
                                     const LoanwordModel& model,
                                     const std::set<std::string>& sinoKorean,
                                     const LoanExclusions& exclusions, LoanStats* stats);

// Korean to Japanese: one katakana word per Korean word, by the lowest penalty, then the lowest
// word cost.
std::vector<LoanPair> ChooseForKorean(const std::vector<LoanPair>& pairs);
// Japanese to Korean: one Korean word per katakana word, by the lowest penalty.
std::vector<LoanPair> ChooseForJapanese(const std::vector<LoanPair>& pairs);

// Korean-to-Japanese entries: a noun for each pair, plus a 하 verb stem (する) for a verbal
// noun and a 하 adjective stem (だ) for an adjectival noun.
void LoanEntries(const std::vector<LoanPair>& pairs, std::vector<Entry>* nouns,
                 std::vector<Entry>* stems);

// Japanese-to-Korean source lines ("SURFACE KOREAN CLASS [SEMANTIC [FEATURES]]", UTF-8): a
// noun (N110) for each pair, a verbal noun taking する written together with its 하 (Hd, Z6).
std::string J2kLoanSource(const std::vector<LoanPair>& pairs, std::string_view header);

}  // namespace k2jlex
