// Derives Sino-Korean vocabulary from open data.
#include "tools/sinokorean/derive.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <tuple>

namespace k2jlex {

std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

char32_t ParseCodePoint(std::string_view s) {
  if (s.size() < 6 || s.substr(0, 2) != "U+") return 0;
  std::string hex(s.substr(2));
  std::size_t end = hex.find_first_not_of("0123456789ABCDEFabcdef");
  if (end != std::string::npos) hex.resize(end);
  return static_cast<char32_t>(std::strtoul(hex.c_str(), nullptr, 16));
}

bool IsHanja(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FFFF);
}

std::uint32_t ReadU32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

namespace {

// Preference ranks of the variant sources: an authored standard form first, then the official
// Japanese mapping, the character itself, and the Unihan variants.
constexpr int kRankAuthored = 0, kRankJapanese = 1, kRankSelf = 2, kRankSemantic = 3,
              kRankSimplified = 4, kRankOther = 5;

}  // namespace

bool ForEachMecabFeature(std::string_view b,
                         const std::function<void(std::string_view)>& each) {
  // Header: magic, version, type, lexicon size, left and right sizes, then the sizes of the
  // double array, the token array and the feature texts; a 32-byte charset name follows.
  constexpr std::size_t kHeader = 10 * 4 + 32;
  if (b.size() < kHeader) return false;
  std::uint32_t version = ReadU32(b, 4);
  std::uint64_t dsize = ReadU32(b, 24), tsize = ReadU32(b, 28), fsize = ReadU32(b, 32);
  if (version != 102 || kHeader + dsize + tsize + fsize > b.size()) return false;
  std::string_view charset = b.substr(40, 32);
  charset = charset.substr(0, charset.find('\0'));
  if (charset != "UTF-8" && charset != "utf-8" && charset != "UTF8" && charset != "utf8")
    return false;
  std::string_view features = b.substr(kHeader + dsize + tsize, fsize);
  for (std::string_view feature : Split(features, '\0'))
    if (!feature.empty()) each(feature);
  return true;
}

bool ForEachMecabEntry(std::string_view b,
                       const std::function<void(std::string_view feature, int cost)>& each) {
  // Header: magic, version, type, lexicon size, left and right sizes, then the sizes of the
  // double array, the token array and the feature texts; a 32-byte charset name follows.
  // Tokens: left and right context ids, part-of-speech id, word cost (16 bits each), the
  // offset of the feature text and a compound field (32 bits each).
  constexpr std::size_t kHeader = 10 * 4 + 32, kToken = 16;
  if (b.size() < kHeader) return false;
  std::uint32_t version = ReadU32(b, 4);
  std::uint64_t dsize = ReadU32(b, 24), tsize = ReadU32(b, 28), fsize = ReadU32(b, 32);
  if (version != 102 || kHeader + dsize + tsize + fsize > b.size() || tsize % kToken != 0)
    return false;
  std::string_view charset = b.substr(40, 32);
  charset = charset.substr(0, charset.find('\0'));
  if (charset != "UTF-8" && charset != "utf-8" && charset != "UTF8" && charset != "utf8")
    return false;
  std::string_view tokens = b.substr(kHeader + dsize, tsize);
  std::string_view features = b.substr(kHeader + dsize + tsize, fsize);
  for (std::size_t at = 0; at < tokens.size(); at += kToken) {
    auto cost = static_cast<std::int16_t>(static_cast<std::uint16_t>(
        static_cast<unsigned char>(tokens[at + 6]) |
        static_cast<unsigned char>(tokens[at + 7]) << 8));
    std::uint32_t offset = ReadU32(tokens, at + 8);
    if (offset >= features.size()) return false;
    std::string_view feature = features.substr(offset);
    each(feature.substr(0, feature.find('\0')), cost);
  }
  return true;
}

bool ReadMecabDictionary(std::string_view b, JapaneseLexicon* out, JapaneseCosts* costs) {
  // The costs of each subclass of nouns, to find the cost that subclass gives a word it knows
  // nothing of the frequency of (the commonest one).
  std::map<std::string, std::map<int, int>> costCounts;  // subclass -> cost -> entries
  std::vector<std::tuple<std::string, std::string, int>> nounCosts;  // word, subclass, cost
  const bool ok = ForEachMecabEntry(b, [&](std::string_view feature, int cost) {
    std::vector<std::string_view> f = Split(feature, ',');
    if (f.size() < 7 || f[0] != "名詞" || f[6] == "*") return;
    unsigned kind = 0;
    if (f[1] == "一般" || f[1] == "副詞可能" || f[1] == "数") kind = kJaNoun;
    else if (f[1] == "サ変接続") kind = kJaNoun | kJaVerbalNoun;
    else if (f[1] == "形容動詞語幹") kind = kJaNoun | kJaAdjNoun;
    else if (f[1] == "固有名詞" && f[2] == "地域") kind = f[3] == "国" ? kJaCountry : kJaPlace;
    if (kind == 0) return;
    (*out)[std::string(f[6])] |= kind;
    if (costs == nullptr) return;
    const std::string subclass(f[1]);
    ++costCounts[subclass][cost];
    nounCosts.emplace_back(std::string(f[6]), subclass, cost);
  });
  if (!ok || costs == nullptr) return ok;
  std::map<std::string, int> usual;
  for (const auto& [subclass, counts] : costCounts)
    usual[subclass] = std::max_element(counts.begin(), counts.end(), [](const auto& x, const auto& y) {
                        return x.second < y.second;
                      })->first;
  for (const auto& [word, subclass, cost] : nounCosts) {
    const int relative = cost - usual[subclass];
    auto [it, fresh] = costs->emplace(word, JapaneseCost{subclass, relative});
    if (!fresh && relative < it->second.relative) it->second = {subclass, relative};
  }
  return true;
}

FieldSpellings ReadFieldSpellings(std::string_view text) {
  FieldSpellings field;
  for (std::string_view line : Lines(text)) {
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.empty()) field.emplace(line);
  }
  return field;
}

void CharForms::Add(char32_t from, char32_t to, int rank) {
  if (from == 0 || to == 0) return;
  auto& list = forms_[from];
  for (auto& [r, c] : list)
    if (c == to) {
      r = std::min(r, rank);
      return;
    }
  list.emplace_back(rank, to);
}

void CharForms::AddAuthoredForms(std::string_view text) {
  for (std::string_view line : Lines(text)) {
    if (line.empty() || line[0] == '#') continue;
    std::u32string cps;
    if (!DecodeUtf8(line, &cps)) continue;
    std::u32string chars;
    for (char32_t c : cps)
      if (IsHanja(c)) chars.push_back(c);
    if (chars.size() == 2) Add(chars[0], chars[1], kRankAuthored);
  }
}

void CharForms::AddUnihanMappings(std::string_view text) {
  for (std::string_view line : Lines(text)) {
    std::vector<std::string_view> f = Split(line, '\t');
    if (f.size() != 3 || (f[1] != "kJinmeiyoKanji" && f[1] != "kJoyoKanji")) continue;
    // "2010:U+4E9C" or "U+525D": the character's standard form.
    std::size_t at = f[2].find("U+");
    if (at == std::string_view::npos) continue;
    Add(ParseCodePoint(f[0]), ParseCodePoint(f[2].substr(at)), kRankJapanese);
  }
}

void CharForms::AddUnihanVariants(std::string_view text) {
  for (std::string_view line : Lines(text)) {
    std::vector<std::string_view> f = Split(line, '\t');
    if (f.size() != 3 || line[0] == '#') continue;
    int rank;
    if (f[1] == "kSemanticVariant" || f[1] == "kZVariant") rank = kRankSemantic;
    else if (f[1] == "kSimplifiedVariant") rank = kRankSimplified;
    else if (f[1] == "kSpecializedSemanticVariant") rank = kRankOther;
    else continue;
    char32_t from = ParseCodePoint(f[0]);
    for (std::string_view v : Split(f[2], ' ')) Add(from, ParseCodePoint(v), rank);
  }
}

std::vector<std::string> CharForms::Candidates(const std::string& ch) const {
  std::u32string cps;
  if (!DecodeUtf8(ch, &cps) || cps.size() != 1) return {ch};
  std::vector<std::pair<int, char32_t>> list{{kRankSelf, cps[0]}};
  if (auto it = forms_.find(cps[0]); it != forms_.end())
    list.insert(list.end(), it->second.begin(), it->second.end());
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (const auto& [rank, c] : list) {
    std::string s = EncodeUtf8(std::u32string(1, c));
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  }
  return out;
}

bool FindJapanese(const std::u32string& hanja, const CharForms& forms,
                  const JapaneseLexicon& lexicon, std::string* word, unsigned* kind) {
  std::vector<std::vector<std::string>> choices;
  std::size_t combos = 1;
  for (char32_t c : hanja) {
    std::vector<std::string> list;
    for (const std::string& cand : forms.Candidates(EncodeUtf8(std::u32string(1, c)))) {
      std::string sjis;
      if (ToSjis(cand, &sjis)) list.push_back(cand);
    }
    if (list.empty()) return false;
    combos *= list.size();
    choices.push_back(std::move(list));
  }
  if (combos > 4096) return false;
  std::vector<std::size_t> index(choices.size(), 0);
  while (true) {
    std::string w;
    for (std::size_t i = 0; i < choices.size(); ++i) w += choices[i][index[i]];
    if (auto it = lexicon.find(w); it != lexicon.end()) {
      *word = w;
      *kind = it->second;
      return true;
    }
    // Next combination, the last character varying fastest.
    std::size_t i = choices.size();
    while (i > 0) {
      --i;
      if (++index[i] < choices[i].size()) break;
      index[i] = 0;
      if (i == 0) return false;
    }
  }
}

bool BreaksInitialSoundRule(char32_t first) {
  int initial = static_cast<int>((first - 0xAC00) / 588);
  int medial = static_cast<int>((first - 0xAC00) % 588 / 28);
  constexpr int kN = 2, kR = 5;
  if (initial == kR) return true;
  return initial == kN && (medial == 2 || medial == 6 || medial == 7 || medial == 12 ||
                           medial == 17 || medial == 20);
}

bool AllSyllables(const std::u32string& s) {
  for (char32_t c : s)
    if (c < 0xAC00 || c > 0xD7A3) return false;
  return true;
}

char32_t NormalisedSyllable(char32_t c) {
  int index = static_cast<int>(c - 0xAC00);
  int initial = index / 588, medial = index % 588 / 28, final = index % 28;
  constexpr int kN = 2, kR = 5, kNone = 11, kS = 19;
  if (initial == kN || initial == kR) initial = kNone;
  if (final == kS) final = 0;
  return static_cast<char32_t>(0xAC00 + initial * 588 + medial * 28 + final);
}

bool IsSinoKoreanReading(const std::u32string& hangul, const std::u32string& hanja,
                         const Readings& readings) {
  for (std::size_t i = 0; i < hangul.size(); ++i) {
    auto it = readings.find(hanja[i]);
    if (it != readings.end() && !it->second.count(NormalisedSyllable(hangul[i]))) return false;
  }
  return true;
}

Readings SingleCharacterReadings(const std::vector<std::string_view>& lines) {
  Readings readings;
  for (std::string_view line : lines) {
    std::vector<std::string_view> f = Split(line, ':');
    std::u32string hangul, hanja;
    if (line.empty() || line[0] == '#' || f.size() < 2 || !DecodeUtf8(f[0], &hangul) ||
        !DecodeUtf8(f[1], &hanja) || hangul.size() != 1 || hanja.size() != 1 ||
        !AllSyllables(hangul) || !IsHanja(hanja[0]))
      continue;
    readings[hanja[0]].insert(NormalisedSyllable(hangul[0]));
  }
  return readings;
}

namespace {

// A spelling that begins with a numeral: Japanese writes a number and its counter without a
// dictionary entry, so the lexicon may know such a spelling only as a place name (一日, 三日).
bool BeginsWithNumeral(const std::u32string& hanja) {
  static const std::u32string kNumerals = U"一二三四五六七八九十百千萬万";
  return kNumerals.find(hanja[0]) != std::u32string::npos;
}

// Whether a spelling is a sure choice for its word. A Sino-Korean reading that the Japanese
// lexicon knows only as the name of a place is not: Japanese place names are not Korean
// words, so a Korean word reaching one usually does so by chance (방전 is 放電, not 方田).
// A word under another sound is sure only as a foreign place name (교토 京都); as a common
// noun it is a dialect or misspelt form of another word (선상 is 船上, not 先生).
bool IsSureChoice(bool sinoKorean, unsigned kind) {
  bool placeOnly = !(kind & (kJaNoun | kJaCountry));
  return sinoKorean != placeOnly;
}

}  // namespace

namespace {

// One spelling of a Hangul word that Japanese has, with what ranks it among the others.
struct Spelling {
  std::string japanese;
  unsigned kind = 0;
  bool sure = false;
  bool field = false;
  int cost = 0;  // relative to the usual cost of its subclass
  std::string subclass;
  // Whether this spelling is the one Japanese uses rather than `other` (listed before it). The
  // costs come from newspaper text and are a rough measure (出場 is cheaper than 出張, 地区
  // than 地球), so they decide only between two spellings of one subclass, against one the
  // lexicon has no sign of use for (the subclass's usual cost, or close to it: 駅舎, 棲息) and
  // for one clearly in use (歴史).
  bool Beats(const Spelling& other) const {
    if (sure != other.sure) return sure;
    if (field != other.field) return field;
    return subclass == other.subclass && !subclass.empty() && other.cost >= -kNoSignOfUse &&
           other.cost <= kNoSignOfUse && cost <= kInUse;
  }
  static constexpr int kNoSignOfUse = 50, kInUse = -1500;
};

}  // namespace

void Derive(std::string_view hanjaList, const CharForms& forms, const JapaneseLexicon& lexicon,
            std::vector<Entry>* nouns, std::vector<Entry>* stems, DeriveStats* stats,
            const JapaneseCosts* costs, const FieldSpellings* field) {
  std::vector<std::string_view> lines = Lines(hanjaList);
  Readings readings = SingleCharacterReadings(lines);
  // A word no cost is known of (no lexicon of costs, or a spelling found only through a
  // variant the costs do not list) counts as the rarest.
  constexpr int kUnknownCost = 1 << 20;

  std::map<std::string, Spelling> best;  // Hangul -> the spelling chosen so far
  std::set<std::string> seen;            // Hangul words of the right shape
  for (std::string_view line : lines) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string_view> f = Split(line, ':');
    if (f.size() < 2) continue;
    ++stats->listed;
    std::u32string hangul, hanja;
    if (!DecodeUtf8(f[0], &hangul) || !DecodeUtf8(f[1], &hanja)) continue;
    if (hangul.size() < 2 || hangul.size() > 4 || hangul.size() != hanja.size() ||
        !AllSyllables(hangul) || !std::all_of(hanja.begin(), hanja.end(), IsHanja) ||
        BreaksInitialSoundRule(hangul[0]))
      continue;
    std::string key(f[0]);
    if (seen.insert(key).second) ++stats->considered;
    Spelling s;
    if (!FindJapanese(hanja, forms, lexicon, &s.japanese, &s.kind)) continue;
    bool sinoKorean = IsSinoKoreanReading(hangul, hanja, readings);
    if (sinoKorean && !(s.kind & (kJaNoun | kJaCountry)) && BeginsWithNumeral(hanja))
      s.kind = 0;  // a number and its counter, not a place
    s.sure = s.kind == 0 || IsSureChoice(sinoKorean, s.kind);
    s.field = field != nullptr && field->count(s.japanese) > 0;
    s.cost = kUnknownCost;
    if (costs != nullptr)
      if (auto it = costs->find(s.japanese); it != costs->end()) {
        s.cost = it->second.relative;
        s.subclass = it->second.subclass;
      }
    auto it = best.find(key);
    if (it == best.end())
      best.emplace(key, std::move(s));
    else if (s.Beats(it->second))
      it->second = std::move(s);
  }
  for (const auto& [hangul, spelling] : best) {
    const std::string& japanese = spelling.japanese;
    const unsigned kind = spelling.kind;
    Entry noun;
    noun.s = hangul;
    noun.d = japanese;
    noun.p = "KA10";
    // A word that is also a common noun keeps no place code: the name is the rarer reading.
    if (!(kind & kJaNoun)) noun.m = (kind & kJaCountry) ? "VNn" : (kind & kJaPlace) ? "VPl" : "";
    nouns->push_back(noun);
    ++stats->nouns;
    if (kind & kJaVerbalNoun) {
      Entry verb;
      verb.s = hangul + "하";
      verb.d = japanese + "する";
      verb.p = "KD0G";
      stems->push_back(verb);
      ++stats->verbs;
    } else if (kind & kJaAdjNoun) {
      Entry adj;
      adj.s = hangul + "하";
      adj.d = japanese + "だ";
      adj.p = "KF1G";
      stems->push_back(adj);
      ++stats->adjectives;
    }
  }
}

std::string FormatSource(Target target, const std::vector<Entry>& entries,
                         std::string_view header) {
  std::string out;
  for (std::string_view line : Lines(header)) {
    out += "# ";
    out += line;
    out += '\n';
  }
  out += target == Target::kMain ? "@target main\n" : "@target stems\n";
  for (const Entry& e : entries) {
    out += e.s + '\t' + e.d + '\t' + e.p;
    if (!e.m.empty()) out += '\t' + e.m;
    out += '\n';
  }
  return out;
}

}  // namespace k2jlex
