// The Korean surface of a word node: its chosen candidate with its ending.
#include "engines/j2k/generation/korean_surface.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "engines/common/literal.h"
#include "engines/j2k/generation/conjugation_table.h"
#include "engines/j2k/generation/hangul_code.h"
#include "engines/j2k/generation/output_words.h"
#include "engines/j2k/generation/particle_choice.h"
#include "engines/j2k/words/literal_match.h"
#include "engines/j2k/words/noun_verb_passive.h"

namespace j2k {
namespace {

// Form characters the rules name.
constexpr char kFormStem = '1';
constexpr char kFormProspective = '3';
constexpr char kFormPlainPresent = '4';
constexpr char kFormInfinitive = '6';
// Inflection types read from the word on the left.
constexpr unsigned char kContinuativeStem = 10;
constexpr unsigned char kNegativeStem = 8;
constexpr char kAdjectiveExcessForm = 'x';
constexpr char kAdjectivalExcessForm = 'X';
// Voice values.
constexpr int kPassive = 1, kCausative = 2, kCausativePassive = 3, kPotential = 4;

// The engine texts of these rules, converted once.
struct Texts {
  // Korean (KS X 1001)
  std::string noEnding = "<?}";
  std::string inversionFailed = Ks("<???:Word도치 실패>");
  std::string tooMuch = Ks("너무");
  std::string completeBefore = Ks("다 ");
  std::string causativeLink = Ks("게 ");
  std::string potentialLink = Ks(" 수 ");
  std::string potentialMarker = Ks("수 ") + "&HN@";
  std::string negatedAnd = Ks("1지 않고");
  std::string missingAnd = Ks("없고");
  std::string plainEnding = Ks("1다");
  std::string da = Ks("다");
  std::string please = Ks("주세요");
  std::string past = Ks("았"), pastDark = Ks("었");
  std::string a = Ks("아"), eo = Ks("어");
  std::string neun = Ks("는");
  std::string ne = Ks("네");
  std::string progressive = Ks("고 있"), exist = Ks(" 있");
  std::string teFormLink = Ks("6서");
  std::string withoutDoingLink = Ks("1지 않고"), dontDo = Ks("1지 마");
  std::string andLink = Ks("1고"), reasonLink = Ks("6서");
  std::vector<std::pair<int, std::string>> adverbs = {
      {kInvertContinue, Ks("계속 ")}, {kInvertExcess, Ks("너무 ")}, {kInvertAgain, Ks("다시 ")},
      {kInvertMutual, Ks("서로 ")},   {kInvertRandom, Ks("마구 ")}, {kInvertComplete, Ks("다 ")},
      {kInvertMistake, Ks("잘못 ")},  {kInvertAdjectiveExcess, Ks("너무 ")}};
  // Japanese (Shift_JIS)
  std::vector<std::string> excess = {Sjis("過ぎ"), Sjis("すぎ")};
  std::vector<std::string> mistake = {Sjis("間違え"), Sjis("まちがえ")};
  std::vector<std::string> complete = {Sjis("きれ"), Sjis("切れ")};
  std::vector<std::string> receive = {Sjis("頂"), Sjis("いただ")};
  std::string na = Sjis("な"), ina = Sjis("いな"), suru = Sjis("する"), ku = Sjis("く");
  std::string withoutDoing = Sjis("ないで");
  // Auxiliaries of compound verbs and the inversion kind each hands to the verb on its left.
  std::vector<std::pair<int, std::vector<std::string>>> auxiliaries = {
      {kInvertContinue, {Sjis("つづけ"), Sjis("続け")}},
      {kInvertExcess, {Sjis("過ぎ"), Sjis("すぎ")}},
      {kInvertAgain, {Sjis("直"), Sjis("なお")}},
      {kInvertMutual, {Sjis("あ"), Sjis("合"), Sjis("交わ"), Sjis("かわ")}},
      {kInvertRandom, {Sjis("まく"), Sjis("あさ"), Sjis("漁"), Sjis("ちら"), Sjis("散ら")}},
      {kInvertComplete, {Sjis("き"), Sjis("つく"), Sjis("尽く"), Sjis("終わ"), Sjis("終え"), Sjis("おわ"), Sjis("おえ")}},
      {kInvertMistake, {Sjis("間違え"), Sjis("まちがえ")}}};
};

const Texts& T() {
  static const Texts t;
  return t;
}

bool In(const std::string& s, const std::vector<std::string>& set) {
  return std::any_of(set.begin(), set.end(), [&s](const std::string& t) { return SameText(s, t); });
}
bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

[[gnu::always_inline]] inline char ClassDigit(const TWordNode& w) {
  const std::string& c = w.GetClassCode(0);
  return c.empty() ? '\0' : c[0];
}
char SelectedClassDigit(const TWordNode& w) {
  const std::string& c = w.GetClassCode(w.GetSelected());
  return c.empty() ? '\0' : c[0];
}
bool Has(const TWordNode& w, std::string_view code) { return Contains(w.GetFeatures(w.GetSelected()), code); }
const std::string& Korean(const TWordNode& w) { return w.GetKorean(w.GetSelected()); }
// Read in place: most callers only test them, and the others copy them.
const std::string& SelectedEnding(const TWordNode& w) { return w.GetEndingKorean(w.GetEndingSelected()); }
const std::string& ChosenEnding(const TWordNode& w) { return w.GetEndingKorean(w.GetEndingChoice()); }
const std::string& SelectedEndingClass(const TWordNode& w) { return w.GetEndingClassCode(w.GetEndingSelected()); }
unsigned char InfoType(const TWordNode& w) { return static_cast<unsigned char>(w.GetInfoType()); }

std::string Lookup(const CConjugationTable& table, const std::string& key) {
  const char* f = table.Lookup(key);
  return f ? f : "";
}

// The last four characters of k (the marker) taken off into key; k keeps the rest.
std::string TakeMarker(std::string& k) {
  if (k.size() <= kMarkerLength) {
    std::string key = k;
    k.clear();
    return key;
  }
  std::string key = k.substr(k.size() - kMarkerLength);
  k.resize(k.size() - kMarkerLength);
  return key;
}

// The form character (first byte of e) moved onto key.
void TakeFormChar(std::string& key, std::string& e) {
  if (e.empty()) return;
  key += e[0];
  e.erase(0, 1);
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

// A verb whose negation Korean says with 모르다 (知らない 모른다, 知らない人 모르는 사람,
// 分からなくて 몰라서): the negation after its stem, "지 않" with a form of 않다, becomes that
// form of 모르다. key is the marker with the form character, e the ending after it.
bool NegationSaidWithMoreuda(std::string& k, std::string& key, std::string& e) {
  static const std::string kNegation = Ks("지 않");
  static const std::string kMoreuda = "&E2@";
  // The forms of 않다 (after "지 ") and the form character of 모르다 each stands for, the
  // longest first; the rest of the ending follows as it is.
  static const std::pair<std::string, char> kForms[] = {
      {Ks("않는다"), '4'}, {Ks("않는"), '0'}, {Ks("않습"), '7'}, {Ks("않았"), '5'}, {Ks("않아"), '6'},
      {Ks("않으"), '2'},   {Ks("않을"), '3'}, {Ks("않은"), '8'}, {Ks("않음"), 'B'}, {Ks("않"), '1'}};
  if (key.size() != kMarkerLength + 1 || key.back() != '1' || !StartsWith(e, kNegation)) return false;
  const std::string rest = e.substr(kNegation.size() - Ks("않").size());
  for (const auto& [form, c] : kForms) {
    if (!StartsWith(rest, form)) continue;
    // 않는다 keeps its 다 after the plain present 모른.
    const std::size_t taken = c == '4' ? Ks("않는").size() : form.size();
    k.clear();
    key = kMoreuda + c;
    e = rest.substr(taken);
    return true;
  }
  return false;
}

// The humble させていただきます of a causative: what the speaker does, said plainly with the
// verb (説明させていただきます 설명하겠습니다, させていただきました 했습니다); the request
// させていただけますか keeps the causative (하게 해 주시겠습니까). ending is the ending's
// Japanese, e its Korean ("6 받겠습니다"), rewritten to stand after the verb's own stem.
bool HumbleCausative(const std::string& ending, std::string& e) {
  static const std::string kReceive[] = {Sjis("いただき"), Sjis("いただく"), Sjis("頂き"), Sjis("頂く")};
  static const std::string kTe[] = {"", Sjis("て"), Sjis("で")};
  static const std::string kReceived = Ks("6 받");
  // The forms of 받다 the rest of the ending follows, the verb's form each stands for and what
  // of it that form says (받았 is the past 했; the 겠 after the stem stays).
  static const struct {
    std::string form;
    char c;
    std::string said;
  } kForms[] = {{Ks("겠"), '1', ""}, {Ks("았"), '5', Ks("았")}, {Ks("습"), '7', Ks("습")},
                {Ks("는다"), '4', Ks("는")}, {Ks("는"), '0', Ks("는")}};
  // The past of what was done for the speaker (받았, 주셨) is the deed's own past.
  static const std::string kDoneFor = Ks("6 주셨");
  bool humble = false;
  for (const std::string& te : kTe)
    for (const std::string& r : kReceive) humble = humble || StartsWith(ending, te + r);
  if (humble && StartsWith(e, kDoneFor)) {
    e = "5" + e.substr(kDoneFor.size());
    return true;
  }
  if (!humble || !StartsWith(e, kReceived)) return false;
  const std::string rest = e.substr(kReceived.size());
  for (const auto& f : kForms) {
    if (!StartsWith(rest, f.form)) continue;
    e = std::string(1, f.c) + rest.substr(f.said.size());
    return true;
  }
  return false;
}

bool IsFormChar(char c) { return (c >= '0' && c <= '9') || c == 'A' || c == 'B' || c == 'C'; }
bool IsGroupChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string ConjugateStrayMarkers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Korean bytes are 0xA1 and up, so an ASCII marker character is never half of a syllable.
    const bool marker = i + kMarkerLength <= text.size() && TableFor(text.substr(i, 1)) != nullptr &&
                        IsGroupChar(text[i + 1]) && IsGroupChar(text[i + 2]) && text[i + 3] == '@';
    if (!marker) {
      out += text[i++];
      continue;
    }
    const CConjugationTable& table = *TableFor(text.substr(i, 1));
    std::string key(text.substr(i, kMarkerLength));
    i += kMarkerLength;
    if (i < text.size() && IsFormChar(text[i])) key += text[i++];
    if (const char* form = table.Lookup(key)) out += form;
  }
  return out;
}

const char* WriteOutput(TWordNode& w, std::string_view raw) {
  // No rule may leave a conjugation marker in what the reader sees: one that a rule did not
  // conjugate is conjugated here with the form character after it, or dropped.
  if (raw.find('@') == std::string_view::npos) {
    w.SetKoreanOutput(raw);
  } else {
    w.SetKoreanOutput(ConjugateStrayMarkers(raw));
  }
  return w.KoreanOutput();
}

namespace {

const char* ClearOutput(TWordNode& w) { return WriteOutput(w, ""); }


// The verb before an auxiliary, rewritten by the inversion of the given kind.
const char* Invert(TWordNode& w, int kind, const std::string& ending);

// A step of a verb's generation that may settle the word's output on its own: the value the
// generation returns when it did, nothing when the next step is to be tried.
using Settled = std::optional<const char*>;

// A verb's conjugated pieces: k the Korean before the form (the stem without its marker), key
// the marker with its form character, form the table's text for key, e the rest of the ending.
struct VerbPieces {
  std::string k, key, form, e;
};

// A "Da" verb after a "Va" or "St" verb whose ending (class 57) takes this verb's ending: the
// verb on the left says both.
Settled EndingTakenByLeftVerb(TWordNode& w) {
  const TWordNode* left = w.Prev();
  if (!Has(w, "Da") || !left || !(Has(*left, "Va") || Has(*left, "St")) ||
      !StartsWith(SelectedEndingClass(*left), "57"))
    return std::nullopt;
  ClearOutput(w);
  return nullptr;
}

// 過ぎ after an adjective or adjectival noun of excess degree: the left word's form with this
// word's ending.
Settled ExcessAfterAdjective(TWordNode& w) {
  const TWordNode* left = w.Prev();
  if (!left || !In(w.GetSurface(), T().excess) ||
      !((ClassDigit(*left) == '8' && InfoType(*left) == kAdjectivalExcessForm) ||
        (ClassDigit(*left) == '7' && InfoType(*left) == kAdjectiveExcessForm)))
    return std::nullopt;
  const std::string leftKorean = Korean(*left);
  std::string f = ChosenEnding(w);
  if (!f.empty()) {
    switch (f[0]) {  // verb-table form characters to adjective-table ones
      case '0': case '8': f[0] = '4'; break;
      case '4': f[0] = '1'; break;
      case '9': f[0] = '7'; break;
      case 'A': case 'B': f[0] = '8'; break;
      default: break;
    }
  }
  std::string s = leftKorean;
  std::string key = TakeMarker(s);
  if (leftKorean.size() <= kMarkerLength) s.clear();
  if (!f.empty()) key += f[0];
  s += Lookup(ClassDigit(*left) == '8' ? AdjectivalFormTable() : AdjectiveFormTable(), key);
  if (!s.empty() && Has(*left, "Av") && f == T().plainEnding) AdjustPlainForm(*left, s);
  if (f.size() > 1) s += f.substr(1);
  return WriteOutput(w, s);
}

// Compound verbs: an auxiliary after a verb stem hands its ending e to that verb, which is
// rewritten by the auxiliary's inversion kind; the auxiliary shows nothing.
Settled CompoundVerbInversion(TWordNode& w, const std::string& e) {
  TWordNode* left = w.Prev();
  if (!left || ClassDigit(*left) != '4' || left->GetEndingLength() != 0) return std::nullopt;
  const std::string& surface = w.GetSurface();
  int kind = kInvertNone;
  if (InfoType(*left) == kContinuativeStem) {
    for (const auto& [k2, surfaces] : T().auxiliaries) {
      if (In(surface, surfaces)) {
        kind = k2;
        break;
      }
    }
  } else if (InfoType(*left) == kNegativeStem && In(surface, T().mistake)) {
    kind = kInvertMistake;
  }
  if (kind == kInvertNone) return std::nullopt;
  MakeKorean(*left, kind, e);
  return ClearOutput(w);
}

// A verb before the な of an adjective's excess degree: 너무.
Settled TooMuchBeforeExcess(TWordNode& w) {
  const TWordNode* right = w.Next();
  if (!right || !SameText(right->GetSurface(), T().na) || InfoType(*right) != kAdjectiveExcessForm) return std::nullopt;
  return WriteOutput(w, T().tooMuch);
}

// A verb before きれ (切れ) of completion: 다 and the verb with its ending.
Settled CompletedVerb(TWordNode& w, const std::string& korean, const std::string& ending) {
  const TWordNode* right = w.Next();
  if (!right || !In(right->GetSurface(), T().complete)) return std::nullopt;
  std::string k = korean, e = ending;
  std::string key = TakeMarker(k);
  TakeFormChar(key, e);
  return WriteOutput(w, T().completeBefore + k + Lookup(VerbFormTable(), key) + e);
}

// 頂く after a causative: the causative takes this word's ending e and loses its voice; this
// word shows nothing.
Settled ReceivedByCausative(TWordNode& w, const std::string& e) {
  TWordNode* left = w.Prev();
  if (!left || left->GetEndingValue() != kCausative || !In(w.GetSurface(), T().receive)) return std::nullopt;
  left->SetEndingKorean(left->GetEndingChoice(), e);
  if (TYougoWord* y = left->Yougo()) y->voice = 0;
  return ClearOutput(w);
}

// A verb of a passive, causative or potential voice: the stem's form the voice stands on,
// then the voice's own verb (지다 of the passive, 하다 after 게, 되다 after 게 of what one was
// made to do, 있다 after 수) with the ending; a negated potential says its negation with 없다.
VerbPieces VoiceForms(const TWordNode& w, int voice, std::string k, std::string e) {
  const Texts& t = T();
  std::string key = TakeMarker(k);
  if (const char* become = voice == kPassive && key == "&AV@" ? NounVerbPassiveMarker(k) : nullptr) {
    key = become;
    TakeFormChar(key, e);
    // The ている of 되다 is the state reached (포함되어 있습니다), as that of a noun's される is;
    // 사랑받고 있다 stays.
    if (key.compare(0, 4, "&C6@") == 0 && key.back() == '1' && StartsWith(e, t.progressive)) {
      key.back() = kFormInfinitive;
      e.erase(0, t.progressive.size() - t.exist.size());
    }
    std::string form = Lookup(VerbFormTable(), key);
    return {std::move(k), std::move(key), std::move(form), std::move(e)};
  }
  const bool causative = voice == kCausative || voice == kCausativePassive;
  const char stemForm = voice == kPassive ? kFormInfinitive : causative ? kFormStem : kFormProspective;
  std::string form = Lookup(VerbFormTable(), key + stemForm);
  if (causative) form += t.causativeLink;
  if (voice == kPotential) form += t.potentialLink;
  key = voice == kPassive ? "&AL@" : voice == kCausative ? "&AV@" : voice == kCausativePassive ? "&C6@" : "&HN@";
  TakeFormChar(key, e);
  if (voice == kPotential && Contains(w.GetEndingFeatures(w.GetEndingSelected()), "Yn")) {
    key.replace(0, kMarkerLength, "&M9@");
    const std::string cls = SelectedEndingClass(w);
    const char c0 = cls.empty() ? '\0' : cls[0];
    // The negation after the stem ("지 않") is what 없다 now says.
    if (c0 == ':' && e.size() > 5) e.erase(0, 5);
    else if (c0 == '7' && e.size() > 7) e.erase(0, 7);
    else if (e.size() > 5) e.erase(0, 5);
    if (StartsWith(e, t.past)) ReplaceAll(e, t.past, t.pastDark);
    if (StartsWith(e, t.a)) ReplaceAll(e, t.a, t.eo);
  }
  form += Lookup(VerbFormTable(), key);
  return {std::move(k), std::move(key), std::move(form), std::move(e)};
}

// A "Ke" verb (수 있다) whose 있다 a negation after it or 없고 replaces: its pieces with that
// 있다 taken away; nothing for any other verb, which conjugates as every verb does.
std::optional<VerbPieces> ExistenceReplaced(const TWordNode& w, const std::string& k, const std::string& e) {
  const Texts& t = T();
  const TWordNode* right = w.Next();
  const std::size_t p = k.find("&HN@");
  const bool negatedNext = right && SelectedClassDigit(*right) == '7' &&
                           (StartsWith(right->GetSurface(), t.na) || StartsWith(right->GetSurface(), t.ina));
  const bool cannotAnd = Contains(k, t.potentialMarker) && e == t.negatedAnd;
  if (p == std::string::npos || !Has(w, "Ke") || !(negatedNext || cannotAnd)) return std::nullopt;
  if (!negatedNext) return VerbPieces{"", "", k.substr(0, p), t.missingAnd};
  if (w.GetEndingSurface().empty()) return VerbPieces{"", "", k.substr(0, p), ""};
  std::string key = "&HN@";
  std::string rest = e;
  TakeFormChar(key, rest);
  return VerbPieces{k.substr(0, p), key, Lookup(VerbFormTable(), key), rest};
}

// True when nothing but a sentence mark or a closing quotation mark follows the word.
bool EndsTheSentence(const TWordNode& w) {
  static const std::string kMarks[] = {".", "?", "!", Ks("」"), Ks("』"), Ks("。"), Ks("？"), Ks("！")};
  const TWordNode* right = w.Next();
  if (!right) return true;
  if (right->GetSelected() < 0) return false;
  const std::string& k = right->GetKorean(right->GetSelected());
  return std::any_of(std::begin(kMarks), std::end(kMarks), [&k](const std::string& m) { return SameText(k, m); });
}

// A te-form with nothing after it that ends the sentence asks the one spoken to (待って。
// 기다려., 行かないで。 가지 마.), where inside a sentence it joins a clause (기다려서, 가지 않고).
void TeFormEndingTheSentence(const TWordNode& w, std::string& e) {
  if (!EndsTheSentence(w)) return;
  if (e == T().teFormLink && w.GetEndingSurface().empty()) e.resize(1);
  if (e == T().withoutDoingLink && w.GetEndingSurface() == T().withoutDoing) e = T().dontDo;
}

// Any other verb: its stem conjugated by the form character its ending begins with (or that of
// the verb after it, when this verb takes that verb's ending).
VerbPieces PlainForms(const TWordNode& w, std::string k, std::string e) {
  const TWordNode* right = w.Next();
  std::string key = TakeMarker(k);
  std::string form;
  const bool va = Has(w, "Va");  // asked twice below
  const bool takesNext = (va || Has(w, "St")) && StartsWith(SelectedEndingClass(w), "57") && right &&
                         Has(*right, "Da");
  if (takesNext) e = SelectedEnding(*right);
  TeFormEndingTheSentence(w, e);
  TakeFormChar(key, e);
  if (Has(w, "Mr")) NegationSaidWithMoreuda(k, key, e);
  if (Contains(key, "&CJ@") && ContainsKsText(e, T().please)) {
    e.erase(0, std::min(e.size(), e.find_first_not_of(' ')));
  } else if (key == "&CJ@6" && e.empty() && EndsTheSentence(w)) {
    // A 주다 verb ending the sentence in its infinitive says it short and as an auxiliary of
    // its own (見せて 보여 줘, 貸して 빌려 줘), as before 주세요.
    key.back() = 'C';
    if (!k.empty() && k.back() != ' ') k += ' ';
    form = Lookup(VerbFormTable(), key);
  } else {
    form = Lookup(VerbFormTable(), key);
  }
  if (!form.empty() && va && !key.empty() && key.back() == kFormPlainPresent && e == T().da) {
    AdjustPlainForm(w, form);
  }
  return {std::move(k), std::move(key), std::move(form), std::move(e)};
}

// A stem whose last syllable ends in ㄹ loses it before 네 (멀다 머네요, 만들다 만드네요).
void DropRieulBeforeNe(std::string& form, const std::string& e) {
  if (StartsWith(e, T().ne) && LastFinal(form) == kJohabFinalL) form = WithLastFinal(form, kJohabNoFinal);
}

// The verb's text from its pieces; a verb whose conjugation the word after it absorbs keeps
// only what comes before its marker.
const char* WriteVerb(TWordNode& w, const VerbPieces& v) {
  if (JoinsNextWord(w, v.key)) {
    w.SetOutputFlag(1);
    return WriteOutput(w, v.k);
  }
  // Joined in one buffer sized once: a verb's text is often longer than fits in place.
  std::string text;
  text.reserve(v.k.size() + v.form.size() + v.e.size());
  text += v.k;
  text += v.form;
  DropRieulBeforeNe(text, v.e);
  text += v.e;
  return WriteOutput(w, text);
}

// What one was made to do by someone named before it in に (母に掃除をさせられた): Korean names
// the agent as the one who made it happen (어머니가 시켜서) and says the deed itself (청소를 했다).
bool MadeToDoByAnAgent(const TWordNode& w) {
  for (const TWordNode* p = w.Prev(); p && p->GetSelected() >= 0; p = p->Prev()) {
    const char digit = ClassDigit(*p);
    if (digit == '4' || digit == '6' || digit == '7' || digit == '8') return false;
    if (AgentOfWhatOneWasMadeToDo(*p)) return true;
  }
  return false;
}

const char* VerbKorean(TWordNode& w) {
  if (w.GetSelected() < 0) w.SetSelected(0);
  if (w.GetEndingSelected() < 0) return WriteOutput(w, T().noEnding);
  if (Settled s = EndingTakenByLeftVerb(w)) return *s;
  // The stem is read in place: no step before the conjugation rewrites this word's readings.
  const std::string& k = Korean(w);
  std::string e = SelectedEnding(w);
  if (k.empty()) return nullptr;
  if (Settled s = ExcessAfterAdjective(w)) return *s;
  if (Settled s = CompoundVerbInversion(w, e)) return *s;
  if (Settled s = TooMuchBeforeExcess(w)) return *s;
  if (Settled s = CompletedVerb(w, k, e)) return *s;
  if (Settled s = ReceivedByCausative(w, e)) return *s;
  int voice = w.GetEndingValue();
  if (voice == kCausative && HumbleCausative(w.GetEndingSurface(), e)) voice = 0;
  if (voice == kCausativePassive && MadeToDoByAnAgent(w)) voice = 0;
  if (voice == kPassive || voice == kCausative || voice == kCausativePassive || voice == kPotential)
    return WriteVerb(w, VoiceForms(w, voice, k, std::move(e)));
  if (std::optional<VerbPieces> v = ExistenceReplaced(w, k, e)) return WriteVerb(w, *v);
  return WriteVerb(w, PlainForms(w, k, std::move(e)));
}

// An adjective's くて before a comma and a verb gives the reason (忙しくて、行けません 바빠서 갈 수
// 없습니다); before an adjective it joins two qualities (安くて、おいしい 싸고 맛있다).
bool ReasonAcrossComma(const TWordNode& w, const std::string& e) {
  static const std::string kTe = Sjis("くて");
  const TWordNode* comma = w.Next();
  const TWordNode* verb = comma ? comma->Next() : nullptr;
  return e == T().andLink && w.GetEndingSurface() == kTe && verb && comma->GetSelected() >= 0 &&
         comma->GetKorean(comma->GetSelected()) == "," && verb->GetSelected() >= 0 && ClassDigit(*verb) == '4';
}

// An adjective Korean says with a verb of the state reached has the past as its stem (古い
// 오래되었다, 古いです 오래되었습니다): its group's stem and past forms are one. Before 지, 게 and
// 고 it takes the verb's own stem (古くない 오래되지 않다), its form before -(으).
void StemOfAStateReached(std::string& key, const std::string& e) {
  static const std::string kBefore[] = {Ks("지"), Ks("게"), Ks("고")};
  if (key.size() != kMarkerLength + 1 || key.back() != kFormStem || key[0] != '$') return;
  if (std::none_of(std::begin(kBefore), std::end(kBefore), [&](const std::string& b) { return StartsWith(e, b); }))
    return;
  const std::string marker = key.substr(0, kMarkerLength);
  const std::string stem = Lookup(AdjectiveFormTable(), key);
  if (!stem.empty() && stem == Lookup(AdjectiveFormTable(), marker + '5')) key.back() = '2';
}

const char* AdjectiveKorean(TWordNode& w) {
  const Texts& t = T();
  TWordNode* left = w.Prev();
  TWordNode* right = w.Next();
  const char digit = ClassDigit(w);
  if (w.GetSelected() < 0) w.SetSelected(0);
  std::string k = Korean(w);
  if (k.empty()) return nullptr;
  const std::string surface = w.GetSurface();
  const bool excessNext = right && SameText(right->GetSurface(), t.na) && InfoType(*right) == kAdjectiveExcessForm;
  if (digit == '8') {
    if (InfoType(w) == kAdjectivalExcessForm || excessNext) return WriteOutput(w, t.tooMuch);
    if (In(surface, t.excess) && left) {
      MakeKorean(*left, kInvertAdjectiveExcess, SelectedEnding(w));
      return ClearOutput(w);
    }
  } else {
    if (InfoType(w) == kAdjectiveExcessForm) {
      if (surface != t.na) return WriteOutput(w, t.tooMuch);
      if (!left) return ClearOutput(w);
      std::string s = Korean(*left);
      const std::size_t leftSize = s.size();
      const std::string f = ChosenEnding(*left);
      std::string key = TakeMarker(s);
      if (leftSize <= kMarkerLength) s.clear();
      if (!f.empty()) key += f[0];
      if (const CConjugationTable* table = TableFor(key)) s += Lookup(*table, key);
      if (f.size() > 1) s += f.substr(1);
      return WriteOutput(w, s);
    }
    if (excessNext) return WriteOutput(w, t.tooMuch);
  }
  if (w.GetEndingSelected() < 0) {
    std::size_t cut = k.rfind('$');
    if (cut == std::string::npos) cut = k.rfind('%');
    if (cut == std::string::npos) cut = k.rfind('&');
    return WriteOutput(w, cut == std::string::npos ? k : k.substr(0, cut));
  }
  const std::string selectedEnding = SelectedEnding(w);
  std::string e = selectedEnding;
  if (ReasonAcrossComma(w, e)) e = t.reasonLink;
  std::string key;
  if (surface == t.na && left && Has(*left, "Ke") && w.GetEndingSurface().empty()) {
    k.resize(k.size() >= kMarkerLength ? k.size() - kMarkerLength : 0);
    k += "$FA@";
    if (Has(w, "Av")) {
      std::string features = w.GetFeatures(w.GetSelected());
      for (const char* code : {"Av", "Js", "Ri"}) ReplaceAll(features, code, "");
      w.Candidates()->SetFeatures(w.GetSelected(), features);
    }
  }
  if (k.size() >= kMarkerLength) {
    key = TakeMarker(k);
    TakeFormChar(key, e);
  }
  if (digit == '7') StemOfAStateReached(key, e);
  std::string form = Lookup(digit == '7' ? AdjectiveFormTable() : AdjectivalFormTable(), key);
  // The groups of a noun with 하, 되, 롭, 스럽 or the copula after it (유효%A1@, 보통%D4@): on its
  // own such a word shows the noun, as a label does (有効 유효).
  const bool nounWithSuffix = key.size() > 2 && (key[1] == 'A' || (key[1] == 'D' && key[2] == '4'));
  if (form.empty() && digit == '8' && (k.empty() || (!nounWithSuffix && k.back() != ' ')) && e.empty() &&
      key.size() == kMarkerLength + 1) {
    // An adjectival noun on its own whose stem its group holds whole or ends (静か: 조용하, 不便:
    // 불 + 편하) has no word to show but its plain form.
    key.back() = '1';
    form = Lookup(AdjectivalFormTable(), key) + t.da;
  } else if (form.empty() && digit == '8' && !k.empty() && k.back() == ' ' && e.empty() &&
             key.size() == kMarkerLength + 1) {
    // One whose Korean is a phrase (無効: 유효하지 않다) names the state by its nominal form, as a
    // label does: 유효하지 않음.
    key.back() = '8';
    form = Lookup(AdjectivalFormTable(), key);
  }
  if (StartsWith(selectedEnding, t.plainEnding)) {
    bool adjust = true;
    if (left && ClassDigit(*left) == '4') adjust = !Has(*left, "Va") || surface != t.na;
    else if (left && (ClassDigit(*left) == '7' || ClassDigit(*left) == '8')) adjust = surface != t.na;
    if (adjust) AdjustPlainForm(w, form);
  }
  std::string text = k + form;
  DropRieulBeforeNe(text, e);
  return WriteOutput(w, text + e);
}

const char* OtherKorean(TWordNode& w) {
  const char* out = WriteOutput(w, Korean(w));
  const std::string& surface = w.GetSurface();
  TWordNode* left = w.Prev();
  if (ClassDigit(w) == '1' && surface.size() == 2 && static_cast<unsigned char>(surface[0]) >= 0xCA &&
      static_cast<unsigned char>(surface[0]) <= 0xFD && left) {
    // The word on the left is generated once now and asked again by the output assembly.
    MakeKorean(*left);
    left->ClearKoreanOutput();
  }
  return out;
}

const char* Invert(TWordNode& w, int kind, const std::string& ending) {
  const Texts& t = T();
  TWordNode* left = w.Prev();
  if (w.GetSelected() < 0) w.SetSelected(0);
  if (kind < 10 && w.GetEndingSelected() < 0) return WriteOutput(w, t.inversionFailed);
  std::string k = Korean(w);
  std::string key = TakeMarker(k);
  std::string rest = ending;
  TakeFormChar(key, rest);
  const CConjugationTable* table = TableFor(key);
  const std::string form = Lookup(table ? *table : VerbFormTable(), key);

  std::string noun;
  if (left && (w.GetSurface() == t.suru || Has(w, "Sk")) && ClassDigit(*left) == '1' && Has(*left, "Hd")) {
    noun = Korean(*left);
    left->SetKorean(-1, "");
  }
  std::string adverb;
  TWordNode* x = noun.empty() ? left : (left ? left->Prev() : nullptr);
  if (x) {
    if ((ClassDigit(*x) == '7' && x->GetEndingSurface() == t.ku) || ClassDigit(*x) == '3') MakeKorean(*x);
    if (x->KoreanOutput()[0] != '\0') {
      adverb = std::string(x->KoreanOutput()) + " ";
      WriteOutput(*x, " ");
    }
  }
  std::string lead;
  for (const auto& [k2, text] : t.adverbs) {
    if (k2 == kind) lead = text;
  }
  WriteOutput(w, lead + adverb + noun + k + form + rest);
  return nullptr;
}

}  // namespace

const std::string& NoEndingText() { return T().noEnding; }
const std::string& InversionFailedText() { return T().inversionFailed; }

const char* MakeKorean(TWordNode& word, int kind, const std::string& ending) {
  if (kind != kInvertNone) return Invert(word, kind, ending);
  const char* out = word.KoreanOutput();
  if (out[0] != '\0') {
    if (out[0] == ' ' && out[1] == '\0') word.ClearKoreanOutput();  // left by an inversion: empty now
    return word.KoreanOutput();
  }
  switch (ClassDigit(word)) {
    case '4': return VerbKorean(word);
    case '7': case '8': return AdjectiveKorean(word);
    default: return OtherKorean(word);
  }
}

const char* TWordNode::MakeKorean(int kind, const std::string& ending) {
  return j2k::MakeKorean(*this, kind, ending);
}

bool SaysOrThinks(const TWordNode& word) {
  static const struct Words {
    std::vector<std::string> stems = {Sjis("言"), Sjis("話"), Sjis("答え"), Sjis("聞"), Sjis("書"), Sjis("思"),
                                      Sjis("考え"), Sjis("決め"), Sjis("感じ"), Sjis("叫"), Sjis("伝え"),
                                      Sjis("謝"), Sjis("断"), Sjis("言い出")};
    // Nouns that say it with する (報告した, 説明します).
    std::vector<std::string> nouns = {Sjis("報告"), Sjis("説明"), Sjis("返事"), Sjis("約束"), Sjis("連絡"),
                                      Sjis("主張"), Sjis("発表"), Sjis("判断")};
    // The first two bytes of all of them (each is two bytes or more): a word that begins
    // otherwise (a particle, a kana word, most nouns) is none of them.
    std::vector<bool> starts = std::vector<bool>(1 << 16);
    static std::size_t Start(const std::string& w) {
      return static_cast<std::size_t>(static_cast<unsigned char>(w[0])) << 8 | static_cast<unsigned char>(w[1]);
    }
    Words() {
      for (const auto* list : {&stems, &nouns})
        for (const std::string& w : *list) starts[Start(w)] = true;
    }
  } kWords;
  const std::string& surface = word.GetSurface();
  if (surface.size() < 2 || !kWords.starts[Words::Start(surface)]) return false;
  const char digit = ClassDigit(word);
  if (digit == '4') return std::find(kWords.stems.begin(), kWords.stems.end(), surface) != kWords.stems.end();
  return digit == '1' && std::find(kWords.nouns.begin(), kWords.nouns.end(), surface) != kWords.nouns.end();
}

void QuoteClause(TWordNode& predicate) {
  static const std::string kTo = Sjis("と");
  // The condition's endings and the quotation's, for a verb and for an adjective.
  static const struct {
    std::string condition, verb, adjective;
  } kEndings[] = {
      {Ks("2면"), Ks("4다고"), Ks("1다고")},
      {Ks("지 않으면"), Ks("지 않는다고"), Ks("지 않다고")},
      {Ks("있으면"), Ks("있다고"), Ks("있다고")},
      {Ks("없으면"), Ks("없다고"), Ks("없다고")},
  };
  const char digit = ClassDigit(predicate);
  if ((digit != '4' && digit != '7') || predicate.GetEndingChoice() < 0 || !predicate.GetEndingSurface().ends_with(kTo))
    return;
  std::string ending = predicate.GetEndingKorean(predicate.GetEndingChoice());
  for (const auto& e : kEndings) {
    if (!ending.ends_with(e.condition)) continue;
    ending.replace(ending.size() - e.condition.size(), e.condition.size(), digit == '4' ? e.verb : e.adjective);
    predicate.SetEndingKorean(predicate.GetEndingChoice(), ending);
    return;
  }
}

void AdjustPlainForm(const TWordNode& node, std::string& form) {
  if (Has(node, "Av")) {
    if (Has(node, "Ri") || !Has(node, "Js")) form = WithLastFinal(form, kJohabFinalN);
    else form += T().neun;
  } else if (Has(node, "Va")) {
    if (LastFinal(form) == kJohabFinalN) form = WithLastFinal(form, kJohabNoFinal);
  }
}

bool JoinsNextWord(const TWordNode& word, const std::string& key) {
  const TWordNode* right = word.Next();
  if (!right || key.size() < kMarkerLength) return false;
  const std::string_view marker = std::string_view(key).substr(0, kMarkerLength);
  // Only a word with text of its own before its marker (달려 of 달려&A1@) joins: it keeps that
  // text. A word that is its marker alone (&M2@ 읽다) would keep nothing, and a verb of the
  // same Korean after it (読みやすく読む, 書きにくくて使う) must not take it away.
  const bool ownText = Korean(word).size() > kMarkerLength;
  if (ownText && Korean(*right).compare(0, kMarkerLength, marker) == 0 && Korean(*right).size() >= kMarkerLength) {
    const std::string& cls = word.GetEndingClassCode(word.GetEndingChoice());
    const char ch = cls.size() > 1 ? cls[1] : '\0';
    if (ch != '\0' && std::strchr("0356;", ch)) return false;
    const std::string& rightCls = right->GetEndingClassCode(right->GetEndingChoice());
    if (rightCls.size() > 1 && rightCls[1] == '3') return false;
    if (ch == '7') return ChosenEnding(word).size() <= 1;
    return true;
  }
  return word.GetEndingSurface() != T().withoutDoing && marker == "&CJ@" && Korean(*right) == T().please;
}

}  // namespace j2k
