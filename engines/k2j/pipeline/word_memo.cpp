// The memo of word-form readings: copies of the segments a reading made, and their replay.
#include "engines/k2j/pipeline/word_memo.h"

#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engines/common/per_thread.h"
#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/recycled_storage.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

namespace k2j {

namespace {

using Plan = WordFormMemo::CopyPlan;
using Kind = WordFormMemo::WordKind;

// The kind of a word of one of the kinds a reading makes; false for another kind.
bool KindOf(const TWord& w, Kind* kind) {
  const std::type_info& type = typeid(w);
  if (type == typeid(TSenseWord)) {
    *kind = Kind::kSense;
  } else if (type == typeid(TYongunWord)) {
    *kind = Kind::kPredicate;
  } else if (type == typeid(TEomiWord)) {
    *kind = Kind::kEnding;
  } else if (type == typeid(TJosaWord)) {
    *kind = Kind::kParticle;
  } else if (type == typeid(TWord)) {
    *kind = Kind::kPlain;
  } else {
    return false;
  }
  return true;
}

// A copy of a word of the kind the plan names, linked after `prev` in the chain of `parent`.
TWord* NewCopyOfKind(const TWord& w, Kind kind, TWord* prev, TSegment* parent) {
  TWord* copy = nullptr;
  switch (kind) {
    case Kind::kSense:
      copy = new TSenseWord(static_cast<const TSenseWord&>(w));
      break;
    case Kind::kPredicate:
      copy = new TYongunWord(static_cast<const TYongunWord&>(w));
      break;
    case Kind::kEnding:
      copy = new TEomiWord(static_cast<const TEomiWord&>(w));
      break;
    case Kind::kParticle:
      copy = new TJosaWord(static_cast<const TJosaWord&>(w));
      break;
    case Kind::kPlain:
      copy = new TWord(w);
      break;
  }
  copy->SetPrevW(prev);
  copy->SetNextW(nullptr);
  copy->SetParent(parent);
  return copy;
}

// The plan of copying the chains under `heads` (each head with the readings below it): false
// when they cannot be copied whole (a word of an unknown kind, a word chain that is not a plain
// list, or a slot or link reaching outside them).
bool PlanCopies(std::span<const TSegment* const> heads, Plan* plan) {
  for (const TSegment* head : heads) {
    for (const TSegment* s = head; s != nullptr; s = s->Down) {
      Plan::Segment seg;
      seg.source = s;
      seg.below = s != head;
      seg.firstWord = static_cast<std::int32_t>(plan->words.size());
      const TWord* prev = nullptr;
      for (const TWord* w = s->FirstWord; w != nullptr; w = w->GetNextW()) {
        Plan::Word word{w, Kind::kPlain, Plan::kNone};
        if (w->GetPrevW() != prev || w->GetParent() != s || !KindOf(*w, &word.kind))
          return false;
        plan->words.push_back(word);
        prev = w;
      }
      if (prev != s->LastWord) return false;
      seg.wordCount = static_cast<std::int32_t>(plan->words.size()) - seg.firstWord;
      plan->segments.push_back(seg);
    }
  }
  // A reading holds a handful of words: a slot is found by looking through them.
  bool ok = true;
  auto position = [plan, &ok](const TWord* w) {
    if (w == nullptr) return Plan::kNone;
    for (std::size_t i = 0; i < plan->words.size(); ++i)
      if (plan->words[i].source == w) return static_cast<std::int32_t>(i);
    ok = false;
    return Plan::kNone;
  };
  for (Plan::Segment& seg : plan->segments) {
    seg.sense = position(seg.source->SenseWord);
    seg.predicate = position(seg.source->PredicateWord);
    seg.ending = position(seg.source->EndingWord);
    seg.particle = position(seg.source->JosaWord);
  }
  for (Plan::Word& w : plan->words)
    if (w.kind == Kind::kEnding) {
      w.related = position(static_cast<const TEomiWord*>(w.source)->GetRelated());
      plan->hasEnding = true;
    }
  return ok;
}

// The fields of a segment that are its own (not its links or words), into a new segment.
void CopyOwnFields(const TSegment& s, TSegment* copy) {
  copy->BlankMark = s.BlankMark;
  copy->SourceStart = s.SourceStart;
  copy->SourceLength = s.SourceLength;
  copy->Kind = s.Kind;
  copy->Text = s.Text;
  copy->Output = s.Output;
  // Hardly a segment has a suffix or a note, and the copy starts without them: only a text
  // that is there is copied (the assignment is not made in line).
  if (!s.Suffix.empty()) copy->Suffix = s.Suffix;
  if (!s.Note.empty()) copy->Note = s.Note;
}

// Makes the copies the plan names, each segment a blank one of its owner from `take`, into
// `segments` and `words` by their positions in the plan, with every slot and link pointed at
// copies. Each chain head is handed
// to `place` as soon as it is made, and each segment below one hangs below the copy above it,
// so that every copy has its owner at once; a word belongs to its segment as soon as it is made.
template <typename Take, typename Place>
void MakeCopies(const Plan& plan, Take take, std::vector<TSegment*>& segments,
                std::vector<TWord*>& words, Place place) {
  // Every position is written below before it is read.
  words.resize(plan.words.size());
  segments.resize(plan.segments.size());
  for (std::size_t k = 0; k < plan.segments.size(); ++k) {
    const Plan::Segment& seg = plan.segments[k];
    std::unique_ptr<TSegment> copy(take());
    CopyOwnFields(*seg.source, copy.get());
    TWord* prev = nullptr;
    const std::size_t end = static_cast<std::size_t>(seg.firstWord + seg.wordCount);
    for (std::size_t i = static_cast<std::size_t>(seg.firstWord); i < end; ++i) {
      const Plan::Word& w = plan.words[i];
      TWord* c = NewCopyOfKind(*w.source, w.kind, prev, copy.get());
      if (prev != nullptr)
        prev->SetNextW(c);
      else
        copy->FirstWord = c;
      copy->LastWord = c;
      words[i] = c;
      prev = c;
    }
    TSegment* made = copy.release();
    if (seg.below) {
      TSegment* above = segments[k - 1];
      above->Down = made;
      made->Up = above;
    } else {
      place(made);
    }
    segments[k] = made;
  }
  auto word = [&words](std::int32_t i) {
    return i == Plan::kNone ? nullptr : words[static_cast<std::size_t>(i)];
  };
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const Plan::Segment& seg = plan.segments[k];
    TSegment* copy = segments[k];
    copy->SenseWord = static_cast<TSenseWord*>(word(seg.sense));
    copy->PredicateWord = static_cast<TYongunWord*>(word(seg.predicate));
    copy->EndingWord = static_cast<TEomiWord*>(word(seg.ending));
    copy->JosaWord = static_cast<TJosaWord*>(word(seg.particle));
  }
  if (!plan.hasEnding) return;
  for (std::size_t i = 0; i < words.size(); ++i)
    if (plan.words[i].kind == Kind::kEnding)
      static_cast<TEomiWord*>(words[i])->SetRelated(word(plan.words[i].related));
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

}  // namespace

WordFormMemo::Reading::~Reading() {
  for (TSegment* head : heads) DeleteDetached(head);
}

WordFormMemo::Reading& WordFormMemo::Reading::operator=(Reading&& other) noexcept {
  if (this == &other) return *this;
  for (TSegment* head : heads) DeleteDetached(head);
  heads = std::move(other.heads);
  other.heads.clear();
  plan = std::move(other.plan);
  text = std::move(other.text);
  joinFlag = other.joinFlag;
  untranslatedNoun = other.untranslatedNoun;
  lastLookup = other.lastLookup;
  return *this;
}

WordFormMemo& WordFormMemo::Make(CDicManager& dic) {
  auto memo = std::make_unique<WordFormMemo>();
  WordFormMemo& held = *memo;
  dic.set_derived(std::move(memo));
  return held;
}

void WordFormMemo::Renew(const CDicManager& dic) {
  const std::uint64_t revision = dic.dictionary_revision();
  const std::uint64_t user = dic.user_revision();
  const std::string& prior = dic.GetUserPriorDict();
  readings_.Clear();
  joins_.Clear();
  joinStarts_.assign(joinStarts_.size(), JoinStart{});
  dictionaryRevision_ = revision;
  userRevision_ = user;
  prior_ = prior;
  valid_ = true;
}

bool WordFormMemo::Capture(TAnalysisContext& ctx, TSegment* before, Reading* out) {
  // A reading makes a segment or a few: their heads are gathered in place, and the copies are
  // made into lists that each thread keeps from one capture to the next.
  constexpr std::size_t kFewHeads = 8;
  const TSegment* few[kFewHeads];
  std::vector<const TSegment*> many;
  std::size_t count = 0;
  TSegment* s = before != nullptr ? before->Next : ctx.Sentence.FirstSegment;
  for (; s != nullptr; s = s->Next) {
    if (s->Up != nullptr) return false;
    if (count < kFewHeads) {
      few[count] = s;
    } else {
      if (many.empty()) many.assign(few, few + kFewHeads);
      many.push_back(s);
    }
    ++count;
    if (s == ctx.Sentence.LastSegment) break;
  }
  if (s == nullptr || s->Next != nullptr) return false;
  const std::span<const TSegment* const> heads =
      count <= kFewHeads ? std::span<const TSegment* const>(few, count)
                         : std::span<const TSegment* const>(many);
  // The plan is made in lists the thread keeps, and the memo keeps a copy of just its size: a
  // memo holds thousands of readings, most of one segment of a word or two.
  CopyPlan& plan = tav::PerThread<CopyPlan, Reading>();
  plan.segments.clear();
  plan.words.clear();
  plan.hasEnding = false;
  if (!PlanCopies(heads, &plan)) return false;
  // The kept copies belong to no context; the plan is then one of copying them.
  std::vector<TSegment*>& segments = tav::PerThread<std::vector<TSegment*>, CopyPlan>();
  std::vector<TWord*>& words = tav::PerThread<std::vector<TWord*>, CopyPlan>();
  out->heads.clear();
  out->heads.reserve(count);
  // The copies outlive the translation: none is taken from the sentence arena.
  StorageRecycler::Lasting lasting;
  MakeCopies(plan, [] { return new TSegment(nullptr); }, segments, words,
             [out](TSegment* head) { out->heads.push_back(head); });
  for (std::size_t k = 0; k < plan.segments.size(); ++k) plan.segments[k].source = segments[k];
  for (std::size_t i = 0; i < plan.words.size(); ++i) plan.words[i].source = words[i];
  out->plan.segments.assign(plan.segments.begin(), plan.segments.end());
  out->plan.words.assign(plan.words.begin(), plan.words.end());
  out->plan.hasEnding = plan.hasEnding;
  out->text = ctx.WordText;
  out->joinFlag = ctx.Sentence.GetJoinFlag();
  out->untranslatedNoun = ctx.GetUntranslatedNoun();
  out->lastLookup = ctx.GetLastLookupResult();
  return true;
}

void WordFormMemo::Replay(const Reading& reading, TAnalysisContext& ctx) {
  // A replayed segment is one the context kept from the sentence before, where it has one.
  MakeCopies(reading.plan, [&ctx] { return ctx.Sentence.TakeSegment(); }, replayedSegments_,
             replayedWords_, [&ctx](TSegment* head) { ctx.Sentence.AppendSegment(head); });
  ctx.WordText = reading.text;
  ctx.Sentence.SetJoinFlag(reading.joinFlag);
  ctx.SetUntranslatedNoun(reading.untranslatedNoun);
  ctx.SetLastLookupResult(reading.lastLookup);
}

}  // namespace k2j
