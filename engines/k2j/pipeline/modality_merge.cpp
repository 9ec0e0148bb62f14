// The modality merge over a sentence's segment chain: a predicate's reading joined with the
// words after it that a modality pattern names.
#include "engines/k2j/pipeline/modality_merge.h"

#include <cstddef>
#include <string>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "engines/k2j/analysis/ending_completion.h"
#include "engines/k2j/pipeline/bound_noun_readings.h"
#include "engines/k2j/pipeline/modality.h"
#include "engines/k2j/pipeline/output_bridge.h"
#include "engines/k2j/pipeline/segment_output.h"
#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/analysis/reading_choice.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/common/literal.h"
#include "engines/k2j/words/rule_phase.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsPredicateKind(int kind) { return kind == kSegmentPredicate || kind == kSegmentNounCopula; }
bool IsMergeFollower(int kind) { return kind == kSegmentPredicateParticle || IsPredicateKind(kind); }

}  // namespace

void k2j::ModalityMerge::Run(TSegment* first) {
  // Every step moves on by at least one segment, so the walk ends at the sentence's end; a
  // walk that comes back to a segment it passed (a chain gone round in a circle) stops there.
  // The check keeps one segment it has passed, taken anew after 1, 2, 4, 8... steps: it notices
  // a circle within a few rounds of it and needs no walk over the sentence of its own (a long
  // sentence does not fit the caches).
  TSegment* s = first;
  const TSegment* passed = nullptr;
  std::size_t sincePassed = 0, span = 1;
  while (s != nullptr && s != passed) {
    if (++sincePassed == span) {
      passed = s;
      sincePassed = 0;
      span *= 2;
    }
    if (s->Kind == kSegmentPlain) {
      s = s->Next;
      continue;
    }
    // Only a predicate's reading with an ending merges: any other passes to the next at once.
    if (!reading::IsPredicateWithEnding(s)) {
      s = s->NextSegment();
      continue;
    }
    s = MergeAt(s);
  }
}

namespace {

// A verb's -지 않고 goes on without doing it: ないで (저장하지 않고 종료합니다 保存しないで終了
// します, 아침을 먹지 않고 朝ご飯を食べないで), not the なくて of a cause or of an adjective
// (비싸지 않고 高くなくて).
void WithoutDoing(TSegment* m, int endingClass, const TWord& auxiliary) {
  static const std::string negation = k2j::Sjis("iない"), go = k2j::Ks("고"),
                           withoutDoing = k2j::Sjis("aで");
  if (endingClass != 0 || m->EndingWord == nullptr || auxiliary.GetD() != negation ||
      m->EndingWord->GetS() != go)
    return;
  m->EndingWord->SetD(withoutDoing);
}

// 건데 after -는/-ㄴ is 거 with the copula's 인데, which the analysis reads as the verb 걸다 with
// -ㄴ데 (the past's のに): a question asks what the thing is, の (뭐 하는 건데? 何するの？), else
// it is explained before what follows, んだけど (가는 건데 行くんだけど).
void ExplainedBeforeMore(TSegment* m, const k2j::ModalityEntry& e) {
  static const std::string hang = k2j::Ks("걸"), de = k2j::Ks("데"), asked = k2j::Sjis("aの"),
                           explained = k2j::Sjis("aんだけど");
  if (e.second != hang || m->EndingWord == nullptr || m->EndingWord->GetS() != de) return;
  const TSegment* after = m->Next;
  const bool question =
      after != nullptr && after->FirstWord != nullptr && after->FirstWord->GetG() == "KAJ3";
  m->EndingWord->SetD(question ? asked : explained);
}

}  // namespace

TSegment* k2j::ModalityMerge::MergeAt(TSegment*& m) {
  TSegment* next = m->NextSegment();
  // Only the reading chosen for this word is merged: an alternative below it (개다 + 어 under
  // the counter 개 of 3개 있어요) would take the follower into a segment that outputs the
  // chosen reading alone, and the follower's words would be lost.
  if (!IsPredicateKind(m->Kind)) return next;
  // Every entry's first part is an ending: a segment without one merges with nothing.
  if (m->EndingWord == nullptr) return next;
  const int code = m->EndingWord->GetFormCode();
  // The entries for the Japanese ending of the predicate (静かだ and 高い have their own).
  TWord* last = m->PredicateWord != nullptr ? m->PredicateWord->LastOfKNRun() : nullptr;
  const int endingClass = last != nullptr ? last->GetDEndingClass() : 0;
  // Only the entries whose first part is this ending are copied.
  std::vector<k2j::ModalityEntry> entries = k2j::FindModalityEntries(
      analysis_.GetContextDicManager(), endingClass, code, k2j::EndingKey(m->EndingWord->GetS()));
  // A plan of a verb said of someone else is a guess (the corrections make でしょう of the
  // conjugated expression), plainly said だろう; 것이다 after -ㄴ/-는 is a thing or explained.
  static const std::string plan = k2j::Sjis("aつもりだ"), guess = k2j::Sjis("aでしょう");
  // Made only for an expression fitted to the sentence: most predicates merge with nothing.
  std::optional<TWord> guessWord;
  const auto fitted = [&](const k2j::ModalityEntry& e, const TSegment* f) -> k2j::ModalityEntry {
    std::string d = k2j::ThingOrExplanation(e.word.GetD(), e.second, m, endingClass == 0);
    if (endingClass == 0 && d == plan && k2j::IsGuessOfTheFuture(m)) d = guess;
    d = k2j::GuessInTheStyleOf(d, f);
    if (d == e.word.GetD()) return e;
    guessWord.emplace(e.word);
    guessWord->SetD(d);
    return {*guessWord, e.first, e.second, e.third, e.tail};
  };
  for (const k2j::ModalityEntry& e : entries) {
    if (e.third.empty()) {
      for (TSegment* q = next; q != nullptr; q = q->Down) {
        // After the adnominal 는 a bound noun follows too (확인하는 중 確認している途中).
        const bool boundNoun = code == 0 && q->PredicateWord == nullptr &&
                               (q->Kind == kSegmentWord || q->Kind == kSegmentNounParticle);
        if (!(IsMergeFollower(q->Kind) || boundNoun) || !k2j::MatchWordPair(*q, e.second)) continue;
        TSegment* result = MergeAt(q);
        std::string joined = m->GetText() + " " + q->GetText();
        RewriteMergedSegment(m, joined, fitted(e, q), q);
        if (m->Next != nullptr) m->SourceLength = m->Next->SourceStart + m->Next->SourceLength - m->SourceStart;
        TSegment::DeleteChains(q->TopOfChain(), nullptr);
        RulePhase = 2;
        m->RunSenseRules(m->PrevSegment(), m->NextSegment());
        WithoutDoing(m, endingClass, e.word);
        ExplainedBeforeMore(m, e);
        return result;
      }
    } else if (next != nullptr && next->GetText() == e.second) {
      TSegment* after = next->NextSegment();
      for (TSegment* o = after; o != nullptr; o = o->Down) {
        if (!IsMergeFollower(o->Kind) || !k2j::MatchWordPair(*o, e.third)) continue;
        TSegment* result = MergeAt(o);
        std::string joined = m->GetText() + " " + next->GetText() + " " + o->GetText();
        RewriteMergedSegment(m, joined, fitted(e, o), o);
        m->SourceLength = o->SourceStart + o->SourceLength - m->SourceStart;
        TSegment::DeleteChains(o->TopOfChain(), nullptr);
        TSegment::DeleteChains(next, nullptr);
        RulePhase = 2;
        m->RunSenseRules(m->PrevSegment(), m->NextSegment());
        return result;
      }
    }
    // No follower fits this entry: the next entry with the same first part may.
  }
  return next;
}

namespace {

// The expression's own predicate word, inserted after each rewritten predicate (高い + ない of
// 비싸지 않다); without it the merged segment would lose the expression. A predicate whose
// Japanese already is a state (住んでいる of 살다) takes the progressive (고 있다, ている) as
// nothing more: 住んでいています is no Japanese.
void MakeExpressionWord(TYongunWord& p, const k2j::ModalityEntry& modality, const TSegment* m,
                        const TSegment* f) {
  const TWord& entry = modality.word;
  static_cast<TWord&>(p) = entry;
  // The same holds of an expression built on the progressive (자는 것 같다 寝ているようだ): a
  // state, a verb of being (있는 것 같다 あるようだ) or a denial (안 자는 것 같다 寝ないようだ)
  // takes the rest of it after its plain form.
  static const std::string progressive = k2j::Sjis("hいる"), teiru = k2j::Sjis("ている"),
                           deiru = k2j::Sjis("でいる"), aru = k2j::Sjis("ある"),
                           iru = k2j::Sjis("いる"), nai = k2j::Sjis("ない");
  if (entry.GetD().starts_with(progressive) && m->PredicateWord != nullptr) {
    const std::string& d = m->PredicateWord->GetD();
    const bool state = EndsWith(d, teiru) || EndsWith(d, deiru) || d == aru || d == iru;
    const bool denied = entry.GetD() != progressive && EndsWith(d, nai);
    if (state || denied) p.SetD("a" + entry.GetD().substr(progressive.size()));
  }
  // After a verb 않다 is a verb too, and 않은 its past adnominal: what has not been done
  // (저장하지 않은 문서 保存していない文書), where 않은 of an adjective is a state (크지 않은 大きくない).
  static const std::string negative = k2j::Sjis("iない"), notYet = k2j::Sjis("hいない"),
                           adnominal = "KN18";
  if (entry.GetD() == negative && m->PredicateWord != nullptr &&
      m->PredicateWord->GetP().compare(0, 2, "KD") == 0 && f != nullptr &&
      f->EndingWord != nullptr && f->EndingWord->GetP() == adnominal)
    p.SetD(notYet);
  p.SetS(modality.third.empty() ? modality.second : modality.third);
  p.SetExtra(f != nullptr ? k2j::PredicateExtra(*f) : std::string());
}

// The words lose their rules, text and number: the rules run again on the merged segment for
// the expression's own word and the ending only.
void DropRules(TSegment* s) {
  for (TWord* w = s->FirstWord; w != nullptr; w = w->GetNextW()) {
    w->SetT(std::string());
    w->SetRuleNumber(0);
  }
}

// An adjective before the expression "kなる" (become) ends in となる instead of a form of する.
void RewriteBecome(TSegment* s, const TWord& entry) {
  if (s->PredicateWord == nullptr) return;
  static const std::string naru = k2j::Sjis("kなる");
  static const std::pair<std::string, std::string> rewrites[] = {
      {k2j::Sjis("としている"), k2j::Sjis("となる")},
      {k2j::Sjis("とする"), k2j::Sjis("となる")},
      {k2j::Sjis("している"), k2j::Sjis("となる")},
      {k2j::Sjis("する"), k2j::Sjis("となる")},
  };
  std::string d = s->PredicateWord->GetD();
  if (s->PredicateWord->GetPredicateKind() == 2 && entry.GetD() == naru) {
    for (const auto& [from, to] : rewrites)
      if (EndsWith(d, from)) d = d.substr(0, d.size() - from.size()) + to;
  }
  s->PredicateWord->SetD(d);
}

// The ending of the merged segment is the follower's; it keeps `rule`.
void TakeFollowerEnding(TEomiWord* e, const TEomiWord& follower, int rule) {
  e->SetAll(follower);
  e->SetFormCode(follower.GetFormCode());
  e->SetFlags(follower.GetFlags());
  e->SetVoice(follower.GetVoice());
  e->SetQuotedCommand(follower.GetQuotedCommand());
  e->SetRuleNumber(rule);
}

// The follower's predicate ends otherwise than the expression (する of 해요 before ならない):
// its ending is looked up again for the expression's Japanese ending. A look-up that finds
// nothing keeps the ending as it was. The predicate that the ending follows is the last of the
// segment's chain: the expression's word, or, when the follower was itself merged (입어 봐도
// 돼요), the follower's expression after it.
void RefitEnding(TAnalysisContext* ctx, TSegment* s, const TSegment* f, TYongunWord& p) {
  TWord* fLast = f->PredicateWord != nullptr ? f->PredicateWord->LastOfKNRun() : nullptr;
  TWord* pLast = s->PredicateWord != nullptr ? s->PredicateWord->LastOfKNRun() : p.LastOfKNRun();
  const int fClass = fLast != nullptr ? fLast->GetDEndingClass() : 0;
  const int pClass = pLast != nullptr ? pLast->GetDEndingClass() : 0;
  if (fClass == pClass) return;
  TEomiWord e;
  e.SetRelated(pLast);
  e.SetFormCode(s->EndingWord->GetFormCode());
  std::string stem = s->EndingWord->GetS(), tail;
  if (!stem.empty() && stem.back() == ',') {
    tail = ",";
    stem.pop_back();
  }
  const int form = e.GetFormCode();
  int flag = 0;
  const int mode = form >= 10 ? form - 7 : form;
  if (k2j::GenNominalEnding(ctx, &e, stem, mode, flag) != 0) {
    s->EndingWord->SetD(e.GetD() + tail);
    s->EndingWord->SetRuleNumber(e.GetRuleNumber());
  }
}

// After an expression built on the copula (-는 중이다 している, -ㄹ 거다 つもりだ) 야 is the
// copula's plain final ending, not -어야: 먹는 중이야 食べている. Asking, the casual question
// drops the だ (뭐 할 거야? 何するつもり？, 왜 우는 거야? なぜ泣くの？).
void PlainYaAfterCopula(TSegment* s, TSegment* f, const TWord& entry) {
  static const std::string ya = k2j::Ks("야"), da = k2j::Sjis("だ");
  if (!entry.GetP().starts_with("KF2") || s->EndingWord->GetS() != ya ||
      s->EndingWord->GetFormCode() != 6)
    return;
  s->EndingWord->SetD("a");
  // The expression's word is the last of the predicate's chain.
  const bool asked = k2j::MarkAfter(*f, "?", false);
  TWord* last = s->PredicateWord != nullptr && asked ? s->PredicateWord->LastOfKNRun() : nullptr;
  if (last != nullptr && EndsWith(last->GetD(), da))
    last->SetD(last->GetD().substr(0, last->GetD().size() - da.size()));
}

// After an expression of how things look (-ㄹ 것 같다 そうだ, -ㄴ 것 같다 ようだ) the casual 아/어
// ending a statement is the plain form (비가 올 것 같아 雨が降りそうだ), not the なの that a
// question keeps (비가 올 것 같아? 雨が降りそうなの？).
void PlainCasualAfterSeeming(TSegment* s, TSegment* f, const TWord& entry) {
  static const std::string nano = k2j::Sjis("lなの"), da = k2j::Sjis("だ");
  // The ending is asked first: the segment after it only for the ending that may change.
  if (s->EndingWord->GetD() != nano || !EndsWith(entry.GetD(), da)) return;
  if (!k2j::MarkAfter(*f, "?", false)) s->EndingWord->SetD("a");
}

// A suggestion asked casually (좀 쉬는 게 어때? 少し休んだらどう？) ends in どう: the なの that the
// casual question of another expression in だ keeps (올 것 같아? 降りそうなの？) is not said here.
void PlainCasualSuggestion(TSegment* s, const TWord& entry) {
  static const std::string nano = k2j::Sjis("lなの"), how = k2j::Sjis("どうだ");
  if (s->EndingWord->GetD() == nano && EndsWith(entry.GetD(), how)) s->EndingWord->SetD("l");
}

// Whether the follower `f` ends the sentence: nothing or a sentence mark comes after it.
bool SentenceEndsAfter(TSegment* f) {
  return f->NextSegment() == nullptr || k2j::MarkAfter(*f, ".?!", false);
}

// The casual 아/어 ending the sentence after an expression that ends in い states or asks in
// the plain form (가야 해 行かなければならない, 앉아도 돼? 座ってもいい？, 누르면 돼 押せばいい), not in
// the て that joins it to more (가야 해서 has its 서). Said casually, 良い is いい.
void PlainCasualAfterAdjectiveExpression(TSegment* s, TSegment* f) {
  static const std::string te = k2j::Sjis("hて"), good = k2j::Sjis("良い"), ii = k2j::Sjis("いい");
  TEomiWord* e = s->EndingWord;
  if (e->GetD() != te || !e->GetS().empty() || e->GetFormCode() != 6 || !SentenceEndsAfter(f))
    return;
  e->SetD("a");
  TWord* last = s->PredicateWord != nullptr ? s->PredicateWord->LastOfKNRun() : nullptr;
  if (last != nullptr && EndsWith(last->GetD(), good))
    last->SetD(last->GetD().substr(0, last->GetD().size() - good.size()) + ii);
}

// The casual 줘 and 봐 ending a statement ask the listener to do it: 문을 열어 줘 ドアを開けて,
// 이 옷을 입어 봐 この服を着てみて; the くれる of a favour goes into the request. Asked (열어 줘?),
// they offer or wonder and keep their form.
void CasualRequestOfGiveOrTry(TSegment* s, TSegment* f, const TWord& entry) {
  static const std::string give = k2j::Sjis("hくれる"), tryIt = k2j::Sjis("hみる");
  TEomiWord* e = s->EndingWord;
  if ((entry.GetD() != give && entry.GetD() != tryIt) || !e->GetS().empty() ||
      e->GetFormCode() != 6 || !SentenceEndsAfter(f) || k2j::MarkAfter(*f, "?", false))
    return;
  TWord* last = s->PredicateWord != nullptr ? s->PredicateWord->LastOfKNRun() : nullptr;
  if (last == nullptr || last->GetD() != entry.GetD()) return;
  if (entry.GetD() == give) {
    last->SetD("h");
    e->SetD("a");
  } else {
    e->SetD("h");
  }
}

// A follower that is a predicate with a particle gives the merged segment its particle, which
// then ends the chain (whatever followed the ending is dropped), and its kind.
void TakeFollowerParticle(TSegment* s, TSegment* f) {
  if (f->JosaWord != nullptr) {
    auto j = std::make_unique<TJosaWord>(*f->JosaWord);
    TWord* anchor = s->EndingWord != nullptr ? static_cast<TWord*>(s->EndingWord) : s->LastWord;
    s->JosaWord = j.get();
    s->EndChainWith(anchor, std::move(j));
    f->JosaWord->SetNextW(nullptr);
  }
  s->Kind = kSegmentPredicateParticle;
}

}  // namespace

void k2j::ModalityMerge::RewriteMergedSegment(TSegment* m, const std::string& joined,
                                              const ModalityEntry& modality, TSegment* f) {
  const TWord& entry = modality.word;
  const int refCode = m->EndingWord != nullptr ? m->EndingWord->GetFormCode() : -1;
  const std::string refS = k2j::EndingS(*m);
  TYongunWord p;
  MakeExpressionWord(p, modality, m, f);
  // Alternatives above the merged segment go.
  while (m->Up != nullptr) {
    TSegment* u = m->Up;
    TSegment::DeleteChains(nullptr, m);
    if (m->Up == u) break;
  }
  // The follower's ending keeps its rule (a question mark after it asks with か), or takes
  // the rule of the entry it is remade from.
  const int followerEndingRule =
      f != nullptr && f->EndingWord != nullptr ? f->EndingWord->GetRuleNumber() : 0;
  // The note each rewritten predicate keeps: the ending and its form code, as "ㄹ(3)", of at
  // most 127 bytes.
  std::string note = refS.substr(0, refS.find('\0'));
  note += '(';
  note += std::to_string(refCode);
  note += ')';
  if (note.size() > 127) note.resize(127);
  // Every reading of the merged segment with the same ending is rewritten; the others go.
  for (TSegment* s = m; s != nullptr;) {
    TSegment* below = s->Down;
    bool same = IsPredicateKind(s->Kind) && s->EndingWord != nullptr &&
                s->EndingWord->GetFormCode() == refCode && k2j::EndingS(*s) == refS;
    if (!same && s != m) {
      delete s;
      s = below;
      continue;
    }
    DropRules(s);
    if (f != nullptr) DropRules(f);
    RewriteBecome(s, entry);
    k2j::SetPredicateExtra(*s, note);
    if (s->PredicateWord != nullptr)
      s->PredicateWord->TransferEndingTags(&p, f != nullptr ? f->PredicateWord : nullptr);
    if (s->EndingWord != nullptr && f != nullptr && f->EndingWord != nullptr)
      TakeFollowerEnding(s->EndingWord, *f->EndingWord, followerEndingRule);
    if (s->EndingWord != nullptr && f != nullptr && f->Note.empty()) {
      RefitEnding(&analysis_, s, f, p);
      PlainYaAfterCopula(s, f, entry);
      PlainCasualAfterSeeming(s, f, entry);
      PlainCasualSuggestion(s, entry);
      PlainCasualAfterAdjectiveExpression(s, f);
      CasualRequestOfGiveOrTry(s, f, entry);
    }
    if (f != nullptr && f->Kind == kSegmentPredicateParticle) TakeFollowerParticle(s, f);
    s->ReplaceText(joined);
    s->Note = s->Note + modality.tail + (f != nullptr ? f->Note : std::string());
    s = below;
  }
}
