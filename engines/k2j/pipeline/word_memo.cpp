// The memo of word-form readings: copies of the segments a reading made, and their replay.
#include "engines/k2j/pipeline/word_memo.h"

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

namespace k2j {

namespace {

// The kind of a word of one of the kinds a reading makes; false for another kind.
bool KindOf(const TWord& w, WordFormMemo::WordKind* kind) {
  const std::type_info& type = typeid(w);
  if (type == typeid(TSenseWord)) {
    *kind = WordFormMemo::WordKind::kSense;
  } else if (type == typeid(TYongunWord)) {
    *kind = WordFormMemo::WordKind::kPredicate;
  } else if (type == typeid(TEomiWord)) {
    *kind = WordFormMemo::WordKind::kEnding;
  } else if (type == typeid(TJosaWord)) {
    *kind = WordFormMemo::WordKind::kParticle;
  } else if (type == typeid(TWord)) {
    *kind = WordFormMemo::WordKind::kPlain;
  } else {
    return false;
  }
  return true;
}

// A copy of a word of the kind the plan names, without its links.
std::unique_ptr<TWord> CopyOfKind(const TWord& w, WordFormMemo::WordKind kind) {
  std::unique_ptr<TWord> copy;
  switch (kind) {
    case WordFormMemo::WordKind::kSense:
      copy = std::make_unique<TSenseWord>(static_cast<const TSenseWord&>(w));
      break;
    case WordFormMemo::WordKind::kPredicate:
      copy = std::make_unique<TYongunWord>(static_cast<const TYongunWord&>(w));
      break;
    case WordFormMemo::WordKind::kEnding:
      copy = std::make_unique<TEomiWord>(static_cast<const TEomiWord&>(w));
      break;
    case WordFormMemo::WordKind::kParticle:
      copy = std::make_unique<TJosaWord>(static_cast<const TJosaWord&>(w));
      break;
    case WordFormMemo::WordKind::kPlain:
      copy = std::make_unique<TWord>(w);
      break;
  }
  copy->SetPrevW(nullptr);
  copy->SetNextW(nullptr);
  copy->SetParent(nullptr);
  return copy;
}

// A copy of a word of one of the kinds a reading makes, without its links; null for another
// kind.
std::unique_ptr<TWord> CopyWord(const TWord& w) {
  WordFormMemo::WordKind kind;
  return KindOf(w, &kind) ? CopyOfKind(w, kind) : nullptr;
}

// The words of a set of segments and their copies, to point the copies' links at copies: a
// list sorted once every word is copied (a reading holds a handful of words, and a hash table
// would allocate for each).
using WordMap = std::vector<std::pair<const TWord*, TWord*>>;

bool Before(const std::pair<const TWord*, TWord*>& a, const TWord* b) {
  return std::less<const TWord*>()(a.first, b);
}

TWord* Mapped(const WordMap& map, const TWord* w, bool* ok) {
  if (w == nullptr) return nullptr;
  const auto it = std::lower_bound(map.begin(), map.end(), w, Before);
  if (it == map.end() || it->first != w) {
    *ok = false;
    return nullptr;
  }
  return it->second;
}

// The fields of a segment that are its own (not its links or words).
void CopyOwnFields(const TSegment& s, TSegment* copy) {
  copy->BlankMark = s.BlankMark;
  copy->SourceStart = s.SourceStart;
  copy->SourceLength = s.SourceLength;
  copy->Kind = s.Kind;
  copy->Text = s.Text;
  copy->Output = s.Output;
  copy->Suffix = s.Suffix;
  copy->Note = s.Note;
}

// A copy of the segment's own fields and words (not its chain links); the word map gains its
// words. Null when a word cannot be copied or the word chain is not a plain list.
TSegment* CopySegment(const TSegment& s, TRuleContext* owner, WordMap* map) {
  auto copy = std::make_unique<TSegment>(owner);
  CopyOwnFields(s, copy.get());
  const TWord* prev = nullptr;
  for (const TWord* w = s.FirstWord; w != nullptr; w = w->GetNextW()) {
    if (w->GetPrevW() != prev || w->GetParent() != &s) return nullptr;
    std::unique_ptr<TWord> c = CopyWord(*w);
    if (!c) return nullptr;
    map->emplace_back(w, c.get());
    copy->AppendWord(std::move(c));
    prev = w;
  }
  if (prev != s.LastWord) return nullptr;
  return copy.release();
}

// Points the word slots of `copy` (and its ending words' predicates) at the copies of those
// of `s`.
bool MapSlots(const TSegment& s, TSegment* copy, const WordMap& map) {
  bool ok = true;
  copy->SenseWord = static_cast<TSenseWord*>(Mapped(map, s.SenseWord, &ok));
  copy->PredicateWord = static_cast<TYongunWord*>(Mapped(map, s.PredicateWord, &ok));
  copy->EndingWord = static_cast<TEomiWord*>(Mapped(map, s.EndingWord, &ok));
  copy->JosaWord = static_cast<TJosaWord*>(Mapped(map, s.JosaWord, &ok));
  for (TWord* w = copy->FirstWord; w != nullptr; w = w->GetNextW()) {
    if (typeid(*w) != typeid(TEomiWord)) continue;
    auto* e = static_cast<TEomiWord*>(w);
    e->SetRelated(Mapped(map, e->GetRelated(), &ok));
  }
  return ok;
}

void DeleteDetached(TSegment* s) {
  while (s != nullptr) {
    TSegment* below = s->Down;
    s->Owner = nullptr;
    s->Prev = s->Next = s->Up = s->Down = nullptr;
    delete s;
    s = below;
  }
}

// Copies of the chains under `heads` (each head with the readings below it), linked below
// each other but in no main chain, into `out`; false (and `out` empty) when one cannot be
// copied.
bool CopyChains(const TSegment* const* heads, std::size_t count, TRuleContext* owner,
                std::vector<TSegment*>* out) {
  WordMap map;
  std::vector<std::pair<const TSegment*, TSegment*>> pairs;
  out->clear();
  bool ok = true;
  for (std::size_t h = 0; h < count; ++h) {
    TSegment* top = nullptr;
    TSegment* bottom = nullptr;
    for (const TSegment* s = heads[h]; s != nullptr && ok; s = s->Down) {
      TSegment* c = CopySegment(*s, owner, &map);
      if (c == nullptr) {
        ok = false;
        break;
      }
      pairs.emplace_back(s, c);
      if (bottom == nullptr) {
        top = c;
      } else {
        bottom->Down = c;
        c->Up = bottom;
      }
      bottom = c;
    }
    out->push_back(top);
    if (!ok) break;
  }
  std::sort(map.begin(), map.end(),
            [](const auto& a, const auto& b) { return Before(a, b.first); });
  for (const auto& [s, c] : pairs)
    if (ok) ok = MapSlots(*s, c, map);
  if (!ok) {
    for (TSegment* top : *out) DeleteDetached(top);
    out->clear();
  }
  return ok;
}

// The plan of copying the chains under `heads` again, which CopyChains made: every link it
// mapped is found among them.
WordFormMemo::CopyPlan PlanCopies(const std::vector<TSegment*>& heads) {
  using Plan = WordFormMemo::CopyPlan;
  Plan plan;
  for (const TSegment* head : heads) {
    for (const TSegment* s = head; s != nullptr; s = s->Down) {
      Plan::Segment seg;
      seg.source = s;
      seg.below = s != head;
      seg.firstWord = static_cast<std::int32_t>(plan.words.size());
      for (const TWord* w = s->FirstWord; w != nullptr; w = w->GetNextW()) {
        Plan::Word word{w, WordFormMemo::WordKind::kPlain, Plan::kNone};
        KindOf(*w, &word.kind);  // a kept word is of one of the kinds
        plan.words.push_back(word);
      }
      seg.wordCount = static_cast<std::int32_t>(plan.words.size()) - seg.firstWord;
      plan.segments.push_back(seg);
    }
  }
  auto position = [&plan](const TWord* w) {
    if (w == nullptr) return Plan::kNone;
    for (std::size_t i = 0; i < plan.words.size(); ++i)
      if (plan.words[i].source == w) return static_cast<std::int32_t>(i);
    return Plan::kNone;
  };
  for (Plan::Segment& seg : plan.segments) {
    seg.sense = position(seg.source->SenseWord);
    seg.predicate = position(seg.source->PredicateWord);
    seg.ending = position(seg.source->EndingWord);
    seg.particle = position(seg.source->JosaWord);
  }
  for (Plan::Word& w : plan.words)
    if (w.kind == WordFormMemo::WordKind::kEnding)
      w.related = position(static_cast<const TEomiWord*>(w.source)->GetRelated());
  return plan;
}

}  // namespace

WordFormMemo::Reading::~Reading() {
  for (TSegment* head : heads) DeleteDetached(head);
}

WordFormMemo& WordFormMemo::Of(CDicManager& dic) {
  // Asked for every word: the kind is compared, not searched for.
  CDicManager::Derived* derived = dic.derived();
  if (derived != nullptr && typeid(*derived) == typeid(WordFormMemo))
    return *static_cast<WordFormMemo*>(derived);
  auto memo = std::make_unique<WordFormMemo>();
  WordFormMemo& held = *memo;
  dic.set_derived(std::move(memo));
  return held;
}

void WordFormMemo::Validate(const CDicManager& dic) {
  const std::uint64_t revision = dic.dictionary_revision();
  const std::uint64_t user = dic.user_revision();
  const std::string& prior = dic.GetUserPriorDict();
  if (valid_ && revision == dictionaryRevision_ && user == userRevision_ && prior == prior_)
    return;
  current_.clear();
  previous_.clear();
  dictionaryRevision_ = revision;
  userRevision_ = user;
  prior_ = prior;
  valid_ = true;
}

const WordFormMemo::Reading* WordFormMemo::Find(const std::string& key) {
  auto it = current_.find(key);
  if (it != current_.end()) return &it->second;
  auto old = previous_.find(key);
  if (old == previous_.end()) return nullptr;
  // Used again: it moves to the current generation.
  Reading reading = std::move(old->second);
  previous_.erase(old);
  if (current_.size() >= kGeneration) {
    previous_ = std::move(current_);
    current_.clear();
  }
  return &current_.emplace(key, std::move(reading)).first->second;
}

void WordFormMemo::Store(const std::string& key, Reading reading) {
  // A full generation becomes the older one; the older one's forms not used since go.
  if (current_.size() >= kGeneration) {
    previous_ = std::move(current_);
    current_.clear();
  }
  current_.insert_or_assign(key, std::move(reading));
}

bool WordFormMemo::Capture(TAnalysisContext& ctx, TSegment* before, Reading* out) {
  std::vector<const TSegment*> heads;
  TSegment* s = before != nullptr ? before->Next : ctx.FirstSegment;
  for (; s != nullptr; s = s->Next) {
    if (s->Up != nullptr) return false;
    heads.push_back(s);
    if (s == ctx.LastSegment) break;
  }
  if (s == nullptr || s->Next != nullptr) return false;
  if (!CopyChains(heads.data(), heads.size(), nullptr, &out->heads)) return false;
  out->plan = PlanCopies(out->heads);
  out->text = ctx.Text;
  out->joinFlag = ctx.GetJoinFlag();
  out->untranslatedNoun = ctx.GetUntranslatedNoun();
  out->lastLookup = ctx.GetLastLookupResult();
  return true;
}

void WordFormMemo::Replay(const Reading& reading, TAnalysisContext& ctx) {
  const CopyPlan& plan = reading.plan;
  std::vector<TWord*>& words = replayedWords_;
  std::vector<TSegment*>& segments = replayedSegments_;
  words.assign(plan.words.size(), nullptr);
  segments.clear();
  // Each copy belongs to the context (as a chain head) or to the copy above it as soon as it
  // is made.
  for (const CopyPlan::Segment& seg : plan.segments) {
    auto copy = std::make_unique<TSegment>(&ctx);
    CopyOwnFields(*seg.source, copy.get());
    for (std::int32_t i = seg.firstWord; i < seg.firstWord + seg.wordCount; ++i) {
      const CopyPlan::Word& w = plan.words[static_cast<std::size_t>(i)];
      std::unique_ptr<TWord> c = CopyOfKind(*w.source, w.kind);
      words[static_cast<std::size_t>(i)] = c.get();
      copy->AppendWord(std::move(c));
    }
    TSegment* made = copy.release();
    if (seg.below) {
      TSegment* above = segments.back();
      above->Down = made;
      made->Up = above;
    } else {
      ctx.AppendSegment(made);
    }
    segments.push_back(made);
  }
  // The slots and links, once every word has its copy.
  auto word = [&words](std::int32_t i) {
    return i == CopyPlan::kNone ? nullptr : words[static_cast<std::size_t>(i)];
  };
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const CopyPlan::Segment& seg = plan.segments[k];
    TSegment* copy = segments[k];
    copy->SenseWord = static_cast<TSenseWord*>(word(seg.sense));
    copy->PredicateWord = static_cast<TYongunWord*>(word(seg.predicate));
    copy->EndingWord = static_cast<TEomiWord*>(word(seg.ending));
    copy->JosaWord = static_cast<TJosaWord*>(word(seg.particle));
  }
  for (std::size_t i = 0; i < words.size(); ++i)
    if (plan.words[i].kind == WordKind::kEnding)
      static_cast<TEomiWord*>(words[i])->SetRelated(word(plan.words[i].related));
  ctx.Text = reading.text;
  ctx.SetJoinFlag(reading.joinFlag);
  ctx.SetUntranslatedNoun(reading.untranslatedNoun);
  ctx.SetLastLookupResult(reading.lastLookup);
}

}  // namespace k2j
