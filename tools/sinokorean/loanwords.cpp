// Katakana loanwords: the katakana-to-Korean transcription model, the readers of the Korean
// word list and of the Japanese lexicon's katakana nouns, and the matching of the two.
#include "tools/sinokorean/loanwords.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace k2jlex {

using loan::ComposeJamo;
using loan::LooksForeign;

namespace {

bool IsKatakanaWord(std::string_view s) {
  std::u32string cps;
  // An empty word is refused, since the loop alone would accept it. The range leaves out the
  // middle dot U+30FB, so compounds joined by it do not count, while the long vowel mark is let in
  // separately.
  if (!DecodeUtf8(s, &cps) || cps.empty()) return false;
  for (char32_t c : cps)
    if (!(c >= 0x30A1 && c <= 0x30F6) && c != 0x30FC) return false;
  return true;
}

std::size_t Syllables(const std::string& utf8) { return CharCount(utf8); }

// The flag that the Korean Hunspell dictionary gives the nouns (the suffix class of the
// particles that follow a noun only).
constexpr std::string_view kNounFlag = "9";

// The Japanese-to-Korean dictionary's common nouns, and the features of a noun that takes する
// (Hd) written together with it (Z6: 업데이트하다).
constexpr const char* kJ2kNounClass = "N110";
constexpr const char* kJ2kVerbalNounFeatures = "HdZ6";

}  // namespace

bool ReadKatakanaNouns(std::string_view b, JapaneseLoanLexicon* out, bool countries) {
  return ForEachMecabEntry(b, [out, countries](std::string_view feature, int cost) {
    std::vector<std::string_view> f = Split(feature, ',');
    // The features are comma-separated: the first four give the word class and its subdivisions,
    // the seventh the base form and the eighth the reading. "*" stands for no base form.
    if (f.size() < 7 || f[0] != "名詞" || f[6] == "*") return;
    if (!IsKatakanaWord(f[6])) {
      // A noun written in kanji or hiragana leaves its katakana reading here, whatever its
      // subclass. MatchLoanwords uses these to recognise native words that are merely spelled in
      // katakana.
      if (f.size() > 7 && IsKatakanaWord(f[7])) out->nativeReadings.insert(std::string(f[7]));
      return;
    }
    unsigned kind = 0;
    if (f[1] == "一般") kind = kJaNoun;
    else if (f[1] == "サ変接続") kind = kJaNoun | kJaVerbalNoun;
    else if (f[1] == "形容動詞語幹") kind = kJaNoun | kJaAdjNoun;
    else if (countries && f[1] == "固有名詞" && f[2] == "地域" && f[3] == "国") kind = kJaCountry;
    // Nouns of other subclasses are dropped, and so are country names unless the caller asked for
    // them.
    if (kind == 0) return;
    // emplace leaves an existing noun as it is, so repeated entries are merged: the kinds are
    // joined and the lowest cost kept. A word listed as common noun at 4000 and as verbal noun at
    // 3500 ends up with both kinds and 3500.
    auto [it, fresh] = out->nouns.emplace(std::string(f[6]), KatakanaNoun{kind, cost});
    if (!fresh) {
      it->second.kind |= kind;
      it->second.cost = std::min<int>(it->second.cost, cost);
    }
  });
}

std::set<std::string> ReadKoreanNouns(std::string_view dic, std::string_view aff) {
  // The affix file names its flag sets by number: a first "AF" line gives their count, each
  // further one a set ("AF 2,4,9,...", numbered from 1). A noun's set holds the flag of the
  // nouns' suffixes.
  std::vector<bool> nounSets{false};
  bool counted = false;
  for (std::string_view line : Lines(aff)) {
    if (line.substr(0, 3) != "AF ") continue;
    if (!counted) {
      counted = true;
      continue;
    }
    std::vector<std::string_view> flags = Split(line.substr(3), ',');
    // Index 0 was filled beforehand with false, so the first set lands at index 1 and the numbers
    // in the word list can be used as indices directly.
    nounSets.push_back(std::find(flags.begin(), flags.end(), kNounFlag) != flags.end());
  }
  std::set<std::string> words;
  for (std::string_view line : Lines(dic)) {
    std::size_t slash = line.find('/');
    // A line without a slash carries no flags and cannot be known as a noun; the count at the head
    // of the list drops out the same way.
    if (slash == std::string_view::npos) continue;
    std::string_view word = line.substr(0, slash);
    std::string_view flags = line.substr(slash + 1);
    // Anything after a blank or TAB is not part of the flags; without one, the whole rest is kept.
    flags = flags.substr(0, flags.find_first_of("\t "));
    bool noun = false;
    for (std::string_view f : Split(flags, ',')) {
      std::size_t set = 0;
      // A character that is not a digit pushes the number to the size of the table, and later
      // digits only make it larger, so the bounds test below rejects such a flag.
      for (char c : f) set = c >= '0' && c <= '9' ? set * 10 + (c - '0') : nounSets.size();
      noun = noun || (!f.empty() && set < nounSets.size() && nounSets[set]);
    }
    std::u32string cps, syllables;
    if (!noun || word.empty() || !DecodeUtf8(word, &cps) || !ComposeJamo(cps, &syllables))
      continue;
    words.insert(EncodeUtf8(syllables));
  }
  return words;
}

std::set<std::string> ReadSinoKoreanWords(std::string_view hanjaList) {
  std::set<std::string> words;
  for (std::string_view line : Lines(hanjaList)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string_view> f = Split(line, ':');
    std::u32string hangul, hanja;
    // Both fields must have the same length, one hanja to a syllable, and at least two characters:
    // 학교 with 學校 passes. U+3400 is the start of the CJK ideograph extension A, so a second field
    // that begins with Latin letters or kana is refused.
    if (f.size() < 2 || !DecodeUtf8(f[0], &hangul) || !DecodeUtf8(f[1], &hanja) ||
        hangul.size() < 2 || hanja.size() != hangul.size() || hanja[0] < 0x3400)
      continue;
    words.insert(std::string(f[0]));
  }
  return words;
}

void LoanExclusions::Add(std::string_view text) {
  for (std::string_view line : Lines(text)) {
    line = line.substr(0, line.find('#'));
    std::vector<std::string> fields;
    for (std::string_view f : Split(line, ' '))
      for (std::string_view g : Split(f, '\t'))
        if (!g.empty()) fields.emplace_back(g);
    // One field bars a word whichever language it is in, since Refuses looks up both spellings in
    // this set. Two fields bar only that pairing and must come katakana first; lines with other
    // counts are passed over.
    if (fields.size() == 1) words.insert(fields[0]);
    else if (fields.size() == 2) pairs.insert({fields[0], fields[1]});
  }
}

bool LoanExclusions::Refuses(const LoanPair& p) const {
  return words.count(p.katakana) || words.count(p.hangul) ||
         pairs.count({p.katakana, p.hangul});
}

std::vector<LoanPair> MatchLoanwords(const JapaneseLoanLexicon& japanese,
                                     const LoanwordModel& model,
                                     const std::set<std::string>& sinoKorean,
                                     const LoanExclusions& exclusions, LoanStats* stats) {
  std::vector<LoanPair> pairs;
  for (const auto& [katakana, noun] : japanese.nouns) {
    if (CharCount(katakana) < 2) continue;
    ++stats->katakanaNouns;
    std::vector<Transcription> found = model.Transcribe(katakana, kMaxAcceptedPenalty);
    if (found.empty()) continue;
    ++stats->matched;
    bool foreign = LooksForeign(katakana);
    // A reading shared with a native word is refused only if the spelling does not look foreign by
    // itself.
    if (!foreign && japanese.nativeReadings.count(katakana)) {
      ++stats->refusedNative;
      continue;
    }
    for (const Transcription& t : found) {
      // Only the leading results that share the first one's penalty are used, so penalties of 1, 1
      // and 2 yield two candidates. The order in which the model returns them therefore matters.
      if (t.penalty != found.front().penalty) break;
      // One syllable: most are native or Sino-Korean words as well (볼 cheek, 문 door, 칼).
      if (Syllables(t.hangul) < 2) {
        // This and the two counters below count transcriptions, while the ones above count nouns,
        // so the numbers need not add up.
        ++stats->refusedShort;
        continue;
      }
      LoanPair p{katakana, t.hangul, t.penalty, noun.cost, noun.kind};
      // A spelling the hanja list has is refused: the Sino-Korean word is derived as well, and
      // is often the one meant (우파 右派, not ウーファ).
      if (sinoKorean.count(t.hangul)) ++stats->refusedSino;
      else if (exclusions.Refuses(p)) ++stats->refusedListed;
      else pairs.push_back(p);
    }
  }
  return pairs;
}

std::vector<LoanPair> ChooseForKorean(const std::vector<LoanPair>& pairs) {
  std::map<std::string, LoanPair> best;
  for (const LoanPair& p : pairs) {
    auto [it, fresh] = best.emplace(p.hangul, p);
    // The penalty decides first, then the cost, so penalty 0 at cost 5000 beats penalty 1 at cost
    // 3000. The katakana breaks a remaining tie, which makes the choice independent of the order
    // of the input.
    if (!fresh && std::tie(p.penalty, p.cost, p.katakana) <
                      std::tie(it->second.penalty, it->second.cost, it->second.katakana))
      it->second = p;
  }
  std::vector<LoanPair> out;
  for (const auto& [hangul, p] : best) out.push_back(p);
  return out;
}

std::vector<LoanPair> ChooseForJapanese(const std::vector<LoanPair>& pairs) {
  std::map<std::string, LoanPair> best;
  for (const LoanPair& p : pairs) {
    auto [it, fresh] = best.emplace(p.katakana, p);
    // The cost is not compared, because the pairs MatchLoanwords makes for one katakana word share
    // the cost of its noun.
    if (!fresh && std::tie(p.penalty, p.hangul) < std::tie(it->second.penalty, it->second.hangul))
      it->second = p;
  }
  std::vector<LoanPair> out;
  for (const auto& [katakana, p] : best) out.push_back(p);
  return out;
}

void LoanEntries(const std::vector<LoanPair>& pairs, std::vector<Entry>* nouns,
                 std::vector<Entry>* stems) {
  for (const LoanPair& p : pairs) {
    std::string ks, sjis;
    // The conversions are only a test that both spellings exist in the code pages; the entries
    // themselves stay UTF-8.
    if (!ToKs(p.hangul, &ks) || !ToSjis(p.katakana, &sjis)) continue;
    Entry noun;
    noun.s = p.hangul;
    noun.d = p.katakana;
    noun.p = "KA10";
    nouns->push_back(noun);
    Entry stem;
    stem.s = p.hangul + "하";
    // A noun of both kinds becomes a verb, as this is tested first. 드라이브 with ドライブ gives the stem
    // 드라이브하 and ドライブする; the added 하 is what CheckClass requires for class G.
    if (p.kind & kJaVerbalNoun) {
      stem.d = p.katakana + "する";
      stem.p = "KD0G";
    } else if (p.kind & kJaAdjNoun) {
      stem.d = p.katakana + "だ";
      stem.p = "KF1G";
    } else {
      // The noun has already been added at this point, so a plain noun or a country name only goes
      // without a stem.
      continue;
    }
    stems->push_back(stem);
  }
}

std::string J2kLoanSource(const std::vector<LoanPair>& pairs, std::string_view header) {
  std::string out;
  for (std::string_view line : Lines(header)) out += "# " + std::string(line) + '\n';
  for (const LoanPair& p : pairs) {
    std::string ks, sjis;
    // The same test as in LoanEntries, so a pair that has no code page form is missing in both
    // directions.
    if (!ToKs(p.hangul, &ks) || !ToSjis(p.katakana, &sjis)) continue;
    out += p.katakana + '\t' + p.hangul + '\t' + kJ2kNounClass;
    // The two TABs leave the fourth column empty and put the features in the fifth.
    if (p.kind & kJaVerbalNoun) out += std::string("\t\t") + kJ2kVerbalNounFeatures;
    out += '\n';
  }
  return out;
}

}  // namespace k2jlex
