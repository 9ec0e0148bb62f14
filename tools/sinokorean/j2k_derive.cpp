// Derivation of the Sino-Japanese vocabulary of the Japanese-to-Korean dictionary.
#include "tools/sinokorean/j2k_derive.h"

#include <algorithm>

#include "tools/sinokorean/lexicon.h"

namespace j2klex {
namespace {

using k2jlex::DecodeUtf8;
using k2jlex::EncodeUtf8;

constexpr std::size_t kMinChars = 2, kMaxChars = 4;

bool IsKanjiWord(const std::u32string& w) {
  return w.size() >= kMinChars && w.size() <= kMaxChars &&
         std::all_of(w.begin(), w.end(), k2jlex::IsHanja);
}

unsigned KindOf(std::string_view subclass) {
  if (subclass == "一般" || subclass == "副詞可能") return kNoun;
  if (subclass == "サ変接続") return kNoun | kVerbalNoun;
  if (subclass == "形容動詞語幹") return kAdjectivalNoun;
  return 0;
}

// A kanji number and a counter that Korean counts with its native numbers (七時 일곱 시, 一個 한
// 개, 三回 세 번): the engine reads the number and the counter on their own, while the
// characters' sounds would give 칠시, 일개, 삼회.
bool IsNativeCount(const std::u32string& w) {
  static const std::u32string kNumerals = U"一二三四五六七八九十";
  static const std::u32string kCounters[] = {U"時", U"時間", U"個", U"回", U"杯", U"匹", U"枚",
                                             U"冊", U"台", U"歳", U"才", U"本", U"人", U"番目"};
  std::size_t digits = 0;
  while (digits < w.size() && kNumerals.find(w[digits]) != std::u32string::npos) ++digits;
  if (digits == 0 || digits == w.size()) return false;
  const std::u32string rest = w.substr(digits);
  return std::find(std::begin(kCounters), std::end(kCounters), rest) != std::end(kCounters);
}

// True when `linked` is `plain` with the linking ㅅ of a standard spelling (수자 숫자, 회수 횟수):
// the list gives both, and only the one with ㅅ is written. The ㅅ links a syllable to the
// next, so a word never ends in it (공붓 is 공부 before another word).
bool AddsLinkingS(const std::u32string& plain, const std::u32string& linked) {
  constexpr char32_t kFinalS = 19;
  if (plain.size() != linked.size() || plain == linked || plain.back() != linked.back())
    return false;
  for (std::size_t i = 0; i < plain.size(); ++i)
    if (plain[i] != linked[i] && !(linked[i] == plain[i] + kFinalS && (plain[i] - 0xAC00) % 28 == 0))
      return false;
  return true;
}

// The Hangul spellings of each word of the list that read its characters by their Sino-Korean
// sounds and keep the initial sound rule, in the list's order; a spelling with a linking ㅅ
// takes the place of the one without it.
std::map<std::string, std::vector<std::u32string>> ReadingsFromWordList(
    const std::vector<std::string_view>& lines, const k2jlex::CharForms& forms,
    const KanjiNouns& nouns) {
  k2jlex::JapaneseLexicon lexicon;
  for (const auto& [spelling, noun] : nouns) lexicon[spelling] = noun.kind;
  k2jlex::Readings readings = k2jlex::SingleCharacterReadings(lines);
  std::map<std::string, std::vector<std::u32string>> spellings;
  for (std::string_view line : lines) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string_view> f = k2jlex::Split(line, ':');
    std::u32string hangul, hanja;
    if (f.size() < 2 || !DecodeUtf8(f[0], &hangul) || !DecodeUtf8(f[1], &hanja) ||
        hangul.size() != hanja.size() || !IsKanjiWord(hanja) || !k2jlex::AllSyllables(hangul) ||
        k2jlex::BreaksInitialSoundRule(hangul[0]) ||
        !k2jlex::IsSinoKoreanReading(hangul, hanja, readings))
      continue;
    std::string word;
    unsigned kind = 0;
    if (!k2jlex::FindJapanese(hanja, forms, lexicon, &word, &kind)) continue;
    std::vector<std::u32string>& list = spellings[word];
    const auto linked = std::find_if(list.begin(), list.end(), [&](const std::u32string& s) {
      return AddsLinkingS(s, hangul);
    });
    if (linked != list.end()) *linked = hangul;
    else if (std::find(list.begin(), list.end(), hangul) == list.end()) list.push_back(hangul);
  }
  return spellings;
}

// The spelling a word takes among those of the list: the first, unless the Korean word list
// lacks it and has a later one that differs from it only where the later one writes the
// initial sound rule (비률 비율) or a character's clearly most used sound (車輛: 거량, then
// 차량). `sounds` counts the uses of the words the list spells one way only.
std::u32string ChooseSpelling(const std::u32string& word, const std::vector<std::u32string>& list,
                              const CharacterSounds& sounds, const std::set<std::string>* korean,
                              int* laterTaken) {
  const std::u32string& first = list.front();
  if (korean == nullptr || korean->count(EncodeUtf8(first)) > 0) return first;
  for (std::size_t k = 1; k < list.size(); ++k) {
    const std::u32string& later = list[k];
    if (later.size() != first.size() || later.size() != word.size() || korean->count(EncodeUtf8(later)) == 0)
      continue;
    bool same = true;
    for (std::size_t i = 0; i < later.size() && same; ++i)
      same = SameByInitialSoundRule(first[i], later[i]) || sounds.IsClearlyMostUsed(word[i], later[i]);
    if (same) {
      ++*laterTaken;
      return later;
    }
  }
  return first;
}

// The adjectival ending of a stem read `reading`, or null when it takes none.
const char* AdjectivalMarker(const std::u32string& word, const std::string& reading,
                             const std::set<std::string>* adjectives) {
  // A stem in 的 is a noun in 적 that takes the copula (一般的な 일반적인), never 하.
  if (word.back() == U'的') return kCopulaMarker;
  if (!adjectives || adjectives->count(reading + "하다")) return kAdjectivalNounMarker;
  if (adjectives->count(reading + "스럽다")) return kSeureopMarker;
  if (adjectives->count(reading + "롭다")) return kRopMarker;
  return nullptr;
}

}  // namespace

KoreanPredicates ReadKoreanPredicates(std::string_view dic, std::string_view adjectiveModel) {
  std::map<std::string, std::string> flags;  // word in 하다 -> its flags
  KoreanPredicates out;
  auto endsWith = [](const std::string& w, std::string_view end) {
    return w.size() >= end.size() && w.compare(w.size() - end.size(), end.size(), end) == 0;
  };
  for (std::string_view line : k2jlex::Lines(dic)) {
    const std::size_t slash = line.find('/');
    std::u32string cps, syllables;
    if (!DecodeUtf8(line.substr(0, slash), &cps) || !loan::ComposeJamo(cps, &syllables)) continue;
    const std::string word = EncodeUtf8(syllables);
    out.words.insert(word);
    if (slash == std::string_view::npos) continue;
    if (endsWith(word, "스럽다") || endsWith(word, "롭다")) {
      out.adjectives.insert(word);
    } else if (endsWith(word, "하다")) {
      std::string_view f = line.substr(slash + 1);
      flags[word] = std::string(f.substr(0, f.find_first_of("\t\r ")));
    }
  }
  const auto model = flags.find(std::string(adjectiveModel));
  for (const auto& [word, f] : flags) {
    out.ha.insert(word);
    if (model == flags.end() || f == model->second) out.adjectives.insert(word);
  }
  return out;
}

bool ReadKanjiNouns(std::string_view mecabBytes, KanjiNouns* out) {
  return k2jlex::ForEachMecabFeature(mecabBytes, [out](std::string_view feature) {
    std::vector<std::string_view> f = k2jlex::Split(feature, ',');
    if (f.size() < 8 || f[0] != "名詞") return;
    unsigned kind = KindOf(f[1]);
    std::u32string spelling, reading;
    if (kind == 0 || !DecodeUtf8(f[6], &spelling) || !IsKanjiWord(spelling) ||
        !DecodeUtf8(f[7], &reading))
      return;
    KanjiNoun& noun = (*out)[std::string(f[6])];
    noun.kind |= kind;
    if (std::find(noun.readings.begin(), noun.readings.end(), reading) == noun.readings.end())
      noun.readings.push_back(reading);
  });
}

void DeriveJapaneseToKorean(std::string_view hanjaList, const k2jlex::CharForms& forms,
                            const KanjiNouns& nouns, const OnReadings& on,
                            CharacterSounds sounds, std::vector<DerivedWord>* out,
                            J2kDeriveStats* stats, const KoreanPredicates* predicates) {
  const std::map<std::string, std::vector<std::u32string>> spellings =
      ReadingsFromWordList(k2jlex::Lines(hanjaList), forms, nouns);
  // The uses of the sounds in the words the list spells one way only judge between the
  // spellings of the others.
  CharacterSounds judge = sounds;
  for (const auto& [spelling, list] : spellings) {
    if (list.size() != 1) continue;
    std::u32string word;
    DecodeUtf8(spelling, &word);
    judge.CountUses(word, list.front());
  }
  std::map<std::string, std::u32string> listed;
  for (const auto& [spelling, list] : spellings) {
    std::u32string word;
    DecodeUtf8(spelling, &word);
    const std::u32string hangul = ChooseSpelling(word, list, judge, predicates ? &predicates->words : nullptr,
                                                 &stats->spellingsKoreanUses);
    listed.emplace(spelling, hangul);
    sounds.CountUses(word, hangul);
  }
  for (const auto& [spelling, noun] : nouns) {
    ++stats->nouns;
    std::u32string word, korean;
    DecodeUtf8(spelling, &word);
    // A word read natively (場合 バアイ, 手紙 テガミ) is no Sino-Japanese word: when the list
    // has its characters, it is mostly another word of Korean (수지 is not a letter).
    if (std::none_of(noun.readings.begin(), noun.readings.end(),
                     [&](const std::u32string& r) { return on.IsOnReading(word, r); })) {
      ++stats->nativeReadings;
      continue;
    }
    if (IsNativeCount(word)) {
      ++stats->counts;
      continue;
    }
    bool byCharacters = false;
    if (auto it = listed.find(spelling); it != listed.end()) {
      korean = it->second;
      ++stats->fromWordList;
    } else if (korean = sounds.Read(word); korean.empty()) {
      ++stats->unread;
      continue;
    } else {
      byCharacters = true;
      ++stats->fromCharacters;
    }
    const std::string reading = EncodeUtf8(korean);
    bool vouched = false;  // Korean has a predicate of the reading
    if (noun.kind & kAdjectivalNoun) {
      if (const char* marker =
              AdjectivalMarker(word, reading, predicates ? &predicates->adjectives : nullptr)) {
        out->push_back({spelling, reading + marker, kAdjectivalNounClass, "", byCharacters});
        ++stats->adjectivalNouns;
        vouched = true;
      } else {
        ++stats->adjectivalNounsUnattested;
      }
    }
    bool verbal = noun.kind & kVerbalNoun;
    if (verbal && predicates && !predicates->ha.count(reading + "하다")) {
      verbal = false;
      ++stats->verbalNounsUnattested;
    }
    // A reading made of the characters' sounds that no Korean predicate vouches for is mostly
    // no Korean word (殊遇 수우) or another one (篤学 독학 "self-study"): left out.
    if (predicates && byCharacters && !verbal && !vouched) {
      ++stats->unvouchedByCharacters;
      continue;
    }
    out->push_back({spelling, reading, kNounClass, verbal ? kVerbalNounFeature : "",
                    byCharacters});
    if (verbal) ++stats->verbalNouns;
  }
}

std::string FormatDerivedSource(const std::vector<DerivedWord>& words, std::string_view header) {
  std::string text;
  for (std::string_view line : k2jlex::Lines(header)) {
    text += "# ";
    text += line;
    text += '\n';
  }
  // The words of the hanja list first, then those read by their characters, which a reviewer
  // looks at more closely.
  for (bool byCharacters : {false, true}) {
    if (byCharacters) text += "\n# Read by their characters' sounds: the hanja list has no such word.\n";
    for (const DerivedWord& w : words) {
      if (w.byCharacters != byCharacters) continue;
      text += w.surface + '\t' + w.korean + '\t' + w.cls;
      if (!w.features.empty()) text += "\t\t" + w.features;
      text += '\n';
    }
  }
  return text;
}

}  // namespace j2klex
