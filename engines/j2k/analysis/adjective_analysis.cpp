// Adjective and adjectival-noun analysis: the stem's validity tests, the constructions of
// excess, the synthetic ending before そう / らし, and the dictionary endings after the stem.
#include "engines/j2k/analysis/adjective_analysis.h"

#include <algorithm>

#include "engines/j2k/analysis/ending_lookup.h"
#include "engines/j2k/analysis/inflection.h"
#include "engines/j2k/analysis/japanese_chars.h"
#include "engines/j2k/analysis/resources.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "engines/j2k/words/word_node.h"

namespace j2k {
namespace {

// What sets the two kinds apart.
struct AdjectiveKind {
  char stemMark;            // validity marks of the stem: stemMark X
  char classMark;           // second mark of the second test (6 _) and of the ending test (5 _)
  const SjisList& synthetic;  // the text before which the synthetic ending is made
  const char* syntheticClass;
  int lookupKind;
  bool nounClassTest;       // the ending's class code must begin with "5"
  bool adjective;
};

const AdjectiveKind& Adjective() {
  static const AdjectiveKind k{'7', '7', JA_LIST("そう"), "T500", kFilterT, false, true};
  return k;
}
const AdjectiveKind& AdjectivalNoun() {
  static const AdjectiveKind k{'8', '8', JA_LIST("らし"), "U500", kFilterU, true, false};
  return k;
}

constexpr char kSyntheticKorean[] = "1";
constexpr char kSyntheticFeatures[] = "Nm";

bool IsExcess(int form) { return form == kAdjectiveExcess || form == kAdjectivalNounExcess; }

bool Valid(CJ2K_Resources* resources, std::string_view text, std::string_view word, char m1, char m2) {
  return !resources || resources->Valid(text, word, m1, m2);
}

std::unique_ptr<TCandidateSet> SyntheticEnding(const AdjectiveKind& kind) {
  auto record = std::make_unique<CRecData>();
  record->korean = kSyntheticKorean;
  record->class_code = kind.syntheticClass;
  record->features = kSyntheticFeatures;
  return std::make_unique<TCandidateSet>(std::move(record), ' ');
}

bool PassesClassTest(const AdjectiveKind& kind, const std::string& code, int form) {
  if (code.size() < 2 || code[1] != static_cast<char>(form)) return false;
  return !kind.nounClassTest || code[0] == '5';
}

// True when every character of text is hiragana. An adjective stem written so stands only with
// an ending after it: bare, it is another word's kana (いた of 猫がいた is いる, not 痛い).
bool AllHiragana(const std::string& text) {
  if (text.empty() || text.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 2)
    if (JapaneseCharKind(text.c_str() + i, kKindHiragana) != kCharHiragana) return false;
  return true;
}

// Marks the candidates of the group now held as the word's endings. True when one of them
// stands after the stem.
bool MarkGroup(TWordNode& node, TYougoWord& y, const AdjectiveKind& kind, const std::string& stem,
               std::string_view afterEnding) {
  const TCandidateSet& set = *y.endings;
  // "Sh": the ending stands only where no Japanese text follows it. (Asked of the text after
  // the stem, every kana ending would fail it.)
  const bool japaneseFollows = IsJapaneseAt(afterEnding);
  bool found = false;
  for (int j = 0; j < set.Count(); ++j) {
    auto& enabled = y.endingEnabled[static_cast<std::size_t>(j)];
    if (!PassesClassTest(kind, set.GetClassCode(j), y.form)) {
      enabled = 0;
      continue;
    }
    if (set.GetFeatures(j).find("Sh") != std::string::npos && japaneseFollows) {
      enabled = 0;
      continue;
    }
    if (node.EndingMatchesPunctuationFeature(j) == 0) {
      enabled = 0;
      continue;
    }
    if (!set.Surface().empty() && !Valid(node.Resources(), afterEnding, set.Surface(), '5', kind.classMark)) break;
    if (!(kind.adjective && set.Surface().empty() && AllHiragana(stem))) found = true;
  }
  return found;
}

// Where the endings come from: a dictionary, whose groups for a text are made once and kept
// (as the verbs' are), or another look-up.
struct EndingSource {
  trie_record_jis* dict = nullptr;
  const EndingLookup* lookup = nullptr;
  EndingGroups GroupsAt(std::string_view text, int filter) const {
    return dict ? EndingGroups(*dict, text, filter) : EndingGroups(*lookup, text, filter);
  }
};

// Takes the first group of dictionary endings at fromOff that stands after the stem, or only
// one that begins with the synthetic text when onlySynthetic. True when one was taken.
bool TakeEndingGroup(TWordNode& node, TYougoWord& y, const AdjectiveKind& kind, const std::string& stem,
                     std::string_view fromOff, const EndingSource& endings, bool onlySynthetic) {
  EndingGroups groups = endings.GroupsAt(fromOff, kind.lookupKind);
  for (std::unique_ptr<TCandidateSet> set = groups.Next(); set; set = groups.Next()) {
    if (onlySynthetic && !StartsWithAny(set->Surface(), kind.synthetic)) continue;
    const std::string_view afterEnding = fromOff.substr(std::min<std::size_t>(set->SurfaceLength(), fromOff.size()));
    y.ResetEndingMarks(y.GetPunctuationClass(std::string(afterEnding)));
    y.endingCount = static_cast<std::uint8_t>(set->Count());
    y.endings = std::move(set);
    if (MarkGroup(node, y, kind, stem, afterEnding)) {
      node.SetLength(node.GetLength() + y.endings->SurfaceLength());
      return true;
    }
    y.endings.reset();  // the group is dropped with its only owner
  }
  y.endings.reset();
  return false;
}

int AnalyzeEndings(TWordNode& node, const EndingSource& endings, const AdjectiveKind& kind) {
  TYougoWord* y = node.Yougo();
  if (!y || !node.Candidates()) return 0;
  const std::string& marker = kind.adjective ? static_cast<const TKeiyoWord*>(y)->marker
                                             : static_cast<const TDakeiyoWord*>(y)->marker;
  const std::string stem = node.Candidates()->Surface();
  const std::string& text = node.SourceText();
  const std::size_t restStart = static_cast<std::size_t>(std::max(node.Start(), 0)) + stem.size();
  const std::string_view rest = restStart <= text.size() ? std::string_view(text).substr(restStart) : std::string_view();
  const std::size_t off = std::min(static_cast<std::size_t>(std::max(y->endingOffset, 0)), rest.size());
  const std::string_view fromOff = rest.substr(off);
  CJ2K_Resources* resources = node.Resources();

  if (!Valid(resources, rest, stem, kind.stemMark, 'X')) return 0;
  node.SetLength(static_cast<int>(stem.size() + (IsExcess(y->form) ? 0 : off)));
  if (!Valid(resources, fromOff, marker, '6', kind.classMark)) return 0;
  if (IsExcess(y->form)) {
    if (StartsWithAny(rest, JA_LIST("さ過ぎ", "さすぎ"))) node.SetLength(node.GetLength() + 2);
    y->endings.reset();
    y->endingCount = 0;
    return 1;
  }
  y->ResetEndingMarks(0);

  if (!fromOff.empty() && StartsWithAny(fromOff, kind.synthetic)) {
    // An ending the dictionary lists for that text (そうです of how a thing looks) comes first.
    if (TakeEndingGroup(node, *y, kind, stem, fromOff, endings, true)) return 1;
    y->ResetEndingMarks(0);
    y->endingCount = 0;
    y->endings = SyntheticEnding(kind);
    std::fill(y->endingEnabled.begin() + 1, y->endingEnabled.end(), 0);
    y->endingCount = kind.adjective ? 0 : static_cast<std::uint8_t>(y->endings->Count());
    return 1;
  }

  return TakeEndingGroup(node, *y, kind, stem, fromOff, endings, false) ? 1 : 0;
}

}  // namespace

int AnalyzeAdjectiveEndings(TWordNode& node, const EndingLookup& endings) {
  if (!InfoAs<TKeiyoWord>(node.Info())) return 0;
  return AnalyzeEndings(node, EndingSource{nullptr, &endings}, Adjective());
}

int AnalyzeAdjectivalNounEndings(TWordNode& node, const EndingLookup& endings) {
  if (!InfoAs<TDakeiyoWord>(node.Info())) return 0;
  return AnalyzeEndings(node, EndingSource{nullptr, &endings}, AdjectivalNoun());
}

int AnalyzeAdjectiveEndings(TWordNode& node, trie_record_jis& dict) {
  if (!InfoAs<TKeiyoWord>(node.Info())) return 0;
  return AnalyzeEndings(node, EndingSource{&dict, nullptr}, Adjective());
}

int AnalyzeAdjectivalNounEndings(TWordNode& node, trie_record_jis& dict) {
  if (!InfoAs<TDakeiyoWord>(node.Info())) return 0;
  return AnalyzeEndings(node, EndingSource{&dict, nullptr}, AdjectivalNoun());
}

}  // namespace j2k
