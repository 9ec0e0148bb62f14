// Puts the authored and derived sources together into the dictionary source texts.
#include "tools/sinokorean/assemble.h"

#include <deque>
#include <map>
#include <set>
#include <tuple>

#include "tools/sinokorean/derive.h"

namespace k2jlex {

std::string KindOf(Target target, const Entry& e) {
  switch (target) {
    case Target::kModality:
      return "modality pattern";
    case Target::kExclude:
      return "exclusion";
    case Target::kAttached:
      return "noun-attached stem";
    case Target::kStems:
      if (e.p.size() > 2 && e.p[1] == 'D') return "verb";
      if (e.p.size() > 2 && e.p[2] == '2') return "copula";
      return "adjective";
    case Target::kMain:
      break;
  }
  if (e.p.size() < 4) return "other";
  switch (e.p[1]) {
    case 'J':
      return "particle";
    case 'N':
      return "ending";
    case 'P':
      return "phrase";
    case 'C':
      return "adverb";
    case 'A':
      if (e.p == "KA10") return "noun";
      if (e.p == "KA11") return "pronoun";
      if (e.p == "KA12") return "numeral";
      if (e.p == "KA13") return "counter";
      if (e.p[2] == '2') return "adverb";
      if (e.p[2] == '3') return "conjunction";
      if (e.p[2] == '4') return "interjection";
      if (e.p[2] == '5') return "determiner";
      return "other word";
    default:
      return "other";
  }
}

namespace {

bool IsCache(Target t) { return t != Target::kMain; }

bool AllHanja(const std::string& text) {
  std::u32string cps;
  if (!DecodeUtf8(text, &cps) || cps.empty()) return false;
  for (char32_t c : cps)
    if (!IsHanja(c)) return false;
  return true;
}

}  // namespace

Assembly Assemble(const std::vector<SourceFile>& authored,
                  const std::vector<SourceFile>& derived) {
  Assembly out;
  // Authored words: main-dictionary keys of content words and stems, which derived entries
  // must not duplicate.
  // Particle and ending keys: a derived noun of the same spelling (보고 報告, 세요 細腰) would
  // make every word ending in it look like a known noun to the analysis.
  std::set<std::string> authoredWords, authoredStems, authoredGrammar, excluded;
  // Authored nouns written in kanji alone: an authored reading corrects the derived one
  // (복원 復元, not 復員), and the derived 하 verb of that noun is corrected with it.
  std::map<std::string, std::string> authoredKanjiNouns, derivedNouns;
  std::deque<Entry> corrected;
  // The rule numbers of the entries listed so far, by target, key, P and D: one sense may
  // be listed again only with another rule that chooses it (눈 目 after one rule's context,
  // 눈 目 after another's); an untied repetition adds nothing.
  std::map<std::tuple<Target, std::string, std::string, std::string>, std::set<long>> seen;
  int attached = 0;
  std::vector<std::pair<Target, const Entry*>> mainEntries, cacheEntries;

  for (const SourceFile& file : authored) {
    for (const Entry& e : file.entries) {
      std::vector<std::string> why;
      CheckEntry(file.target, e, &why);
      std::set<long>& rules = seen[{file.target,
                                    e.s + "\t" + std::to_string(e.kind) + e.code + "\t" +
                                        e.part1 + "\t" + e.part2 + "\t" + e.part3,
                                    e.p, e.d}];
      if (!rules.empty() && (e.t == 0 || rules.count(0) != 0 || !rules.insert(e.t).second))
        why.push_back("the same S, P and D are already listed");
      rules.insert(e.t);
      if (file.target == Target::kAttached && ++attached > 100)
        why.push_back("the cache of noun-attached stems holds at most 100 entries");
      if (!why.empty()) {
        std::string all;
        for (const std::string& w : why) all += (all.empty() ? "" : "; ") + w;
        out.problems.push_back({e.file, e.line, e.s + "\t" + e.d + "\t" + e.p, all});
        continue;
      }
      ++out.authoredCounts[KindOf(file.target, e)];
      if (file.target == Target::kExclude) {
        excluded.insert(e.s);
      } else if (file.target == Target::kMain) {
        if (e.p[1] == 'A' || e.p[1] == 'P') authoredWords.insert(e.s);
        if (e.p[1] == 'J' || e.p[1] == 'N') authoredGrammar.insert(e.s);
        if (e.p == "KA10" && AllHanja(e.d)) authoredKanjiNouns.emplace(e.s, e.d);
        mainEntries.push_back({file.target, &e});
      } else {
        if (file.target == Target::kStems || file.target == Target::kAttached)
          authoredStems.insert(e.s);
        cacheEntries.push_back({file.target, &e});
      }
    }
  }

  // The 해-form of every 하 stem (대해 of 대하, 조용해 of 조용하): a derived noun of that
  // spelling (大海, 兆溶解) would take the verb form before the analysis sees 하 + 어.
  std::set<std::string> haForms;
  const std::string ha = "하", hae = "해";
  for (const auto* files : {&authored, &derived})
    for (const SourceFile& file : *files) {
      if (file.target != Target::kStems) continue;
      for (const Entry& e : file.entries)
        if (e.s.size() > ha.size() && e.s.compare(e.s.size() - ha.size(), ha.size(), ha) == 0)
          haForms.insert(e.s.substr(0, e.s.size() - ha.size()) + hae);
    }

  for (const SourceFile& file : derived)
    if (file.target == Target::kMain)
      for (const Entry& e : file.entries)
        if (e.p == "KA10") derivedNouns.emplace(e.s, e.d);

  for (const SourceFile& file : derived) {
    for (const Entry& derivedEntry : file.entries) {
      const Entry* entry = &derivedEntry;
      if (file.target == Target::kStems && entry->s.size() > ha.size() &&
          entry->s.compare(entry->s.size() - ha.size(), ha.size(), ha) == 0) {
        const std::string noun = entry->s.substr(0, entry->s.size() - ha.size());
        auto authoredNoun = authoredKanjiNouns.find(noun);
        auto derivedNoun = derivedNouns.find(noun);
        if (authoredNoun != authoredKanjiNouns.end() && derivedNoun != derivedNouns.end() &&
            authoredNoun->second != derivedNoun->second &&
            entry->d == derivedNoun->second + "する") {
          corrected.push_back(*entry);
          corrected.back().d = authoredNoun->second + "する";
          entry = &corrected.back();
        }
      }
      const Entry& e = *entry;
      std::vector<std::string> why;
      if (!CheckEntry(file.target, e, &why)) {
        ++out.derivedRejected;
        continue;
      }
      bool shadowed = file.target == Target::kMain
                          ? authoredWords.count(e.s) > 0 || authoredGrammar.count(e.s) > 0 ||
                                excluded.count(e.s) > 0 || haForms.count(e.s) > 0
                          : authoredStems.count(e.s) > 0 || excluded.count(e.s) > 0;
      if (shadowed) {
        ++out.derivedShadowed;
        continue;
      }
      ++out.derivedCounts[KindOf(file.target, e)];
      (IsCache(file.target) ? cacheEntries : mainEntries).push_back({file.target, &e});
    }
  }

  // Becoming so: every 하 adjective also gives its -해지다 verb (조용해지다 静かになる, 쌀쌀해지다
  // 肌寒くなる), unless that stem is listed already.
  const std::string become = "해지", i = "い", da = "だ";
  std::set<std::string> stemsListed = authoredStems;
  for (const auto& [target, e] : cacheEntries)
    if (target == Target::kStems) stemsListed.insert(e->s);
  std::vector<const Entry*> haAdjectives;
  for (const auto& [target, e] : cacheEntries)
    if (target == Target::kStems && e->p == "KF1G" && e->s.size() > ha.size() &&
        e->s.compare(e->s.size() - ha.size(), ha.size(), ha) == 0)
      haAdjectives.push_back(e);
  for (const Entry* a : haAdjectives) {
    Entry v = *a;
    v.s = a->s.substr(0, a->s.size() - ha.size()) + become;
    if (a->d.size() > i.size() && a->d.compare(a->d.size() - i.size(), i.size(), i) == 0)
      v.d = a->d.substr(0, a->d.size() - i.size()) + "くなる";
    else if (a->d.size() > da.size() && a->d.compare(a->d.size() - da.size(), da.size(), da) == 0)
      v.d = a->d.substr(0, a->d.size() - da.size()) + "になる";
    else
      continue;
    v.p = "KD01";
    v.t = 0;
    if (!stemsListed.insert(v.s).second) continue;
    std::vector<std::string> why;
    if (!CheckEntry(Target::kStems, v, &why)) continue;
    corrected.push_back(std::move(v));
    ++out.derivedCounts[KindOf(Target::kStems, corrected.back())];
    cacheEntries.push_back({Target::kStems, &corrected.back()});
  }

  for (const auto& [target, e] : mainEntries) out.mainSource += MainSourceLine(*e);
  int id = 0;
  for (const auto& [target, e] : cacheEntries) out.cacheSource += CacheSourceLine(target, *e, ++id);
  return out;
}

}  // namespace k2jlex
