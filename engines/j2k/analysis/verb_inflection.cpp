// Verb inflection analysis: the form after a verb stem, the checks of the reading against its
// context, and the ending candidates found in the dictionary after the inflected form.
#include "engines/j2k/analysis/verb_inflection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engines/common/per_thread.h"
#include "engines/j2k/analysis/ending_lookup.h"
#include "engines/j2k/analysis/japanese_chars.h"
#include "engines/j2k/analysis/resources.h"
#include "engines/j2k/analysis/segment_text.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "engines/j2k/words/word_node.h"

namespace j2k {
namespace {

// Texts after a continuative that make it a verb stem after all (…たい, …づらい, …損なう).
const SjisList& DesireFollowers() {
  static const SjisList k({"たい", "たかった", "たく", "たければ", "たき"});
  return k;
}
const SjisList& ContinuativeNoEndingFollowers() {
  static const SjisList k({"たい", "たかった", "たく", "たければ", "たき", "づら", "そこな", "損な"});
  return k;
}
const SjisList& LongerWordExemptFollowers() {
  static const SjisList k({"たい", "たかった", "たく", "たければ", "たき", "すぎ", "過ぎ", "つづけ", "続け",
                           "つづ", "づら", "そこな", "損な"});
  return k;
}

const std::string& Row(int conjClass, int column) { return VerbInflection(conjClass + kFirstClassRow, column); }

bool ValidClass(int conjClass) { return conjClass >= 0 && conjClass < kConjugationClasses; }

// The state a dictionary answers under: the same look-up gives the same hits while it stays.
TSharedCandidates::State DictionaryState(trie_record_jis& dict) {
  return {reinterpret_cast<std::uintptr_t>(&dict), dict.revision(), dict.user_list() ? dict.user_list()->revision() : 0,
          static_cast<std::uint64_t>(dict.trans_mode())};
}

CRecList CopyOfList(const CRecData* hits) {
  CRecList copy;
  CRecList* tail = &copy;
  for (const CRecData* h = hits; h; h = h->next.get()) {
    *tail = std::make_unique<CRecData>(*h);
    tail = &(*tail)->next;
  }
  return copy;
}

using segment_text::ClassDigit;

bool IsAsciiPunct(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x21 && u < 0x7F && !((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'));
}

// The column of a class whose text after begins with, tried from first; -1 when none. Empty
// texts fit only when allowEmpty.
int FirstFittingColumn(int conjClass, std::string_view after, int first, bool allowEmpty) {
  for (int c = first; c < kVerbForms; ++c) {
    if (c == kFormNiNa) continue;
    const std::string& s = Row(conjClass, c);
    if (s.empty() && !allowEmpty) continue;
    if (StartsWith(after, s)) return c;
  }
  return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The form after the stem

namespace {

// The form of the column matched at after for a record of conjClass, as the rules on the
// followers refine it; -1 when the column must give way to a later one.
int RefineForm(int conjClass, int column, std::string_view after) {
  const std::string& s = Row(conjClass, column);
  const std::string_view tail = after.substr(s.size());
  if (column == kFormPotential || column == kFormImperative) {
    const bool wideComma = StartsWithAny(tail, JA_LIST("，", "、"));
    if (wideComma || (column == kFormPotential && (tail.empty() || IsAsciiPunct(tail[0]))) ||
        (column == kFormImperative && !tail.empty() && tail[0] == ',')) {
      return -1;
    }
  }
  int form = column;
  if (column == kFormPotential && StartsWith(after, Row(conjClass, kFormPotentialNegative))) {
    form = kFormPotentialNegative;
  }
  if (conjClass == kClassIchidan && form == kFormPassive) form = kFormPotential;

  if (form == kFormPast && conjClass == kClassIchidan && StartsWithAny(after, DesireFollowers())) {
    form = kFormContinuative;
  } else if (form == kFormPast && conjClass == kClassSu &&
             StartsWithAny(after, JA_LIST("したい", "したかった", "したく", "したければ", "したき"))) {
    form = kFormContinuative;
  } else if (form == kFormPast && conjClass == kClassSuru && after.size() >= 2 &&
             StartsWithAny(after.substr(2), DesireFollowers())) {
    form = kFormContinuative;
  } else if ((form == kFormNegativeStem || form == kFormContinuative) && conjClass == kClassSuru &&
             StartsWith(after, Row(conjClass, kFormImperative))) {
    form = kFormImperative;
  }

  if (form == kFormDictionary) {
    if (StartsWith(after, Row(conjClass, kFormMasumai))) {
      form = kFormMasumai;
    } else if (StartsWith(after, Row(conjClass, kFormMai))) {
      form = kFormMai;
    }
  }
  if (conjClass == kClassIchidan && (form == kFormNegativeStem || form == kFormContinuative)) {
    const int later = FirstFittingColumn(conjClass, after, column + 1, false);
    if (later >= 0) {
      form = later;
    } else if (StartsWithAny(after, JA_LIST("下さ", "くださ"))) {
      form = kFormContinuative;
    }
  }
  if (form == kFormContinuative) {
    if (StartsWith(after, Row(conjClass, kFormMasumai))) {
      form = kFormMasumai;
    } else if (StartsWith(after, Row(conjClass, kFormCha))) {
      form = kFormCha;
    }
  }
  return form;
}

// The columns of a class whose form may begin a text, by the text's first byte (256: an empty
// text): a form that begins with that byte, or an empty one where the class takes those (the
// one-row verbs). The form of にな is never read after a stem.
std::uint32_t ColumnsThatMayBegin(int conjClass, std::string_view after) {
  using ByFirstByte = std::array<std::uint32_t, 257>;
  static const std::array<ByFirstByte, kConjugationClasses> kColumns = [] {
    std::array<ByFirstByte, kConjugationClasses> table{};
    for (int k = 0; k < kConjugationClasses; ++k) {
      for (int c = 0; c < kVerbForms; ++c) {
        if (c == kFormNiNa) continue;
        const std::string& s = Row(k, c);
        const std::uint32_t bit = 1u << c;
        if (s.empty()) {
          if (k != kClassIchidan) continue;
          for (std::uint32_t& columns : table[static_cast<std::size_t>(k)]) columns |= bit;
        } else {
          table[static_cast<std::size_t>(k)][static_cast<unsigned char>(s[0])] |= bit;
        }
      }
    }
    return table;
  }();
  const std::size_t first = after.empty() ? 256 : static_cast<unsigned char>(after[0]);
  return kColumns[static_cast<std::size_t>(conjClass)][first];
}

// Honorific stems (くださ, いらっしゃ, …) read as five-row verbs with the continuative い.
bool HonorificContinuative(const CRecData& record, std::string_view after) {
  const bool stem = EndsWithAny(record.surface, JA_LIST("くださ", "下さ", "いらっしゃ", "おっしゃ", "なさ", "ござ")) ||
                    record.features.find("Hr") != std::string::npos;
  static const std::string i = JA("い");
  return stem && StartsWith(after, i) && StartsWithAny(after.substr(i.size()), JA_LIST("ます", "ませ", "まし"));
}

// A verb marked "Ob" shares its past and て forms with another verb of its spelling (行う and
// 行く both give 行った, 行って): it stays the first reading only after an object in を (設定を
// 行った 했다); elsewhere the verb after it in the list goes first (駅に行った 갔다). Its other
// forms are its own (行います, 会議が行われた).
void PutSharedFormAfterItsOtherVerb(CRecList& records, std::string_view before, int form) {
  static const std::string kWo = JA("を");
  if ((form != kFormPast && form != kFormTe) || EndsWith(before, kWo) || !records ||
      records->features.find("Ob") == std::string::npos)
    return;
  CRecList& second = records->next;
  if (!second || second->surface != records->surface || ClassDigit(*second) != '4') return;
  CRecList first = std::move(records);
  records = std::move(first->next);
  first->next = std::move(records->next);
  records->next = std::move(first);
}

}  // namespace

int TVerbWord::AnalyzeForm(const std::string& text, int stemPos, CRecList& records) {
  if (!records || stemPos < 0) return 0;
  const std::string stem = records->surface;
  const std::size_t afterPos = static_cast<std::size_t>(stemPos) + stem.size();
  if (afterPos > text.size()) return 0;
  const std::string_view before = std::string_view(text).substr(0, static_cast<std::size_t>(stemPos));
  const std::string_view after = std::string_view(text).substr(afterPos);
  if (stemPos > 2 && stem == JA("おき") && StartsWith(after, ",") && EndsWithAny(before, JA_LIST("て", "で"))) {
    return 0;
  }

  int previousClass = -1;
  while (records && records->surface.size() == stem.size() && ClassDigit(*records) == '4') {
    const CRecData& record = *records;
    // A passive stem marked "Ag" is read only after the agent's に (弟に食べられた) or before
    // the て of ている, which no potential takes (絵が掛けられている); elsewhere the shorter stem
    // reads the same text as its potential (この魚は食べられる).
    if (record.features.find("Ag") != std::string::npos && !EndsWith(before, JA("に")) &&
        !StartsWith(after, JA("て"))) {
      CRecList next = std::move(records->next);
      records = std::move(next);
      continue;
    }
    const int cls = record.class_code.size() > 3 ? record.class_code[3] - '0' : -1;
    const bool repeated = cls == previousClass;
    previousClass = cls;
    if (!repeated && cls == kClassWholeForm) {
      conjClass = cls;
      wholeForm = 1;
      matchedLength = static_cast<std::int32_t>(stem.size());
      return 1;
    }
    if (!repeated && ValidClass(cls)) {
      // Only the columns whose form can begin the text are tried, in order.
      for (std::uint32_t columns = ColumnsThatMayBegin(cls, after); columns != 0; columns &= columns - 1) {
        const int column = std::countr_zero(columns);
        const std::string& s = Row(cls, column);
        if (!StartsWith(after, s)) continue;
        const int found = RefineForm(cls, column, after);
        if (found < 0) continue;
        if (column == kFormNegativeStem) {
          const std::string_view tail = after.substr(s.size());
          if (!s.empty()) {
            if (!StartsWithAny(tail, JA_LIST("な", "ん", "ざる", "んな", "ねば", "ぬ"))) continue;
          } else if (StartsWithAny(after, JA_LIST("、")) || StartsWith(after, ",")) {
            if (CharLength(record.surface) == record.surface.size()) continue;
            conjClass = cls;
            form = kFormTe;
            return 1;
          }
        }
        conjClass = cls;
        form = found;
        PutSharedFormAfterItsOtherVerb(records, before, found);
        return 1;
      }
      if (HonorificContinuative(record, after)) {
        conjClass = kClassGodanRu;
        form = kFormContinuative;
        return 1;
      }
    }
    CRecList next = std::move(records->next);
    records = std::move(next);
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The endings after the inflected form

namespace {

// The reading of a verb node while its endings are analysed.
struct VerbReading {
  TWordNode& node;
  TVerbWord& verb;
  CJ2K_Resources* resources;
  std::string stem;
  std::size_t stemLength = 0;  // bytes of the node's text the stem covers (voice part included)
  std::string_view after;      // the node's text after the stem
  std::string infl;            // the inflected form's text
  bool voiceStep = false;
  int savedClass = -1;
  int savedForm = -1;
  std::int32_t savedWhole = 0;

  std::string_view Tail() const { return after.substr(std::min(infl.size(), after.size())); }
  std::string_view Next(std::size_t bytes) const { return Tail().substr(0, bytes); }

  // infl from the table for the current class and form (empty for a whole form). Where the
  // text carries another form of that length (the い of くださいます read as the continuative り),
  // the word covers the text's own characters; never a comma (a form chosen for a comma after
  // the stem covers nothing).
  void TakeInflection() {
    infl = verb.wholeForm ? std::string() : Row(verb.conjClass, verb.form);
    if (StartsWith(after, infl)) return;
    if (StartsWithAny(after, JA_LIST("、", "，")) || StartsWith(after, ",") || after.size() < infl.size()) {
      infl.clear();
    } else {
      infl = std::string(after.substr(0, infl.size()));
    }
  }
  bool Valid(std::string_view text, std::string_view word, char m1, char m2) const {
    return !resources || resources->Valid(text, word, m1, m2);
  }
  void RestoreBeforeVoice() {
    if (!voiceStep || !infl.empty()) return;
    verb.conjClass = savedClass;
    verb.form = savedForm;
    verb.wholeForm = savedWhole;
    if (verb.voice == kVoicePotential) verb.voice = kVoiceNone;
  }
};

bool IsNoun(std::string_view next1, std::string_view next2, std::string_view next3, std::string_view tail) {
  if (next1 == JA("が") && !AnyOf(next2, JA_LIST("がら", "がた", "がち"))) return true;
  if (!tail.empty() && tail[0] == '.') return true;
  if (next1 == JA("の") && next2 != JA("の方") && next3 != JA("のかた")) return true;
  if (next1 == JA("は") && next2 != JA("はじ")) return true;
  if (AnyOf(next1, JA_LIST("だ", "と", "で", "へ", "も"))) return true;
  if (next1 == JA("や") && next2 != JA("やす")) return true;
  if (next1 == JA("を")) return true;
  if (next1 == JA("か") && !AnyOf(next2, JA_LIST("かね", "かけ"))) return true;
  if (next1 == JA("よ")) return true;
  // The copula's なので, なのに, なんです after a noun (休みなので): no verb form goes on so.
  return AnyOf(next2, JA_LIST("など", "なぞ", "しか", "まで", "さえ", "なの", "なん"));
}

const SjisList& ContinuativeFollowers() {
  static const SjisList k({"にく", "つつ", "きれ", "切れ", "そう", "\"", "ま", "始", "出", "なさい", "に", "ながら",
                           "つつあ", "はじ", "がた", "がち", "難", "やす", "かね", "安", "よう", "うる", "たい",
                           "たかった", "たく", "たければ", "たき", "下さ", "くださ", "つづ", "すぎ", "なお", "続",
                           "過ぎ", "そこな", "損な", "づら", "直", "合", "あ", "交わ", "かわ", "あさ", "漁", "ちら",
                           "散ら", "つく", "尽く", "忘れ", "わすれ"});
  return k;
}

// A longer word that is not a verb or an ending among the other records at the position wins.
bool LongerOtherWord(const CRecData* remaining, std::size_t length, bool nothingFollows, bool orEqual) {
  for (const CRecData* r = remaining; r; r = r->next.get()) {
    const char digit = ClassDigit(*r);
    if (digit == '4' || digit == '5') continue;
    if (r->surface.size() > length || (orEqual && r->surface.size() == length && nothingFollows)) return true;
  }
  return false;
}

// Steps 4 to 9: the context of the inflected form. False when the reading is refused.
bool SettleForm(VerbReading& r) {
  TVerbWord& v = r.verb;
  if (!v.wholeForm && v.form == kFormContinuative && IsNoun(r.Next(2), r.Next(4), r.Next(6), r.Tail())) return false;

  // The causative stem of a whole form (させ of する after a noun: 勉強させる) is a one-row
  // verb stem as the causative stems of the other verbs are.
  const bool wholeCausative = v.wholeForm && v.form == kFormCausative;
  if (wholeCausative || (!v.wholeForm && (v.form == kFormPassive || v.form == kFormCausative || v.form == kFormPotential))) {
    r.voiceStep = true;
    r.savedClass = v.conjClass;
    r.savedForm = v.form;
    r.savedWhole = v.wholeForm;
    v.wholeForm = 0;
    v.voice = v.form;
    r.stemLength += r.infl.size();
    r.after = r.after.substr(r.infl.size());
    v.conjClass = kClassIchidan;
    v.form = FirstFittingColumn(kClassIchidan, r.after, 0, true);
    // られ after the causative's stem is its passive (辞めさせられた, 掃除をさせられた): one more
    // step through the one-row verb's passive stem.
    if (v.voice == kVoiceCausative && v.form == kFormPassive) {
      r.TakeInflection();
      v.voice = kVoiceCausativePassive;
      r.stemLength += r.infl.size();
      r.after = r.after.substr(r.infl.size());
      v.form = FirstFittingColumn(kClassIchidan, r.after, 0, true);
    }
    if (v.form == kFormNegativeStem && (StartsWithAny(r.after, JA_LIST("、")) || StartsWith(r.after, ","))) {
      v.form = kFormTe;
    }
    r.TakeInflection();
  }

  bool continuative = v.form == kFormContinuative;
  const bool class7Negative = v.conjClass == kClassIchidan && v.form == kFormNegativeStem && !r.voiceStep && !v.wholeForm;
  if (class7Negative || (v.wholeForm && v.form == kFormNegativeStem)) {
    const std::string_view n1 = r.Next(2), n2 = r.Next(4), n3 = r.Next(6);
    // A one-row verb's stem before the copula's なので / なんです is the noun (晴れなので).
    if (class7Negative && AnyOf(n2, JA_LIST("なの", "なん"))) return false;
    if ((n1 != JA("な") && !AnyOf(n2, JA_LIST("ざる", "んな", "ねば")) && n1 != JA("ぬ")) ||
        AnyOf(n3, JA_LIST("なさい", "ながら")) || n2 == JA("なお")) {
      v.form = kFormContinuative;
      continuative = true;
      r.TakeInflection();
    }
  }

  if ((v.conjClass == kClassIchidan && v.form == kFormContinuative && !v.wholeForm) ||
      (r.stem == JA("およ") && r.infl == JA("び"))) {
    const std::string tail(r.Tail());
    if (v.GetPunctuationClass(tail) != 1 && !StartsWithAny(tail, ContinuativeFollowers())) {
      if (!continuative) return false;
      v.form = kFormNegativeStem;
      r.TakeInflection();
    }
  }

  if (v.conjClass == kClassIchidan && v.form == kFormPast && !v.wholeForm &&
      StartsWithAny(r.Tail(), JA_LIST("い", "かっ", "けれぱ"))) {
    v.form = kFormContinuative;
    r.TakeInflection();
  }
  return true;
}

// Step 11.4: disables the endings that do not fit the form. True when one fits and its
// ending passes endingValid.
template <typename Valid>
bool MarkVerbEndings(TYougoWord& v, std::string_view afterEnding, const Valid& endingValid) {
  const TCandidateSet& set = *v.endings;
  bool found = false;
  for (int j = 0; j < set.Count(); ++j) {
    const std::string& code = set.GetClassCode(j);
    if (set.GetFeatures(j).find("Sh") != std::string::npos && IsJapaneseAt(afterEnding)) {
      v.endingEnabled[static_cast<std::size_t>(j)] = 0;
    } else if (code.size() > 1 && code[1] == FormChar(v.form)) {
      if (!endingValid(set)) break;
      found = true;
    } else {
      v.endingEnabled[static_cast<std::size_t>(j)] = 0;
    }
  }
  return found;
}

// Step 11: the ending groups found after the inflected form. True when one was accepted (it is
// then the verb's ending set).
bool FindDictionaryEnding(VerbReading& r, trie_record_jis& dict) {
  TVerbWord& v = r.verb;
  const std::string_view tail = r.Tail();
  if (StartsWithAny(r.after, JA_LIST("、")) || StartsWith(r.after, ",") || tail.empty() ||
      (v.form == kFormContinuative && StartsWithAny(tail, ContinuativeNoEndingFollowers()))) {
    return false;
  }
  EndingGroups groups(dict, tail, kFilterS);
  for (std::unique_ptr<TCandidateSet> set = groups.Next(); set; set = groups.Next()) {
    const std::string_view afterEnding = tail.substr(std::min<std::size_t>(set->SurfaceLength(), tail.size()));
    v.ResetEndingMarks(v.GetPunctuationClass(std::string(afterEnding)));
    v.endingCount = static_cast<std::uint8_t>(set->Count());
    v.endings = std::move(set);
    if (v.conjClass == kClassIchidan && v.form == kFormNegativeStem && StartsWithAny(tail, JA_LIST("ます", "ませ", "まし"))) {
      v.form = kFormContinuative;
    } else {
      r.RestoreBeforeVoice();
    }
    if (MarkVerbEndings(v, afterEnding, [&](const TCandidateSet& endings) {
          return endings.Surface().empty() || r.Valid(afterEnding, endings.Surface(), '5', '4');
        })) {
      return true;
    }
    v.endings.reset();  // dropped together with its only owner
  }
  return false;
}

// Step 12: no ending in the dictionary; the default ending of the empty text. True when the
// reading stands.
bool DefaultEnding(VerbReading& r, trie_record_jis& dict, const CRecData* remaining) {
  TVerbWord& v = r.verb;
  const std::string_view next1 = r.Next(2);
  if (remaining && v.conjClass == kClassIchidan && v.form == kFormNegativeStem) {
    if (r.node.GetFeatures(0).find("Ke") != std::string::npos && !IsJapaneseAt(next1)) return false;
    if (LongerOtherWord(remaining, r.stemLength, r.after.empty(), true)) return false;
  }
  // The dictionary keeps the hits of the empty text while it, its user dictionary and the
  // translation mode stay as they were; their first group is made into a set once for that
  // state (per thread), and each verb's set reads its hits there.
  TSharedCandidates& defaults = tav::PerThread<TSharedCandidates, VerbReading>();
  const CRecData* hits = dict.DefaultEndingHits();
  const std::shared_ptr<const TCandidateSet>& shared = defaults.For(hits, DictionaryState(dict));
  if (!shared) {
    v.endings.reset();
    return false;
  }
  auto set = std::make_unique<TCandidateSet>(TCandidateSet::ReadingFrom(shared));
  if (v.conjClass == kClassGodanRu && v.form == kFormContinuative && AnyOf(r.stem, JA_LIST("下さ", "くださ"))) {
    r.infl = std::string(r.after.substr(0, CharLength(r.after)));
  } else if (!set->Surface().empty() && StartsWith(r.after, set->Surface())) {
    r.infl = set->Surface();
  }
  v.ResetEndingMarks(v.GetPunctuationClass(std::string(r.Tail())));
  v.endingCount = static_cast<std::uint8_t>(set->Count());
  r.RestoreBeforeVoice();
  for (int j = 0; j < set->Count(); ++j) {
    const std::string& code = set->GetClassCode(j);
    if (code.size() < 2 || code[1] != FormChar(v.form)) v.endingEnabled[static_cast<std::size_t>(j)] = 0;
  }
  v.endings = std::move(set);
  return true;
}

}  // namespace

int AnalyzeVerbEndings(TWordNode& node, trie_record_jis& dict, const CRecData* remaining) {
  auto* v = InfoAs<TVerbWord>(node.Info());
  if (!v || !node.Candidates()) return 0;
  const std::string& text = node.SourceText();
  const auto start = static_cast<std::size_t>(std::max(node.Start(), 0));
  VerbReading r{node, *v, node.Resources()};
  r.stemLength = v->wholeForm ? static_cast<std::size_t>(std::max(v->matchedLength, 0))
                              : static_cast<std::size_t>(node.Candidates()->SurfaceLength());
  r.stem = start < text.size() ? text.substr(start, r.stemLength) : std::string();
  if (!v->wholeForm) r.stem = node.Candidates()->Surface();
  r.after = start + r.stemLength <= text.size() ? std::string_view(text).substr(start + r.stemLength) : std::string_view();
  if (!v->wholeForm && (!ValidClass(v->conjClass) || v->form < 0 || v->form >= kVerbForms)) return 0;
  r.TakeInflection();

  // The stem rules speak of verb stems; a whole form of する is no stem (した before よ, ね, と is
  // the past of する, not a stem した).
  if (!v->wholeForm && !r.Valid(r.after, r.stem, '4', 'X')) return 0;
  if (!SettleForm(r)) return 0;

  node.SetLength(static_cast<int>(r.stemLength + r.infl.size()));
  // The marks are not reset here: each ending set that is kept resets them first, and a verb
  // without one is refused (its node is dropped).
  if (!FindDictionaryEnding(r, dict) && !DefaultEnding(r, dict, remaining)) {
    v->endings.reset();
    return 0;
  }

  v->endingCount = static_cast<std::uint8_t>(v->endings->Count());
  node.SetLength(node.GetLength() + v->endings->SurfaceLength());
  if (!(v->form == kFormContinuative && StartsWithAny(r.Tail(), LongerWordExemptFollowers()))) {
    const auto length = static_cast<std::size_t>(node.GetLength());
    const std::string_view covered = std::string_view(text).substr(start, length);
    const bool oneChar = !covered.empty() && CharLength(covered) == covered.size();
    bool longer = false;
    for (const CRecData* rec = remaining; rec && !longer; rec = rec->next.get()) {
      const char digit = ClassDigit(*rec);
      longer = digit != '4' && digit != '5' && (rec->surface.size() > length || oneChar);
    }
    if (longer) {
      v->endings.reset();
      return 0;
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------------------------
// The whole forms of する, くる and 来る

std::unique_ptr<TCandidateSet> CIrregularVerbAnalyzer::DictionaryFormCandidates(int group) {
  // The look-up of each group's dictionary form is kept per thread while the dictionary's state
  // stays: its first reading group is shared by the nodes, the hits after it are copied.
  struct Kept {
    TSharedCandidates::State state{};
    bool made = false;
    std::shared_ptr<const TCandidateSet> set;  // null when the look-up finds nothing
    CRecList rest;
  };
  using KeptRows = std::array<Kept, kIrregularRows + 1>;
  if (group < 1 || group > kIrregularRows) return nullptr;
  Kept& k = tav::PerThread<KeptRows, Kept>()[static_cast<std::size_t>(group)];
  const TSharedCandidates::State state = DictionaryState(dict_);
  if (!k.made || k.state != state) {
    CRecList records;
    const int found = dict_.GetWordInfo(VerbInflection(group, 0), &records, kFilterV);
    k.set.reset();
    k.rest.reset();
    if (found > 0 && records) {
      auto set = std::make_shared<TCandidateSet>(std::move(records), ' ');
      k.rest = set->TakeRemainingHits();
      k.set = std::move(set);
    }
    k.state = state;
    k.made = true;
  }
  if (!k.set) return nullptr;
  auto candidates = std::make_unique<TCandidateSet>(TCandidateSet::ReadingFrom(k.set));
  candidates->SetRemainingHits(CopyOfList(k.rest.get()));
  return candidates;
}

std::unique_ptr<TWordNode> CIrregularVerbAnalyzer::Analyze(const std::string& text, int position, int tokenIndex) {
  return Analyze(std::make_shared<const std::string>(text), position, tokenIndex);
}

std::unique_ptr<TWordNode> CIrregularVerbAnalyzer::Analyze(std::shared_ptr<const std::string> shared, int position,
                                                           int tokenIndex) {
  if (!shared) return nullptr;
  const std::string& text = *shared;
  if (position < 0 || static_cast<std::size_t>(position) > text.size()) return nullptr;
  const std::string_view rest = std::string_view(text).substr(static_cast<std::size_t>(position));
  const std::string_view before = std::string_view(text).substr(0, static_cast<std::size_t>(position));
  static const int kClassOfGroup[] = {0, kClassSuru, kClassKuru, kClassKitaru};
  for (int g = 1; g <= kIrregularRows; ++g) {
    for (int i = 0; i < kVerbForms; ++i) {
      const std::string& s = VerbInflection(g, i);
      if (s.empty() || !StartsWith(rest, s)) continue;
      const std::string_view behind = rest.substr(s.size());
      int column = i;
      if (g == 1 && i == kFormPast &&
          (StartsWithAny(behind, JA_LIST("い", "く", "き")) || StartsWithAny(behind, JA_LIST("かった", "ければ", "終わる")))) {
        continue;
      }
      if (g == 1 && (i == kFormNegativeStem || i == kFormContinuative)) {
        if (StartsWith(rest, JA("しちゃ"))) {
          column = kFormCha;
        } else if (StartsWith(rest, JA("しろ"))) {
          column = kFormImperative;
        }
      }
      if (g == 3 && (i == kFormNegativeStem || i == kFormContinuative) &&
          StartsWithAny(behind, JA_LIST("い", "ず", "にな", "まい", "ますまい"))) {
        continue;
      }
      group_ = g;
      column_ = column;
      if (RejectForm(rest, before)) continue;

      std::unique_ptr<TCandidateSet> candidates = DictionaryFormCandidates(g);
      if (!candidates) continue;
      auto verb = std::make_unique<TVerbWord>();
      SetFollowingToken(*verb, tokens_, tokenIndex);
      verb->conjClass = kClassOfGroup[g];
      verb->wholeForm = 1;
      verb->matchedLength = static_cast<std::int32_t>(VerbInflection(g, column_).size());
      verb->form = column_;
      auto node = std::make_unique<TWordNode>(resources_);
      node->SetCandidates(std::move(candidates));
      node->SetInfo(std::move(verb));
      node->SetSource(shared, position, tokenIndex);
      if (AnalyzeVerbEndings(*node, dict_, nullptr)) return node;
    }
  }
  return nullptr;
}

int CIrregularVerbAnalyzer::RejectForm(std::string_view rest, std::string_view before) {
  if (group_ == 1 && column_ == kFormPast && before.size() > 3 && EndsWithAny(before, JA_LIST("きま", "しま", "死に"))) {
    return 1;
  }
  const std::size_t first = CharLength(rest);
  if (rest.size() < first + 2) return 0;
  const std::string_view fromSecond = rest.substr(first);
  const std::string_view second = fromSecond.substr(0, CharLength(fromSecond));
  const bool suruOrKuru = group_ == 1 || group_ == 2;
  if (suruOrKuru && column_ == kFormNegativeStem) {
    if (second == JA("な")) return 0;
    if (AnyOf(second, JA_LIST("に", "ま", "始")) ||
        StartsWithAny(fromSecond, JA_LIST("なさい", "ながら", "つつあ", "はじ", "がた", "難", "やす", "安", "よう", "うる",
                                       "たかった", "たい", "たく", "たければ", "たき"))) {
      column_ = kFormContinuative;
      return 0;
    }
    return StartsWith(rest, JA("し")) ? 0 : 1;
  }
  if (suruOrKuru && column_ == kFormContinuative) {
    return AnyOf(second, JA_LIST("、", "ま", "始")) || fromSecond == "," ? 0 : 1;
  }
  return 0;
}

}  // namespace j2k
