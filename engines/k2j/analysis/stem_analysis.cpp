// Stems, endings and reading segments: a candidate predicate stem is matched against the
// stems of the analysis caches, its ending is parsed (possibly a nominal ending with a
// particle, or a connective with an auxiliary predicate), and every fitting analysis becomes
// a reading segment of the word. The noun + particle pass is here too.
#include "engines/k2j/analysis/stem_analysis.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engines/k2j/analysis/form_codes.h"
#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/analysis/xxx_mark.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/analysis/ending_completion.h"
#include "engines/k2j/analysis/word_analysis.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/predicate_kind.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

using k2j::Ks;

namespace {

struct StemTexts {
  std::string contracted = Ks("펐퍼했해"), plain = Ks("푸푸하하");
  std::string reu = Ks("르"), rieul = Ks("ㄹ");
  std::string copulaNouns = Ks("이임일입인"), mieum = Ks("ㅁ");
  std::string ya = Ks("야");
  std::string geon = Ks("건"), geo = Ks("거"), geop = Ks("겁"), geot = Ks("것"), i = Ks("ㅣ"),
              ieung = Ks("ㅇ"), yeot = Ks("였"), eot = Ks("었"), yo = Ks("요"), o = Ks("오");
  std::string splitAgain = Ks("이라로과만보은대");
  // The vowel of an ㅎ-irregular form and the vowels its stem may have had.
  std::vector<std::pair<std::string, std::string>> hieutVowels = {
      {Ks("ㅐ"), Ks("ㅏ")}, {Ks("ㅐ"), Ks("ㅓ")}, {Ks("ㅒ"), Ks("ㅑ")}, {Ks("ㅔ"), Ks("ㅓ")}};
  // The jamo codes the stem-group test compares, read once: a jamo's code is not in the
  // syllable table and costs a conversion each time.
  int rieulInitial = k2j::GetJamoCode(rieul, 0, 1);
  std::uint32_t changedVowels = [this] {
    std::uint32_t codes = 0;
    for (const auto& vowels : hieutVowels)
      codes |= std::uint32_t{1} << (k2j::GetJamoCode(vowels.first, 0, 2) & 31);
    return codes;
  }();
};

// Asked for by every stem candidate: inline, where a call cost more than the test that the
// texts are made.
[[gnu::always_inline]] inline const StemTexts& StemLit() {
  static const StemTexts t;
  return t;
}

const TWord& CopulaEntry() {
  static const TWord w = [] {
    TWord c;
    c.SetS(Ks("이"));
    c.SetD(k2j::Sjis("hす"));
    c.SetP("KF21");
    return c;
  }();
  return w;
}

// Whether RetagAnhAsVerb may change the predicate (the auxiliary 않 of kind 2).
bool MayTakeVerbTag(const TYongunWord& predicate) {
  static const std::string anh = Ks("않");
  return predicate.GetPredicateKind() == 2 && predicate.GetS() == anh;
}

int HasNoHangul(const std::string& text) {
  return text.size() < 2 ? 0 : k2j::HasNoHangulSyllable(text);
}

// A candidate ending in a contracted syllable of 푸다 or 하다 (펐, 해) is looked for with its
// plain syllable (푸, 하).
void UncontractLastSyllable(std::string& q) {
  if (q.size() < 2) return;
  const StemTexts& t = StemLit();
  const int p = k2j::SyllableIndex(t.contracted, std::string_view(q).substr(q.size() - 2));
  if (p >= 0) q.replace(q.size() - 2, 2, t.plain, static_cast<std::size_t>(p), 2);
}

// The stems of the two-syllable cache that a candidate may begin: the group of its first
// syllables, and whether the 르 retry (the text `f` has ㄹ closing its first syllable and
// opening its second) or the ㅎ retry (the second syllable may hold an ㅎ stem's changed vowel:
// 파래, 어때) may find stems that the candidate's own syllables begin none of. Only the first
// two syllables of `q` are read.
struct StemGroups {
  CCacheItem* item = nullptr;
  bool retry = false;
  bool hieut = false;
  bool Any() const { return item != nullptr || retry || hieut; }
};

StemGroups FindStemGroups(CDicManager& dic, std::string_view q, std::string_view f) {
  const StemTexts& t = StemLit();
  StemGroups g;
  g.item = dic.ugan2() != nullptr ? dic.ugan2()->Find(q) : nullptr;
  g.retry = k2j::GetJamoCode(f, 0, 3) == k2j::kFinalRieul && t.rieulInitial != 0 &&
            k2j::GetJamoCode(f, 2, 1) == t.rieulInitial;
  const int vowel = q.size() >= 4 ? k2j::GetJamoCode(q, 2, 2) : 0;
  g.hieut = vowel != 0 && (t.changedVowels >> vowel & 1u) != 0;
  return g;
}

}  // namespace

bool k2j::MayAnalyzeStem(const TAnalysisContext& context, const std::string& candidate,
                         const std::string& full) {
  if (context.GetContextDicManager() == nullptr || candidate.size() < 2) return false;
  // The stem groups read the first two syllables, which the uncontracted last syllable is one
  // of only in a candidate of two.
  if (candidate.size() >= 6)
    return FindStemGroups(*context.GetContextDicManager(), candidate, full).Any();
  std::string q = candidate;
  UncontractLastSyllable(q);
  return FindStemGroups(*context.GetContextDicManager(), q, full).Any();
}

bool k2j::AnyStemConjugates(const TAnalysisContext& context, const std::string& candidate,
                                         const std::string& full) {
  const StemTexts& t = StemLit();
  CDicManager* dic = context.GetContextDicManager();
  if (dic == nullptr || candidate.size() < 2) return false;
  // The stems that AnalyzeStem tries, in the same groups; a stem that does not conjugate to
  // `full` is passed over there before anything else is asked. The candidate is copied to be
  // uncontracted only where its last syllable is among the two the groups read (AnalyzeStem).
  std::string changed;
  std::string_view q = candidate;
  if (candidate.size() < 6) {
    changed = candidate;
    UncontractLastSyllable(changed);
    q = changed;
  }
  const StemGroups groups = FindStemGroups(*dic, q, full);
  if (!groups.Any()) return false;
  std::string ending;
  auto conjugates = [&](const TWord& stem) {
    return TYongunWord::MatchStem(full, stem.GetS(), stem.GetP(), ending) != 0;
  };
  auto anyOf = [&](CCacheItem* item, bool hieutOnly) {
    for (int i = 0; item != nullptr && i < item->GetSize(); ++i) {
      const TWord& stem = item->At(i);
      if (hieutOnly && !(stem.GetP().size() >= 4 && stem.GetP()[3] == 'H')) continue;
      if (conjugates(stem)) return true;
    }
    return false;
  };
  if (anyOf(groups.item, false)) return true;
  if (groups.retry && q.size() >= 4) {
    std::string base(q.substr(0, q.size() - 2));
    k2j::SetJamo(base, static_cast<int>(base.size()) - 2, " ", 3, 0);
    if (anyOf(dic->ugan2() != nullptr ? dic->ugan2()->Find(base + t.reu) : nullptr, false))
      return true;
  }
  if (groups.hieut && dic->ugan2() != nullptr) {
    const int vowel = k2j::GetJamoCode(q, 2, 2);
    for (const auto& [from, original] : t.hieutVowels) {
      if (vowel == 0 || vowel != k2j::GetJamoCode(from, 0, 2)) continue;
      std::string stem(q.substr(0, 4));
      if (!k2j::SetJamo(stem, 2, original, 2, 0)) continue;
      if (anyOf(dic->ugan2()->Find(stem), true)) return true;
    }
  }
  return false;
}

bool k2j::AnyStemMayBegin(const TAnalysisContext& context, std::string_view start) {
  if (context.GetContextDicManager() == nullptr) return false;
  if (start.size() < 4) return true;
  // A text of three syllables or more keeps its first two when its last one is uncontracted,
  // and the stem groups read no more than those two.
  const std::string_view two = start.substr(0, 4);
  return FindStemGroups(*context.GetContextDicManager(), two, two).Any();
}

int k2j::AnalyzeStem(TAnalysisContext& context, int cacheChoice, const std::string& candidate,
                                  const std::string& f, const TWord* entry, const std::string& n,
                                  int negated, int noAux, bool ownGroupsTried) {
  const StemTexts& t = StemLit();
  CDicManager* dic = context.GetContextDicManager();
  if (dic == nullptr || candidate.size() < 2) return 0;
  // The stems to try are read in place: a group of the caches (or the caller's entry), which
  // outlive the analysis.
  CCacheItem* item = nullptr;
  bool retry = false;
  bool hieut = false;  // the second syllable may hold an ㅎ stem's changed vowel (파래, 어때)
  // The candidate as the groups read it: its last syllable uncontracted. The groups and the
  // ㅎ retry read no more than the first two syllables and the 르 retry none but the last, so
  // only a candidate of under three syllables is copied to be changed.
  std::string changed;
  std::string_view q = candidate;
  if (entry == nullptr) {
    if (candidate.size() < 6) {
      changed = candidate;
      UncontractLastSyllable(changed);
      q = changed;
    }
    if (cacheChoice == 1) {
      item = dic->ugan1() != nullptr ? dic->ugan1()->Find(q) : nullptr;
    } else {
      const StemGroups groups = FindStemGroups(*dic, q, f);
      item = groups.item;
      retry = groups.retry;
      hieut = groups.hieut;
    }
    // The 르 and ㅎ retries run also when the text's own syllables name no stem at all: 불러
    // never begins a stem of its own, only 부르 does.
    if (item == nullptr && !retry && !hieut) return 0;
  }
  int result = 0;
  std::string ending;
  auto tryOne = [&](const TWord& c) {
    if (static_cast<int>(c.GetS().size()) <= context.JoinedWordsBefore) return;
    // Most stems of a group do not fit: the predicate word is made for those that do.
    if (!TYongunWord::ConjugatedEnding(f, c, ending)) return;
    TYongunWord pred;
    pred.SetAll(c);
    pred.SetExtra(std::move(ending));
    // Only 않 takes a verb's tag after a verb: the word before is looked at for it alone.
    if (MayTakeVerbTag(pred)) pred.RetagAnhAsVerb(PrevIsVerb(context));
    if (negated) pred.SetJuckYuck(1);
    if (AnalyzeEnding(context, n, &pred, nullptr, std::string(), noAux)) result = 1;
    if (negated) pred.SetJuckYuck(0);
  };
  // Every stem of a group (only its ㅎ stems with `hieutOnly`), the marked ones first.
  // The marks are read in the first pass; a group with none (most) is walked again without.
  auto tryGroup = [&](CCacheItem* group, bool hieutOnly) {
    bool anyMarked = false;
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; group != nullptr && i < group->GetSize(); ++i) {
        const TWord& c = group->At(i);
        if (pass == 0) {
          if (GetXXXMark(c.GetM()) == 0) continue;
          anyMarked = true;
        } else if (anyMarked && GetXXXMark(c.GetM()) != 0) {
          continue;
        }
        if (hieutOnly && !(c.GetP().size() >= 4 && c.GetP()[3] == 'H')) continue;
        tryOne(c);
      }
    }
  };
  if (entry != nullptr) {
    // A single stem: marked or not, it is tried once.
    tryOne(*entry);
  } else if (!ownGroupsTried) {
    tryGroup(item, false);
  }
  std::string retried;
  if (result == 0 && retry && q.size() >= 4) {
    retried.assign(q.substr(0, q.size() - 2));
    k2j::SetJamo(retried, static_cast<int>(retried.size()) - 2, " ", 3, 0);
    retried += t.reu;
    q = retried;
    tryGroup(dic->ugan2() != nullptr ? dic->ugan2()->Find(q) : nullptr, false);
  }
  // ㅎ-irregular stems of two syllables change their vowel with the ending (파랗 → 파래,
  // 어떻 → 어때, 하얗 → 하얘), so the text's syllables lead to another group of stems: look
  // in the groups of the vowels the stem may have had, at its ㅎ stems only.
  if (result == 0 && hieut && !ownGroupsTried && dic->ugan2() != nullptr) {
    const int vowel = k2j::GetJamoCode(q, 2, 2);
    for (const auto& [from, original] : t.hieutVowels) {
      if (vowel == 0 || vowel != k2j::GetJamoCode(from, 0, 2)) continue;
      std::string stem(q.substr(0, 4));
      if (!k2j::SetJamo(stem, 2, original, 2, 0)) continue;
      tryGroup(dic->ugan2()->Find(stem), true);
    }
  }
  return result;
}

int k2j::AnalyzeEnding(TAnalysisContext& context, const std::string& n, TYongunWord* p,
                       TYongunWord* a, const std::string& dPrefix, int noAux) {
  const StemTexts& t = StemLit();
  TAnalysisContext* ctx = &context;
  if (ctx == nullptr || p == nullptr) return 0;
  TYongunWord* source = a != nullptr ? a : p;
  TEomiWord e;
  e.Init();
  if (!FillEndingWord(context, &e, source, source->GetExtra())) return 0;
  int r = 0;
  int flag = 0;
  const std::string surface = e.GetS();
  if (CompleteEnding(context, surface, e.GetFormCode(), &e, flag)) {
    std::string note = dPrefix;
    if (e.GetQuotedCommand()) note += "i";
    const int f = e.GetFormCode();
    if (f == k2j::kCompletedNominalGi || f == k2j::kCompletedNominalBareM) {
      if (f == k2j::kCompletedNominalBareM && ctx->GetUntranslatedNoun() == 0) return 0;
      const std::string l = k2j::Tail(surface, 2);
      r = AnalyzeNominalJosa(context, n + l, p, a, &e);
      if (r == 0 && f == k2j::kCompletedNominalBareM &&
          k2j::SyllableIn(t.copulaNouns, k2j::SyllableAt(l, 0))) {
        source->SetExtra(t.mieum);
        TYongunWord copula;
        if (MatchCopula(context, l, &copula)) {
          TEomiWord e2;
          e2.Init();
          if (!FillEndingWord(context, &e2, &copula, copula.GetExtra())) return 0;
          int flag2 = 0;
          if (CompleteEnding(context, e2.GetS(), e2.GetFormCode(), &e2, flag2)) {
            AddPredicateReading(context, kSegmentPredicate, n, p, a, &copula, &e2, nullptr, note);
            r = 1;
          }
        }
      }
    } else {
      AddPredicateReading(context, kSegmentPredicate, n, p, a, nullptr, &e, nullptr, note);
      r = 1;
    }
  }
  if (r == 0 && a == nullptr && noAux == 0) {
    const int f = e.GetFormCode();
    if ((f == k2j::kFormProspective || f == k2j::kFormInfinitive || f == k2j::kFormPastAdnominal ||
         e.TakesAuxiliary()) &&
        AllowsAuxiliary(context, ctx->WordText, ctx->Sentence.LastSegment))
      r = AnalyzeAuxiliary(context, n, p, &e);
  }
  return r;
}

int k2j::AnalyzeAuxiliary(TAnalysisContext& context, const std::string& n, TYongunWord* p,
                          TEomiWord* e) {
  const StemTexts& t = StemLit();
  CDicManager* dic = context.GetContextDicManager();
  if (dic == nullptr || dic->yang_sang() == nullptr) return 0;
  const int f = e->GetFormCode();
  std::string text = e->GetS();
  if (f == k2j::kFormProspective || f == k2j::kFormInfinitive || f == k2j::kFormPastAdnominal)
    text = k2j::Tail(text, 2);
  const std::string first = k2j::SyllableAt(text, 0);
  if ((first == t.geon || first == t.geo || first == t.geop) &&
      (f == k2j::kFormAdnominal || f == k2j::kFormPastAdnominal)) {
    std::string rest = t.geot + text;
    k2j::SetJamoParts(rest, 2, {{1, t.ieung}, {2, t.i}});
    const std::string after = k2j::SyllableAt(rest, 4);
    if (after == t.yeot) rest = rest.substr(0, 4) + t.eot + rest.substr(6);
    else if (after == t.yo) rest = rest.substr(0, 4) + t.o + rest.substr(6);
    text = rest;
  }
  TWord* last = p->LastOfKNRun();
  const int dClass = last != nullptr ? last->GetDEndingClass() : 0;
  CCacheYItem* item = dic->yang_sang()->Find(dClass, f);
  if (item == nullptr) return 0;
  int result = 0;
  std::string fit;
  for (int i = 0; i < item->GetSize(); ++i) {
    const CCYang& entry = item->At(i);
    // A pattern of -야 하다 written apart (가야 해요) needs the connective 야 in the word before:
    // within one word the auxiliary follows 아/어 directly (무서워해요 is 무서워하 + 요, not
    // 무섭 + 어야 해요), and 가야해요 finds 야하 after 아.
    if (f == k2j::kFormInfinitive && entry.part1 == t.ya) continue;
    // Most entries do not fit the text: the auxiliary word is made only for those that do.
    if (!TYongunWord::MatchStem(text, entry.GetS(), entry.GetP(), fit)) continue;
    TYongunWord aux;
    aux.SetAll(entry);
    if (!p->AnalyzeEndingForm(text, k2j::FormCodeChar(f), entry.part1, entry.part2, entry.part3,
                              &aux))
      continue;
    aux.RetagAnhAsVerb(p->GetPredicateKind() == kVerbPredicate);
    if (AnalyzeEnding(context, n, p, &aux, entry.tail, 0)) result = 1;
  }
  return result;
}

int k2j::AnalyzeNounJosa(TAnalysisContext& context, const std::string& word, int afterSymbol) {
  const StemTexts& t = StemLit();
  TAnalysisContext* ctx = &context;
  CDicManager* dic = context.GetContextDicManager();
  if (ctx == nullptr || dic == nullptr) return 0;
  std::string w = word;
  TJosaWord particle;
  if (!particle.SplitJosa(dic, w, afterSymbol)) return 0;
  if (afterSymbol) {
    if (!w.empty()) return 0;
    ctx->SetUntranslatedNoun(
        AddNounReading(context, kSegmentNounParticle, std::string(), &particle));
    return 1;
  }
  // The particle split again after its first syllable when the noun with that syllable is a
  // word: 교만 + 으로 beside 교 + 만으로.
  const std::string ps = particle.GetS();
  const std::string m = k2j::SyllableAt(ps, 0);
  std::string again;
  TJosaWord second;
  bool splitAgain = false;
  if (ps.size() >= 4 && k2j::SyllableIn(t.splitAgain, m)) {
    const bool withNoun = !w.empty() && dic->ExistsWord(w + m, nullptr, 0);
    const bool alone = w.empty() && dic->ExistsWord(m, nullptr, 0);
    if (withNoun || alone) {
      std::string rest = ps.substr(2);
      if (second.SplitJosa(dic, rest, 0)) {
        again = w + m + rest;
        splitAgain = true;
      }
    }
  }
  // Nor is a noun that is no word beside the whole word the dictionary knows (함 + 께 beside
  // the adverb 함께). The whole word is asked first: most words are no entry, which the walk
  // of the word being read tells at once, where the noun is looked up in several parts.
  if (!w.empty() && !splitAgain &&
      (dic->ExistsWord(word, nullptr, 0) || dic->Hits('C', word)->count != 0) &&
      !dic->IsKnownNoun(w, 0))
    return 0;
  int result = 0;
  // A noun that is no word at all is no reading beside one that is (카메 + 라는 beside
  // 카메라 + 는).
  if (!w.empty() && !(splitAgain && !dic->IsKnownNoun(w, 0))) {
    ctx->SetUntranslatedNoun(AddNounReading(context, kSegmentNounParticle, w, &particle));
    result = 1;
  }
  if (splitAgain) {
    ctx->SetUntranslatedNoun(AddNounReading(context, kSegmentNounParticle, again, &second));
    return 1;
  }
  if (result == 0) {
    ctx->SetUntranslatedNoun(
        AddNounReading(context, kSegmentNounParticle, std::string(), &particle));
    result = 1;
  }
  return result;
}

int k2j::AnalyzeNominalJosa(TAnalysisContext& context, const std::string& text, TYongunWord* p,
                            TYongunWord* a, TEomiWord* e) {
  TAnalysisContext* ctx = &context;
  std::string x = text;
  TJosaWord particle;
  if (ctx == nullptr || !particle.SplitJosa(context.GetContextDicManager(), x, 0) || !x.empty())
    return 0;
  ctx->SetUntranslatedNoun(AddPredicateReading(context, kSegmentPredicateParticle, std::string(), p,
                                               a, nullptr, e, &particle, std::string()));
  return 1;
}

int k2j::AddNounReading(TAnalysisContext& context, int kind, const std::string& noun,
                        TJosaWord* particle) {
  return AddPredicateReading(context, kind, noun, nullptr, nullptr, nullptr, nullptr, particle,
                             std::string());
}

int k2j::AddPredicateReading(TAnalysisContext& context, int kind, const std::string& noun0,
                             TYongunWord* p, TYongunWord* a, TYongunWord* k, TEomiWord* e,
                             TJosaWord* j, const std::string& note) {
  TAnalysisContext* ctx = &context;
  if (ctx == nullptr) return 0;
  std::string noun = noun0;
  std::unique_ptr<TJosaWord> between;
  // A particle is split off the noun before the copula (학생만이다: 학생 + 만) unless the noun
  // is a word as it stands (오랜만이야, 대만이에요).
  CDicManager* dic = context.GetContextDicManager();
  if (kind == kSegmentPredicate && p != nullptr &&
      p->GetPredicateKind() == kCopulaPredicate && !noun.empty() &&
      !(dic != nullptr && dic->IsKnownNoun(noun, 1))) {
    auto split = NewWord<TJosaWord>();
    if (split->SplitTrailingJosa(dic, noun)) {
      kind = kSegmentNounCopula;
      between = std::move(split);
    } else {
      noun = noun0;
    }
  }
  TSegment* seg = ctx->Sentence.NewSegment();
  seg->Kind = kind;
  // The words are made on the side and go into the segment's chain once all are made.
  std::unique_ptr<TSenseWord> sense;
  if (!noun.empty()) {
    sense = NewWord<TSenseWord>();
    sense->Init();
    seg->SenseWord = sense.get();
    if (!LookupSenses(context, noun, seg, 0)) {
      if (kind == kSegmentNounParticle && LookupChunkSenses(context, noun, seg, 1) &&
          sense->GetSenseCount() > 0) {
        sense->SetAll(sense->GetSense(0));
      } else {
        sense->SetS(noun);
        sense->SetD(noun);
        sense->SetP("KA10");
      }
    }
  }
  std::unique_ptr<TYongunWord> pred;
  std::unique_ptr<TEomiWord> ending;
  if (p != nullptr) {
    pred = NewWord<TYongunWord>();
    pred->CopyChain(p, a, k);
    pred->SetPrevW(nullptr);
    seg->PredicateWord = pred.get();
    if (e != nullptr) {
      ending = NewWord<TEomiWord>();
      ending->CopyFrom(*e);
      ending->SetRelated(pred.get());
      seg->EndingWord = ending.get();
    }
  }
  std::unique_ptr<TJosaWord> particle;
  if (j != nullptr) {
    particle = std::make_unique<TJosaWord>(*j);
  } else if (between) {
    particle = std::move(between);
  }
  if (particle != nullptr) {
    particle->SetPrevW(nullptr);
    particle->SetNextW(nullptr);
  }
  seg->JosaWord = particle.get();
  TYongunWord* const predWord = pred.get();
  TEomiWord* const endingWord = ending.get();
  // The predicate's chain (its own auxiliary and copula copies) ends in its ending word. No
  // reading has more than three words here: they are ordered in place, not in a new vector.
  std::array<std::unique_ptr<TWord>, 3> order;
  std::size_t taken = 0;
  auto take = [&order, &taken](auto& w) { order[taken++] = std::move(w); };
  auto takePredicate = [&] {
    if (pred != nullptr && ending != nullptr) pred->AppendToChain(ending.release());
    take(pred);
  };
  switch (kind) {
    case kSegmentPredicateParticle: takePredicate(), take(particle); break;
    case kSegmentNounParticle: take(sense), take(particle); break;
    case kSegmentNounCopula: take(sense), take(particle), takePredicate(); break;
    default: take(sense), takePredicate(); break;
  }
  for (auto& w : order)
    if (w != nullptr) seg->AppendChain(std::move(w));
  if (endingWord != nullptr && predWord != nullptr) endingWord->SetPrevW(predWord->LastOfKNRun());
  ctx->Sentence.SetSegmentText(seg, ctx->WordText);
  if (!note.empty()) seg->Note = note;
  TWord* first = seg->FirstWord;
  if (first == nullptr) return 0;
  return HasNoHangul(first->GetD()) == 0 ? 1 : 0;
}

int k2j::PrevIsVerb(TAnalysisContext& context) {
  TAnalysisContext* ctx = &context;
  if (ctx == nullptr) return 0;
  context.NeighbourLooks |= TAnalysisContext::kLooksAtMore;
  TSegment* s = ctx->Sentence.LastSegment;
  if (s != nullptr && s->Text == ctx->WordText) s = s->PrevSegment();
  for (; s != nullptr; s = s->Down)
    if (s->PredicateWord != nullptr && s->PredicateWord->GetPredicateKind() == kVerbPredicate)
      return 1;
  return 0;
}

// No look at the segments before the word (NeighbourLooks): the driver remembers a word's
// reading only where no segment before it has the word's text, so `segment`, when it is one of
// them, ends the test at once.
int k2j::AllowsAuxiliary(TAnalysisContext& context, const std::string& text, TSegment* segment) {
  if (segment == nullptr || segment->Text != text) return 1;
  for (TSegment* s = segment; s != nullptr; s = s->Down)
    if ((s->Kind == kSegmentPredicateParticle || s->Kind == kSegmentPredicate ||
         s->Kind == kSegmentNounCopula) &&
        s->Note.empty())
      return 0;
  return 1;
}

int k2j::MatchCopula(TAnalysisContext& context, const std::string& text, TYongunWord* predicate) {
  return predicate->AnalyzeConjugation(text, CopulaEntry());
}
