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

// A copy of a word of one of the kinds a reading makes, without its links; null for another
// kind.
std::unique_ptr<TWord> CopyWord(const TWord& w) {
  std::unique_ptr<TWord> copy;
  const std::type_info& kind = typeid(w);
  if (kind == typeid(TSenseWord)) {
    copy = std::make_unique<TSenseWord>(static_cast<const TSenseWord&>(w));
  } else if (kind == typeid(TYongunWord)) {
    copy = std::make_unique<TYongunWord>(static_cast<const TYongunWord&>(w));
  } else if (kind == typeid(TEomiWord)) {
    copy = std::make_unique<TEomiWord>(static_cast<const TEomiWord&>(w));
  } else if (kind == typeid(TJosaWord)) {
    copy = std::make_unique<TJosaWord>(static_cast<const TJosaWord&>(w));
  } else if (kind == typeid(TWord)) {
    copy = std::make_unique<TWord>(w);
  } else {
    return nullptr;
  }
  copy->SetPrevW(nullptr);
  copy->SetNextW(nullptr);
  copy->SetParent(nullptr);
  return copy;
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

// A copy of the segment's own fields and words (not its chain links); the word map gains its
// words. Null when a word cannot be copied or the word chain is not a plain list.
TSegment* CopySegment(const TSegment& s, TRuleContext* owner, WordMap* map) {
  auto copy = std::make_unique<TSegment>(owner);
  copy->BlankMark = s.BlankMark;
  copy->SourceStart = s.SourceStart;
  copy->SourceLength = s.SourceLength;
  copy->Kind = s.Kind;
  copy->Text = s.Text;
  copy->Output = s.Output;
  copy->Suffix = s.Suffix;
  copy->Note = s.Note;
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

// The working lists of a copy, kept from one copy to the next: a word form is replayed for
// most words of a text, and lists made afresh would allocate each time.
struct CopyLists {
  WordMap words;
  std::vector<std::pair<const TSegment*, TSegment*>> segments;
  std::vector<TSegment*> tops;
};

CopyLists& KeptLists() {
  thread_local CopyLists lists;
  return lists;
}

// Copies of the chains under `heads` (each head with the readings below it), linked below
// each other but in no main chain, into `out`; false (and `out` empty) when one cannot be
// copied.
bool CopyChains(const TSegment* const* heads, std::size_t count, TRuleContext* owner,
                std::vector<TSegment*>* out) {
  CopyLists& lists = KeptLists();
  WordMap& map = lists.words;
  auto& pairs = lists.segments;
  map.clear();
  pairs.clear();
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
  out->text = ctx.Text;
  out->joinFlag = ctx.GetJoinFlag();
  out->untranslatedNoun = ctx.GetUntranslatedNoun();
  out->lastLookup = ctx.GetLastLookupResult();
  return true;
}

void WordFormMemo::Replay(const Reading& reading, TAnalysisContext& ctx) {
  std::vector<TSegment*>& copies = KeptLists().tops;
  // The kept reading was copied once already: it copies again.
  CopyChains(reading.heads.data(), reading.heads.size(), &ctx, &copies);
  for (TSegment* top : copies) ctx.AppendSegment(top);
  copies.clear();
  ctx.Text = reading.text;
  ctx.SetJoinFlag(reading.joinFlag);
  ctx.SetUntranslatedNoun(reading.untranslatedNoun);
  ctx.SetLastLookupResult(reading.lastLookup);
}

}  // namespace k2j
