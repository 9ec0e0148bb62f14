// The inflection tests' dictionary and their stand-in for the word-node construction.
#include "engines/j2k/analysis/inflection_fixture.h"

#include "engines/j2k/analysis/ending_lookup.h"
#include "platform/codepage.h"

namespace j2k::test {
namespace {

// Only the surface and the Korean are converted; class and features are plain ASCII and go in as
// written.
Entry E(const char* surface, const char* korean, const char* cls, const char* features = "") {
  return {Sjis(surface), Ks(korean), cls, "", features, "GN", ""};
}

std::string Utf8(const std::string& sjis) { return plat::SjisToUtf8(sjis); }

}  // namespace

std::vector<Entry> InflectionEntries() {
  return {
      // verbs: the fourth character of the class field is the conjugation class
      E("書", "쓰", "A401"), E("食べ", "먹", "A407"), E("くださ", "주", "A408"), E("行", "가", "A401"),
      E("話", "이야기하", "A403"), E("読", "읽", "A405"), E("見", "보", "A407"),
      E("およ", "미치", "A406"),
      // a noun longer than a verb stem at the same place
      E("行方", "행방", "A110"),
      // whole forms looked up by the irregular verbs
      E("する", "하", "V409"), E("くる", "오", "V40;"), E("来る", "오", "V40="),
      // verb endings (class code 5, then the form they follow)
      E("ます", "A습니다", "S5:0"), E("ません", "A지 않습니다", "S5:0"), E("ら", "0라", "S580"),
      E("ない", "1지 않다", "S580"), E("ないで", "1지 말고", "S580", "Sh"),
      E("ば", "3면", "S530"),
      // the default endings of every form (the empty text)
      E("V", "0다", "S500"), E("V", "6었다", "S560"), E("V", "1고", "S5:0"), E("V", "8지", "S580"),
      E("V", "7서", "S570"), E("V", "9지 않고", "S590"),
      // adjectives and adjectival nouns
      E("高", "높", "A701"), E("い", "좋", "A701"), E("静か", "조용하", "A801"),
      // adjective endings (look-up kind 2, letter T) and adjectival-noun endings (kind 1, U)
      E("い", "0다", "T500"), E("かった", "6었다", "T500"), E("く", "1게", "T500"),
      E("くて", "1고", "T500", "J1"), E("くても", "1어도", "T500"),
      E("な", "0ㄴ", "U500"), E("だ", "0다", "U500"), E("に", "1게", "U500"), E("で", "1고", "U500", "Sh"),
  };
}

// Writes the file, opens it and only then makes the resources, which need the opened dictionary.
InflectionDictionary::InflectionDictionary() {
  WriteDictionary(dir.path(), InflectionEntries());
  dict = std::make_unique<trie_record_jis>(dir.File("JisJK.da"));
  resources = std::make_unique<CJ2K_Resources>(dict.get());
}

// Built on the first call and shared by all later ones, so a test that changed it would change the
// answers of the tests after it.
InflectionDictionary& SharedDictionary() {
  static InflectionDictionary d;
  return d;
}

// Takes its text by value, which gives the tokenizer a string of its own to work on.
std::vector<TToken> TokensOf(std::string sjis) {
  std::vector<TToken> tokens;
  Tokenize(sjis, tokens, false);
  return tokens;
}

// Tries the verb records at the position in hit order until one has both a form and endings, and
// turns to the irregular verbs when none has. The following token is that after token 0, so text
// is expected to be the first token.
std::unique_ptr<TWordNode> VerbAt(const std::string& text, int position, const std::vector<TToken>& tokens) {
  InflectionDictionary& d = SharedDictionary();
  CRecList records;
  d.dict->GetWordInfo(std::string_view(text).substr(static_cast<std::size_t>(position)), &records, kFilterAll);
  while (records) {
    // The second character of the class is the word's kind. At 行方 the noun, class A110, is passed
    // over here, and the stem 行, class A401, is tried next.
    if (records->class_code.size() < 2 || records->class_code[1] != '4') {
      CRecList next = std::move(records->next);
      records = std::move(next);
      continue;
    }
    auto verb = std::make_unique<TVerbWord>();
    SetFollowingToken(*verb, tokens, 0);
    // Remembered only for comparison: AnalyzeForm may delete this record, so the pointer must not
    // be read afterwards.
    const CRecData* head = records.get();
    if (!verb->AnalyzeForm(text, position, records)) {
      // If the head is still the same, the failed analysis removed nothing, and the record is
      // dropped here; otherwise the loop would try it for ever.
      if (records.get() == head) records = std::move(records->next);
      continue;
    }
    auto set = std::make_unique<TCandidateSet>(std::move(records), FormChar(verb->form));
    auto node = std::make_unique<TWordNode>(d.resources.get());
    // Taken before the set moves into the node. The set object itself stays where it is, so the
    // pointer remains good for the ending analysis.
    const CRecData* remaining = set->RemainingHits();
    node->SetCandidates(std::move(set));
    node->SetInfo(std::move(verb));
    node->SetSource(text, position, 0);
    if (AnalyzeVerbEndings(*node, *d.dict, remaining)) return node;
    // The later hits are taken back before the node is destroyed at the end of this round, as its
    // candidates own them.
    records = node->Candidates()->TakeRemainingHits();
  }
  CIrregularVerbAnalyzer irregular(tokens, *d.dict, d.resources.get());
  return irregular.Analyze(text, position, 0);
}

// Unlike VerbAt this tries one group only: the first record with the wanted class digit leads it,
// and failed endings give null without going on to later hits.
std::unique_ptr<TWordNode> AdjectiveAt(const std::string& text, int position, const std::vector<TToken>& tokens,
                                       char classDigit, const EndingLookup* endings) {
  InflectionDictionary& d = SharedDictionary();
  CRecList records;
  d.dict->GetWordInfo(std::string_view(text).substr(static_cast<std::size_t>(position)), &records, kFilterAll);
  while (records && (records->class_code.size() < 2 || records->class_code[1] != classDigit)) {
    CRecList next = std::move(records->next);
    records = std::move(next);
  }
  if (!records) return nullptr;
  std::unique_ptr<TYougoWord> word;
  if (classDigit == '7') {
    word = std::make_unique<TKeiyoWord>();
  } else {
    word = std::make_unique<TDakeiyoWord>();
  }
  SetFollowingToken(*word, tokens, 0);
  // Must be computed before the records move into the candidate set, since it needs the length of
  // the stem's surface.
  const std::string_view after = std::string_view(text).substr(static_cast<std::size_t>(position) + records->surface.size());
  // A suffix of excess selects the form: 高すぎる leaves すぎる after 高 and gets 'x', 静かすぎる gets 'X', and
  // 高い stays plain with '0'. The variants with さ cover stems that take it before the suffix.
  const bool excess = StartsWithAny(after, JA_LIST("過ぎ", "すぎ", "さ過ぎ", "さすぎ"));
  word->form = excess ? (classDigit == '7' ? kAdjectiveExcess : kAdjectivalNounExcess) : kAdjectivePlain;
  auto node = std::make_unique<TWordNode>(d.resources.get());
  node->SetCandidates(std::make_unique<TCandidateSet>(std::move(records), ' '));
  node->SetInfo(std::move(word));
  node->SetSource(text, position, 0);
  // Without a look-up of its own the word reads the dictionary as the engine does.
  const bool adjective = classDigit == '7';
  // A look-up passed by the test replaces the dictionary for the endings only; the stem above
  // still comes from the shared dictionary.
  const int ok = endings ? (adjective ? AnalyzeAdjectiveEndings(*node, *endings) : AnalyzeAdjectivalNounEndings(*node, *endings))
                         : (adjective ? AnalyzeAdjectiveEndings(*node, *d.dict) : AnalyzeAdjectivalNounEndings(*node, *d.dict));
  return ok ? std::move(node) : nullptr;
}

namespace {

// Writes the ending's surface, its count and the Korean of the enabled candidates, separated by
// commas. Disabled ones are left out, so an expected string shows which endings the analysis
// chose.
std::string Endings(const TWordNode* node) {
  const TYougoWord* y = node->Yougo();
  std::string out = " ending=" + Utf8(node->GetEndingSurface()) + "(" + std::to_string(y->endingCount) + ")";
  std::string enabled;
  for (int j = 0; j < node->GetEndingCandidateCount(); ++j) {
    if (y->endingEnabled[static_cast<std::size_t>(j)]) enabled += (enabled.empty() ? "" : ",") + plat::KsToUtf8(node->GetEndingKorean(j));
  }
  return out + " enabled=" + enabled;
}

// Start and length count Shift_JIS bytes, so the piece is cut out first and converted to UTF-8
// afterwards.
std::string Covered(const TWordNode* node) {
  return Utf8(node->SourceText().substr(static_cast<std::size_t>(node->Start()), static_cast<std::size_t>(node->GetLength())));
}

}  // namespace

// Gives a verb node as one line of text for comparison. Voice and whole-form length appear only
// when they are not zero, and a null node reads "none".
std::string DescribeVerb(const TWordNode* node) {
  if (!node) return "none";
  const auto* v = dynamic_cast<const TVerbWord*>(node->Info());
  if (!v) return "not a verb";
  std::string out = "covers=" + Covered(node) + " form=" + std::to_string(v->form) +
                    " class=" + std::to_string(v->conjClass);
  if (v->voice) out += " voice=" + std::to_string(v->voice);
  if (v->wholeForm) out += " whole=" + std::to_string(v->matchedLength);
  // Returns before Endings, which is meant for nodes that have an ending set.
  if (!node->Endings()) return out + " no endings";
  return out + Endings(node);
}

// The form is printed as its character, '0', 'x' or 'X', while verbs print theirs as a number.
std::string DescribeAdjective(const TWordNode* node) {
  if (!node) return "none";
  const TYougoWord* y = node->Yougo();
  std::string out = "covers=" + Covered(node) + " form=" + std::string(1, static_cast<char>(y->form));
  if (!node->Endings()) return out + " no endings";
  return out + Endings(node);
}

}  // namespace j2k::test
