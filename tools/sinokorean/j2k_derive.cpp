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

// The first Hangul spelling of each word of the list that reads its characters by their
// Sino-Korean sounds and keeps the initial sound rule (or the same with a linking ㅅ).
std::map<std::string, std::u32string> ReadingsFromWordList(
    const std::vector<std::string_view>& lines, const k2jlex::CharForms& forms,
    const KanjiNouns& nouns) {
  k2jlex::JapaneseLexicon lexicon;
  for (const auto& [spelling, noun] : nouns) lexicon[spelling] = noun.kind;
  k2jlex::Readings readings = k2jlex::SingleCharacterReadings(lines);
  std::map<std::string, std::u32string> chosen;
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
    auto [it, added] = chosen.emplace(word, hangul);
    if (!added && AddsLinkingS(it->second, hangul)) it->second = hangul;
  }
  return chosen;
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
    if (slash == std::string_view::npos || !DecodeUtf8(line.substr(0, slash), &cps) ||
        !loan::ComposeJamo(cps, &syllables))
      continue;
    const std::string word = EncodeUtf8(syllables);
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
  std::map<std::string, std::u32string> listed =
      ReadingsFromWordList(k2jlex::Lines(hanjaList), forms, nouns);
  for (const auto& [spelling, hangul] : listed) {
    std::u32string word;
    DecodeUtf8(spelling, &word);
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
