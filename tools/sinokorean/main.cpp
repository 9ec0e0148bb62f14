// sinokorean: the Korean-to-Japanese lexicon tool.
//   sinokorean derive --hanja F --variants F --mappings F --forms F --mecab F [--field F]
//                     --nouns OUT --stems OUT
//       derives Sino-Korean nouns and their 하 verbs and adjectives from open data, choosing
//       among a word's spellings the field's (F) and then the commonest in Japanese;
//   sinokorean derive-j2k --hanja F --variants F --mappings F --forms F --mecab F --readings F
//                         [--korean F] --out OUT
//       derives the Sino-Japanese nouns, verbal nouns and adjectival nouns of the
//       Japanese-to-Korean dictionary with their Korean readings (an adjectival or verbal noun
//       takes the adjective or the verb in 하다 the Korean word list F has for its reading);
//   sinokorean loanwords --mecab F --korean F --korean-affixes F --hanja F [--exclude F]...
//                        [--k2j-nouns OUT --k2j-stems OUT] [--j2k OUT] [--pairs OUT]
//       pairs the katakana nouns of the Japanese lexicon with the Korean word list's loanwords;
//   sinokorean katakana-nouns --mecab F --out OUT
//       writes the katakana nouns and country names of the Japanese lexicon, with their word
//       costs, as a C++ table (the engine matches unknown loanwords against them by sound);
//   sinokorean check FILE...
//       checks authored source files and prints every faulty line;
//   sinokorean assemble --main OUT --cache OUT [--derived FILE]... FILE...
//       checks, merges (authored entries win) and writes "JisKJ.src" and "YongUnKJ.src";
//   sinokorean j2k-assemble --groups F [--out OUT] [--derived FILE]... FILE...
//       the same for the Japanese-to-Korean lexicon: checks the entries against the
//       conjugation groups F of the Korean generation and writes "jisjk.src.txt" (without
//       --out it only checks).
// Exits with 1 on a fault in an authored file or an unreadable input, 2 on a usage error.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/sinokorean/assemble.h"
#include "tools/sinokorean/derive.h"
#include "tools/sinokorean/j2k_derive.h"
#include "tools/sinokorean/j2k_lexicon.h"
#include "tools/sinokorean/lexicon.h"
#include "tools/sinokorean/loanwords.h"

namespace {

using namespace k2jlex;

struct Args {
  std::map<std::string, std::vector<std::string>> options;
  std::vector<std::string> files;
};

Args ParseArgs(int argc, char** argv) {
  Args args;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--", 0) == 0 && i + 1 < argc) args.options[a.substr(2)].push_back(argv[++i]);
    else args.files.push_back(a);
  }
  return args;
}

bool Read(const std::string& path, std::string* bytes) {
  if (plat::ReadWholeFile(path, bytes)) return true;
  std::fprintf(stderr, "sinokorean: cannot read %s\n", path.c_str());
  return false;
}

bool Write(const std::string& path, const std::string& bytes) {
  if (plat::WriteFileAtomic(path, bytes)) return true;
  std::fprintf(stderr, "sinokorean: cannot write %s\n", path.c_str());
  return false;
}

std::string One(const Args& a, const char* name) {
  auto it = a.options.find(name);
  return it == a.options.end() || it->second.empty() ? std::string() : it->second.back();
}

// The inputs both derivations read: the hanja list, the Japanese lexicon and the character forms.
struct DeriveInputs {
  std::string hanja, mecab;
  CharForms forms;
};

// Checks that the common options and those in `need` are given and reads the inputs. Returns 0,
// or the exit code.
int ReadDeriveInputs(const Args& a, const char* command, std::vector<const char*> need,
                     DeriveInputs* in) {
  need.insert(need.end(), {"hanja", "variants", "mappings", "forms", "mecab"});
  for (const char* option : need)
    if (One(a, option).empty()) {
      std::fprintf(stderr, "sinokorean %s: --%s is missing\n", command, option);
      return 2;
    }
  std::string variants, mappings, forms;
  if (!Read(One(a, "hanja"), &in->hanja) || !Read(One(a, "variants"), &variants) ||
      !Read(One(a, "mappings"), &mappings) || !Read(One(a, "forms"), &forms) ||
      !Read(One(a, "mecab"), &in->mecab))
    return 1;
  in->forms.AddAuthoredForms(forms);
  in->forms.AddUnihanMappings(mappings);
  in->forms.AddUnihanVariants(variants);
  return 0;
}

int NotMecab(const Args& a) {
  std::fprintf(stderr, "sinokorean: %s is not a UTF-8 MeCab system dictionary\n",
               One(a, "mecab").c_str());
  return 1;
}

int Derive(const Args& a) {
  DeriveInputs in;
  if (int rc = ReadDeriveInputs(a, "derive", {"nouns", "stems"}, &in)) return rc;
  JapaneseLexicon lexicon;
  JapaneseCosts costs;
  if (!ReadMecabDictionary(in.mecab, &lexicon, &costs)) return NotMecab(a);
  FieldSpellings field;
  if (!One(a, "field").empty()) {
    std::string text;
    if (!Read(One(a, "field"), &text)) return 1;
    field = ReadFieldSpellings(text);
  }
  const std::string& hanja = in.hanja;
  const CharForms& charForms = in.forms;
  std::vector<Entry> nouns, stems;
  DeriveStats stats;
  k2jlex::Derive(hanja, charForms, lexicon, &nouns, &stems, &stats, &costs, &field);
  const char* header =
      "Derived at build time from the Hangul-to-hanja word list, the Unihan variants and the\n"
      "Japanese lexicon; do not edit: add or correct words in the authored sources instead.";
  if (!Write(One(a, "nouns"), FormatSource(Target::kMain, nouns, header)) ||
      !Write(One(a, "stems"), FormatSource(Target::kStems, stems, header)))
    return 1;
  std::printf("sinokorean: %d word pairs listed, %d considered: %d nouns, %d verbs, %d adjectives\n",
              stats.listed, stats.considered, stats.nouns, stats.verbs, stats.adjectives);
  return 0;
}

int DeriveJ2k(const Args& a) {
  DeriveInputs in;
  std::string unihanReadings;
  if (int rc = ReadDeriveInputs(a, "derive-j2k", {"readings", "out"}, &in)) return rc;
  if (!Read(One(a, "readings"), &unihanReadings)) return 1;
  j2klex::KanjiNouns nouns;
  if (!j2klex::ReadKanjiNouns(in.mecab, &nouns)) return NotMecab(a);
  j2klex::OnReadings on;
  on.AddUnihanReadings(unihanReadings);
  j2klex::CharacterSounds sounds;
  sounds.AddUnihanReadings(unihanReadings);
  sounds.AddHanjaList(Lines(in.hanja), in.forms);
  j2klex::KoreanPredicates predicates;
  const bool korean = !One(a, "korean").empty();
  if (korean) {
    std::string dic;
    if (!Read(One(a, "korean"), &dic)) return 1;
    predicates = j2klex::ReadKoreanPredicates(dic);
  }
  std::vector<j2klex::DerivedWord> words;
  j2klex::J2kDeriveStats stats;
  j2klex::DeriveJapaneseToKorean(in.hanja, in.forms, nouns, on, sounds, &words, &stats,
                                 korean ? &predicates : nullptr);
  const char* header =
      "Derived at build time from the Japanese lexicon, the Hangul-to-hanja word list and the\n"
      "Unihan readings and variants; do not edit: add or correct words in the authored sources.";
  if (!Write(One(a, "out"), j2klex::FormatDerivedSource(words, header))) return 1;
  std::printf("sinokorean: %d kanji nouns: %d read from the word list, %d by their characters; "
              "%d left out as read natively, %d without a Korean sound, %d as native counts; "
              "%d verbal nouns, %d adjectival nouns; left as plain nouns where Korean lacks the "
              "predicate: %d verbal, %d adjectival; %d read by characters left out; %d read by "
              "a later spelling of the word list that the Korean word list has\n",
              stats.nouns, stats.fromWordList, stats.fromCharacters, stats.nativeReadings,
              stats.unread, stats.counts, stats.verbalNouns, stats.adjectivalNouns,
              stats.verbalNounsUnattested, stats.adjectivalNounsUnattested,
              stats.unvouchedByCharacters, stats.spellingsKoreanUses);
  return 0;
}

// The katakana nouns as a C++ table for the engine: words of three kana or more that are not
// the reading of a native word.
int KatakanaNouns(const Args& a) {
  if (One(a, "mecab").empty() || One(a, "out").empty()) {
    std::fprintf(stderr, "sinokorean katakana-nouns: --mecab and --out needed\n");
    return 2;
  }
  std::string mecab;
  if (!Read(One(a, "mecab"), &mecab)) return 1;
  JapaneseLoanLexicon japanese;
  if (!ReadKatakanaNouns(mecab, &japanese, /*countries=*/true)) return NotMecab(a);
  std::string out =
      "// Generated at build time by sinokorean katakana-nouns from the katakana nouns of the\n"
      "// Japanese lexicon (IPADIC); do not edit.\n"
      "#include \"engines/k2j/generation/loanword_sounds.h\"\n\n"
      "namespace k2j {\n\nconst KatakanaNoun kKatakanaNouns[] = {\n";
  std::size_t count = 0;
  for (const auto& [katakana, noun] : japanese.nouns) {
    const bool native = japanese.nativeReadings.count(katakana) != 0 && !(noun.kind & kJaCountry);
    if (katakana.size() < 9 || native || katakana.find("・") != std::string::npos) continue;
    out += "    {\"" + katakana + "\", " + std::to_string(noun.cost) + "},\n";
    ++count;
  }
  out += "};\n\nconst std::size_t kKatakanaNounCount = " + std::to_string(count) +
         ";\n\n}  // namespace k2j\n";
  if (!Write(One(a, "out"), out)) return 1;
  std::printf("sinokorean: %zu katakana nouns for the loanwords by sound\n", count);
  return 0;
}

int Loanwords(const Args& a) {
  for (const char* need : {"mecab", "korean", "korean-affixes", "hanja"})
    if (One(a, need).empty()) {
      std::fprintf(stderr, "sinokorean loanwords: --%s is missing\n", need);
      return 2;
    }
  bool k2j = !One(a, "k2j-nouns").empty() && !One(a, "k2j-stems").empty();
  if (!k2j && One(a, "j2k").empty()) {
    std::fprintf(stderr, "sinokorean loanwords: --k2j-nouns and --k2j-stems, or --j2k, needed\n");
    return 2;
  }
  std::string mecab, korean, affixes, hanja;
  if (!Read(One(a, "mecab"), &mecab) || !Read(One(a, "korean"), &korean) ||
      !Read(One(a, "korean-affixes"), &affixes) || !Read(One(a, "hanja"), &hanja))
    return 1;
  JapaneseLoanLexicon japanese;
  if (!ReadKatakanaNouns(mecab, &japanese)) return NotMecab(a);
  std::set<std::string> words = ReadKoreanNouns(korean, affixes);
  if (words.empty()) {
    std::fprintf(stderr, "sinokorean: %s holds no Korean nouns\n", One(a, "korean").c_str());
    return 1;
  }
  LoanExclusions exclusions;
  if (auto it = a.options.find("exclude"); it != a.options.end())
    for (const std::string& path : it->second) {
      std::string text;
      if (!Read(path, &text)) return 1;
      exclusions.Add(text);
    }
  LoanwordModel model(&words);
  LoanStats stats;
  std::vector<LoanPair> pairs =
      MatchLoanwords(japanese, model, ReadSinoKoreanWords(hanja), exclusions, &stats);
  std::vector<LoanPair> forKorean = ChooseForKorean(pairs);
  std::vector<LoanPair> forJapanese = ChooseForJapanese(pairs);
  std::vector<Entry> nouns, stems;
  LoanEntries(forKorean, &nouns, &stems);
  const char* header =
      "Loanwords derived at build time from the Korean word list and the katakana nouns of the\n"
      "Japanese lexicon; do not edit: add or correct words in the authored sources instead.";
  if (k2j && (!Write(One(a, "k2j-nouns"), FormatSource(Target::kMain, nouns, header)) ||
              !Write(One(a, "k2j-stems"), FormatSource(Target::kStems, stems, header))))
    return 1;
  if (!One(a, "j2k").empty() && !Write(One(a, "j2k"), J2kLoanSource(forJapanese, header)))
    return 1;
  if (!One(a, "pairs").empty()) {
    std::string listing;
    for (const LoanPair& p : pairs)
      listing += p.katakana + '\t' + p.hangul + '\t' + std::to_string(p.penalty) + '\t' +
                 std::to_string(p.cost) + '\n';
    if (!Write(One(a, "pairs"), listing)) return 1;
  }
  std::printf("sinokorean: %d katakana nouns, %d with a Korean spelling in the word list; refused "
              "%d read like native words, %d Sino-Korean, %d of one syllable, %d excluded; "
              "%zu pairs: %zu Korean loanwords (%zu nouns, %zu verbs and adjectives), "
              "%zu katakana words\n",
              stats.katakanaNouns, stats.matched, stats.refusedNative, stats.refusedSino,
              stats.refusedShort, stats.refusedListed, pairs.size(), forKorean.size(),
              nouns.size(), stems.size(), forJapanese.size());
  return 0;
}

bool Load(const std::vector<std::string>& paths, std::vector<SourceFile>* files,
          std::vector<Problem>* problems) {
  for (const std::string& path : paths) {
    std::string text;
    if (!Read(path, &text)) return false;
    files->push_back(ParseSource(path, text, problems));
  }
  return true;
}

int Assemble(const Args& a, bool write) {
  std::vector<SourceFile> authored, derived;
  std::vector<Problem> problems, derivedProblems;
  if (!Load(a.files, &authored, &problems)) return 1;
  auto it = a.options.find("derived");
  if (it != a.options.end() && !Load(it->second, &derived, &derivedProblems)) return 1;
  Assembly result = k2jlex::Assemble(authored, derived);
  problems.insert(problems.end(), result.problems.begin(), result.problems.end());
  for (const Problem& p : problems)
    std::fprintf(stderr, "%s:%d: %s\n    %s\n", p.file.c_str(), p.line, p.why.c_str(),
                 p.text.c_str());
  int authoredTotal = 0, derivedTotal = 0;
  for (const auto& [kind, n] : result.authoredCounts)
    if (kind != "exclusion") authoredTotal += n;
  for (const auto& [kind, n] : result.derivedCounts) derivedTotal += n;
  std::printf("sinokorean: %d authored entries", authoredTotal);
  for (const auto& [kind, n] : result.authoredCounts) std::printf(", %d %s", n, kind.c_str());
  std::printf("\n");
  if (!derived.empty()) {
    std::printf("sinokorean: %d derived entries", derivedTotal);
    for (const auto& [kind, n] : result.derivedCounts) std::printf(", %d %s", n, kind.c_str());
    std::printf("; %d replaced by authored entries or left out, %d rejected\n",
                result.derivedShadowed,
                result.derivedRejected + static_cast<int>(derivedProblems.size()));
  }
  if (!problems.empty()) {
    std::fprintf(stderr, "sinokorean: %zu faulty authored lines\n", problems.size());
    return 1;
  }
  if (write) {
    if (One(a, "main").empty() || One(a, "cache").empty()) {
      std::fprintf(stderr, "sinokorean assemble: --main and --cache are needed\n");
      return 2;
    }
    if (!Write(One(a, "main"), result.mainSource) || !Write(One(a, "cache"), result.cacheSource))
      return 1;
  }
  return 0;
}

void PrintCounts(const char* what, int total, const std::map<std::string, int>& counts) {
  std::printf("sinokorean: %d %s entries", total, what);
  for (const auto& [kind, n] : counts) std::printf(", %d %s", n, kind.c_str());
}

int AssembleJ2k(const Args& a) {
  std::string groupText;
  j2klex::ConjugationGroups groups;
  if (One(a, "groups").empty()) {
    std::fprintf(stderr, "sinokorean j2k-assemble: --groups is missing\n");
    return 2;
  }
  if (!Read(One(a, "groups"), &groupText)) return 1;
  if (!groups.Load(groupText)) {
    std::fprintf(stderr, "sinokorean: %s holds no conjugation table\n", One(a, "groups").c_str());
    return 1;
  }
  std::vector<Problem> problems, derivedProblems;
  auto load = [&](const std::vector<std::string>& paths, std::vector<j2klex::SourceFile>* files,
                  std::vector<Problem>* found) {
    for (const std::string& path : paths) {
      std::string text;
      if (!Read(path, &text)) return false;
      files->push_back(j2klex::ParseSource(path, text, found));
    }
    return true;
  };
  std::vector<j2klex::SourceFile> authored, derived;
  if (!load(a.files, &authored, &problems)) return 1;
  auto it = a.options.find("derived");
  if (it != a.options.end() && !load(it->second, &derived, &derivedProblems)) return 1;
  j2klex::Assembly result = j2klex::Assemble(authored, derived, groups);
  problems.insert(problems.end(), result.problems.begin(), result.problems.end());
  for (const Problem& p : problems)
    std::fprintf(stderr, "%s:%d: %s\n    %s\n", p.file.c_str(), p.line, p.why.c_str(),
                 p.text.c_str());
  int authoredTotal = 0, derivedTotal = 0;
  for (const auto& [kind, n] : result.authoredCounts) authoredTotal += n;
  for (const auto& [kind, n] : result.derivedCounts) derivedTotal += n;
  PrintCounts("authored Japanese-to-Korean", authoredTotal, result.authoredCounts);
  std::printf("; %zu rejected\n", problems.size());
  if (!derived.empty()) {
    PrintCounts("derived Japanese-to-Korean", derivedTotal, result.derivedCounts);
    std::printf("; %d replaced by authored words, %d rejected\n", result.derivedShadowed,
                result.derivedRejected + static_cast<int>(derivedProblems.size()));
  }
  std::printf("sinokorean: the entries name %zu of the selection rules\n", result.rules.size());
  if (!problems.empty()) {
    std::fprintf(stderr, "sinokorean: %zu faulty authored lines\n", problems.size());
    return 1;
  }
  if (!One(a, "out").empty() && !Write(One(a, "out"), result.source)) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  Args args = ParseArgs(argc, argv);
  if (command == "derive") return Derive(args);
  if (command == "derive-j2k") return DeriveJ2k(args);
  if (command == "loanwords") return Loanwords(args);
  if (command == "katakana-nouns") return KatakanaNouns(args);
  if (command == "check") return Assemble(args, false);
  if (command == "assemble") return Assemble(args, true);
  if (command == "j2k-assemble") return AssembleJ2k(args);
  std::fprintf(stderr, "usage: sinokorean derive|derive-j2k|loanwords|katakana-nouns|check|assemble|j2k-assemble ... "
                       "(see the source)\n");
  return 2;
}
