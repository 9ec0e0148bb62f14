// Reading, checking and assembling the Japanese-to-Korean lexicon sources.
#include "tools/sinokorean/j2k_lexicon.h"

#include <cstdlib>

namespace j2klex {
namespace {

using k2jlex::SplitTabs;

// Field widths of a record, in bytes of the engine's code pages.
constexpr std::size_t kSurfaceBytes = 30, kKoreanBytes = 30, kSemanticBytes = 20,
                      kFeatureBytes = 20;
constexpr int kRuleCount = 6071;  // the selection rules a record may name
constexpr std::size_t kMarkerLength = 4;

// Empty surfaces are stored under these keys, one per ending letter.
struct EmptyKey {
  const char* key;
  char letter;
};
constexpr EmptyKey kEmptyKeys[] = {{"D", 'U'}, {"I", 'T'}, {"V", 'S'}};

bool IsEndingLetter(char c) { return c >= 'S' && c <= 'V'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The form characters an ending's class code carries after its class digit: the verb forms
// 0-17 as '0' + form, or the adjective forms.
bool IsVerbFormChar(char c) { return c >= '0' && c <= 'A'; }
bool IsEndingKoreanForm(char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'C'); }
// A verb's conjugation class: '0' + 0..13, or '>' for a record holding a whole form.
bool IsConjugationClass(char c) { return c >= '0' && c <= '>'; }

// A surface whose first character is hiragana, katakana or the long-vowel mark.
bool BeginsWithKana(const std::string& surface) {
  std::u32string decoded;
  return k2jlex::DecodeUtf8(surface, &decoded) && !decoded.empty() && decoded[0] >= U'\u3041' &&
         decoded[0] <= U'\u30FF';
}

void Width(std::vector<std::string>* why, const char* name, std::size_t bytes, std::size_t max) {
  if (bytes > max)
    why->push_back(std::string(name) + " has " + std::to_string(bytes) + " bytes, at most " +
                   std::to_string(max) + " fit");
}

void CheckClassField(const Entry& e, const ConjugationGroups& groups,
                     std::vector<std::string>* why) {
  const std::string& c = e.cls;
  if (c.size() != 4) {
    why->push_back("the class field has four characters: letter, class digit, two more");
    return;
  }
  const char letter = c[0], digit = c[1];
  if (letter < 'A' || letter > 'V') why->push_back("the class letter is one of A-V");
  if (!IsAsciiDigit(digit)) why->push_back("the second character of the class is a digit");
  // The letter O only orders a kanji noun behind the verb it is made from (休み after 休む).
  // Before a kana word the analysis itself decides between it and a particle of the same kana,
  // and an O there would put the particle first whatever follows (もの read as も + の).
  if (letter == 'O' && BeginsWithKana(e.surface))
    why->push_back("the class letter O is for kanji-first nouns; a word beginning in kana has N "
                   "(the analysis orders it against a particle itself)");
  for (const EmptyKey& k : kEmptyKeys)
    if (e.surface == k.key && letter != k.letter)
      why->push_back(std::string("the key \"") + k.key + "\" holds the default endings of letter " +
                     k.letter);
  switch (letter) {
    case 'S':
      if (digit != '5' || !IsVerbFormChar(c[2]))
        why->push_back("a verb ending is S5 followed by the form it follows ('0'-'A')");
      break;
    case 'T':
      if (digit != '5' || (c[2] != '0' && c[2] != 'x'))
        why->push_back("an adjective ending is T50 or T5x");
      break;
    case 'U':
      if (digit != '5' || (c[2] != '0' && c[2] != 'X'))
        why->push_back("an adjectival-noun ending is U50 or U5X");
      break;
    case 'V':
      if (digit != '4') why->push_back("a whole verb form (letter V) has the class digit 4");
      break;
    default:
      if (digit == '5') why->push_back("an ending (class digit 5) has the letter S, T or U");
  }
  if (IsEndingLetter(letter) && letter != 'V') {
    if (e.korean.empty() || !IsEndingKoreanForm(e.korean[0]))
      why->push_back("an ending's Korean text begins with its form character ('0'-'9', 'A'-'C')");
    return;
  }
  const bool predicate = digit == '4' || digit == '7' || digit == '8';
  if (digit == '4' && !IsConjugationClass(c[3]))
    why->push_back("a verb's fourth class character is its conjugation class ('0'-'=' or '>')");
  if (predicate) {
    const std::string& k = e.korean;
    if (k.size() < kMarkerLength || !groups.Has(std::string_view(k).substr(k.size() - kMarkerLength)))
      why->push_back("a predicate's Korean text ends in a conjugation marker of the tables "
                     "(\"&A1@\", \"$11@\", \"%11@\")");
  }
}

void CheckCodes(const Entry& e, std::vector<std::string>* why) {
  if (e.semantic.size() % 3 != 0) why->push_back("semantic codes have three letters each");
  for (char ch : e.semantic)
    if (!IsAsciiLetter(ch)) {
      why->push_back("semantic codes are letters");
      break;
    }
  Width(why, "the semantic codes", e.semantic.size(), kSemanticBytes);
  if (e.features.size() % 2 != 0) why->push_back("features have two characters each");
  for (char ch : e.features)
    if (!IsAsciiLetter(ch) && !IsAsciiDigit(ch)) {
      why->push_back("features are letters and digits");
      break;
    }
  Width(why, "the features", e.features.size(), kFeatureBytes);
  if (e.dic.size() != 2 || !IsUpper(e.dic[0]) || !IsUpper(e.dic[1]))
    why->push_back("the dictionary code has two capital letters (\"GN\" general)");
  if (!e.rule.empty()) {
    bool digits = e.rule.size() <= 5;
    for (char ch : e.rule) digits = digits && IsAsciiDigit(ch);
    const int n = digits ? std::atoi(e.rule.c_str()) : 0;
    if (n < 1 || n >= kRuleCount)
      why->push_back("the rule is a number of the selection rules, 1 to " +
                     std::to_string(kRuleCount - 1));
  }
}

}  // namespace

SourceFile ParseSource(std::string_view path, std::string_view text,
                       std::vector<Problem>* problems) {
  SourceFile file;
  file.path = std::string(path);
  k2jlex::ForEachSourceLine(text, [&](int lineNo, std::string_view line) {
    auto problem = [&](std::string why) {
      problems->push_back({file.path, lineNo, std::string(line), std::move(why)});
    };
    std::u32string decoded;
    if (!k2jlex::DecodeUtf8(line, &decoded)) {
      problem("not UTF-8");
      return;
    }
    std::vector<std::string> f = SplitTabs(line);
    if (f.size() < 3 || f.size() > 7) {
      problem("an entry has 3 to 7 fields: SURFACE KOREAN CLASS [SEMANTIC [FEATURES [DIC [RULE]]]]");
      return;
    }
    Entry e;
    e.surface = f[0];
    e.korean = f[1];
    e.cls = f[2];
    if (f.size() > 3) e.semantic = f[3];
    if (f.size() > 4) e.features = f[4];
    if (f.size() > 5 && !f[5].empty()) e.dic = f[5];
    if (f.size() > 6) e.rule = f[6];
    e.file = file.path;
    e.line = lineNo;
    file.entries.push_back(std::move(e));
  });
  return file;
}

bool ConjugationGroups::Load(std::string_view text) {
  char table = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    std::string_view line = text.substr(pos, eol == std::string_view::npos ? eol : eol - pos);
    pos = eol == std::string_view::npos ? text.size() : eol + 1;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // "[KIND NAME MARKER FORMS]"
      std::vector<std::string> words;
      std::size_t at = 1;
      while (at < line.size()) {
        std::size_t end = line.find_first_of(" ]", at);
        if (end == std::string_view::npos) end = line.size();
        if (end > at) words.emplace_back(line.substr(at, end - at));
        at = end + 1;
      }
      table = words.size() >= 3 && words[2].size() == 1 ? words[2][0] : 0;
      continue;
    }
    // "GROUP ..." lines name a group by their first two characters.
    if (table != 0 && line.size() >= 3 && line[2] == ' ' && line.substr(0, 6) != "groups")
      markers_.insert(std::string(1, table) + std::string(line.substr(0, 2)) + "@");
  }
  return !markers_.empty();
}

bool ConjugationGroups::Has(std::string_view marker) const {
  return markers_.count(std::string(marker)) != 0;
}

bool CheckEntry(const Entry& e, const ConjugationGroups& groups, std::vector<std::string>* why) {
  const std::size_t before = why->size();
  std::string sjis, ks;
  if (e.surface.empty()) why->push_back("the surface is empty");
  if (!k2jlex::ToSjis(e.surface, &sjis)) why->push_back("the surface has no Shift_JIS form");
  else Width(why, "the surface", sjis.size(), kSurfaceBytes);
  if (!k2jlex::ToKs(e.korean, &ks)) why->push_back("the Korean text has no KS X 1001 form");
  else Width(why, "the Korean text", ks.size(), kKoreanBytes);
  CheckClassField(e, groups, why);
  CheckCodes(e, why);
  return why->size() == before;
}

std::string SourceLine(const Entry& e) {
  // The dump writes a rule as its number minus one (the record keeps the number, 0 for none).
  const std::string rule = e.rule.empty() ? "" : std::to_string(std::atoi(e.rule.c_str()) - 1);
  std::string line;
  for (const std::string* f : {&e.surface, &e.korean, &e.cls, &e.semantic, &e.features, &e.dic,
                               &rule}) {
    line += *f;
    line += '\t';
  }
  return line + "\n";
}

std::string KindOf(const Entry& e) {
  if (e.cls.size() < 2) return "other";
  switch (e.cls[0]) {
    case 'S': return "verb ending";
    case 'T': return "adjective ending";
    case 'U': return "adjectival-noun ending";
    case 'V': return "whole verb form";
    default: break;
  }
  const char sub = e.cls.size() > 2 ? e.cls[2] : '0';
  switch (e.cls[1]) {
    case '0': return "adnominal";
    case '1': return sub == '2' ? "pronoun" : sub == '3' ? "proper noun" : "noun";
    case '2': return "particle";
    case '3': return sub == '1' ? "conjunction" : "adverb";
    case '4': return "verb";
    case '6': return "symbol";
    case '7': return "adjective";
    case '8': return "adjectival noun";
    default: return std::string("class ") + e.cls[1];
  }
}

namespace {

// The kind of word a record is, for letting an authored word replace derived ones: its class
// digit (nouns, pronouns and counters alike are 1, adjectival nouns 8). Endings have none.
char WordKind(const Entry& e) {
  if (e.cls.size() < 2 || IsEndingLetter(e.cls[0])) return 0;
  return e.cls[1];
}

// The Korean of a word up to its conjugation marker: 유효 for the adjectival noun "유효%A1@" and
// for the noun "유효".
std::string_view KoreanWord(const Entry& e) {
  const std::string_view korean = e.korean;
  return korean.substr(0, korean.find_first_of("&$%"));
}

// The authored words of each spelling, by kind and Korean word.
class AuthoredWords {
 public:
  void Add(const Entry& e) {
    if (const char kind = WordKind(e)) words_[e.surface].emplace(kind, KoreanWord(e));
  }
  // A derived record gives way to an authored word of its spelling and kind. One of another kind
  // stays only where an authored word of the spelling says the same Korean word (the noun 유효
  // beside the authored adjectival noun 유효하다): a character reading the authors did not
  // choose (대장부 beside 괜찮다) would take the word's place in some sentences.
  bool Replaces(const Entry& derived) const {
    const auto found = words_.find(derived.surface);
    if (found == words_.end()) return false;
    const char kind = WordKind(derived);
    bool vouched = false;
    for (const auto& [authoredKind, korean] : found->second) {
      if (authoredKind == kind) return true;
      vouched = vouched || korean == KoreanWord(derived);
    }
    return !vouched;
  }

 private:
  std::map<std::string, std::set<std::pair<char, std::string>>> words_;
};

}  // namespace

Assembly Assemble(const std::vector<SourceFile>& authored, const std::vector<SourceFile>& derived,
                  const ConjugationGroups& groups) {
  Assembly out;
  AuthoredWords authoredWords;
  for (const SourceFile& file : authored) {
    for (const Entry& e : file.entries) {
      std::vector<std::string> why;
      if (!CheckEntry(e, groups, &why)) {
        std::string text = e.surface + "\t" + e.korean + "\t" + e.cls + "\t" + e.semantic + "\t" +
                           e.features + "\t" + e.dic + "\t" + e.rule;
        for (std::string& w : why) out.problems.push_back({e.file, e.line, text, w});
        continue;
      }
      authoredWords.Add(e);
      ++out.authoredCounts[KindOf(e)];
      if (!e.rule.empty()) out.rules.insert(std::atoi(e.rule.c_str()));
      out.source += SourceLine(e);
    }
  }
  for (const SourceFile& file : derived) {
    for (const Entry& e : file.entries) {
      std::vector<std::string> why;
      if (!CheckEntry(e, groups, &why)) {
        ++out.derivedRejected;
        continue;
      }
      if (authoredWords.Replaces(e)) {
        ++out.derivedShadowed;
        continue;
      }
      ++out.derivedCounts[KindOf(e)];
      if (!e.rule.empty()) out.rules.insert(std::atoi(e.rule.c_str()));
      out.source += SourceLine(e);
    }
  }
  return out;
}

}  // namespace j2klex
