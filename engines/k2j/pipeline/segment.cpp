// Segments: construction into the context's chain, joining of equal texts, destruction that
// keeps the chains and the context's pointers consistent, and the chain operations.
#include "engines/k2j/pipeline/segment.h"

#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/word.h"
#include "engines/k2j/words/yongun_word.h"

TSegment::TSegment() = default;

TSegment::TSegment(TTransContext* owner) : Owner(owner) {
  if (Owner == nullptr) return;
  if (Owner->FirstSeg != nullptr || Owner->LastSeg != nullptr) {
    TSegment* last = Owner->LastSeg;
    if (last == nullptr) {  // only a first segment: find the end of the chain
      last = Owner->FirstSeg;
      while (last->Next != nullptr) last = last->Next;
    }
    Prev = last;
    Next = last->Next;
    last->Next = this;
    if (Next != nullptr) Next->Prev = this;
    Owner->LastSeg = this;
  } else {
    Owner->FirstSeg = this;
    Owner->LastSeg = this;
  }
}

void TSegment::DeleteWords() {
  TWord* w = FirstW;
  while (w != nullptr) {
    TWord* next = w->GetNextW();
    delete w;
    w = next;
  }
  FirstW = LastW = nullptr;
  SenseW = nullptr;
  YongunW = nullptr;
  EomiW = nullptr;
  JosaW = nullptr;
}

TSegment::~TSegment() {
  DeleteWords();
  TTransContext* ctx = Owner;
  if (ctx == nullptr || static_cast<TSegment*>(ctx) == this) return;
  if (Prev != nullptr || Next != nullptr) {
    if (Down != nullptr) {
      TSegment* d = Down;
      d->Prev = Prev;
      d->Next = Next;
      d->Up = Up;
      if (Prev != nullptr) Prev->Next = d;
      if (Next != nullptr) Next->Prev = d;
      if (Up != nullptr) Up->Down = d;
      if (ctx->FirstSeg == this) ctx->FirstSeg = d;
      if (ctx->LastSeg == this) ctx->LastSeg = d;
    } else {
      if (Prev != nullptr) Prev->Next = Next;
      if (Next != nullptr) Next->Prev = Prev;
      if (ctx->FirstSeg == this) ctx->FirstSeg = Next;
      if (ctx->LastSeg == this) ctx->LastSeg = Prev;
    }
  } else if (Down != nullptr || Up != nullptr) {
    if (ctx->FirstSeg == this) ctx->FirstSeg = Down;
    if (ctx->LastSeg == this) ctx->LastSeg = Down;
    if (Up != nullptr) Up->Down = Down;
    if (Down != nullptr) Down->Up = Up;
  } else {
    // A lone segment: it was the whole chain, or was never linked.
    if (ctx->FirstSeg == this) ctx->FirstSeg = nullptr;
    if (ctx->LastSeg == this) ctx->LastSeg = nullptr;
  }
  Prev = Next = Down = Up = nullptr;
}

void TSegment::SetText(const std::string& text) {
  TTransContext* ctx = Owner;
  if (ctx != nullptr && ctx->JoinFlag && Prev != nullptr && Prev->Text == text) {
    TSegment* head = Prev;
    ctx->LastSeg = head;
    head->Next = Next;
    if (Next != nullptr) Next->Prev = head;
    Prev = Next = nullptr;
    TSegment* bottom = head;
    while (bottom->Down != nullptr) bottom = bottom->Down;
    bottom->Down = this;
    Up = bottom;
  }
  Text = text;
  if (ctx != nullptr) ctx->JoinFlag = 1;
}

TSegment* TSegment::TopOfChain() {
  TSegment* s = this;
  while (s->Up != nullptr) s = s->Up;
  return s;
}

TSegment* TSegment::PrevSegment() {
  TSegment* p = TopOfChain()->Prev;
  if (p != nullptr && p->BlankMark == -1) p = p->Prev;
  return p;
}

TSegment* TSegment::NextSegment() {
  TSegment* n = TopOfChain()->Next;
  if (n != nullptr && n->BlankMark == -1) n = n->Next;
  return n;
}

void TSegment::AdoptAsHead() {
  TSegment* h = TopOfChain();
  if (h == this) return;
  TTransContext* ctx = Owner;
  SrcStart = h->SrcStart;
  SrcLen = h->SrcLen;
  if (ctx != nullptr) {
    if (ctx->FirstSeg == h) ctx->FirstSeg = this;
    if (ctx->LastSeg == h) ctx->LastSeg = this;
  }
  // Leave the place in the chain of alternatives.
  if (Up != nullptr) Up->Down = Down;
  if (Down != nullptr) Down->Up = Up;
  // Take the head's main-chain links.
  Prev = h->Prev;
  Next = h->Next;
  if (Prev != nullptr) Prev->Next = this;
  if (Next != nullptr) Next->Prev = this;
  h->Prev = h->Next = nullptr;
  // The old head goes directly below.
  Down = h;
  h->Up = this;
  Up = nullptr;
}

void TSegment::DeleteChains(TSegment* chainHead, TSegment* above) {
  if (above != nullptr) {
    TTransContext* ctx = above->Owner;
    TSegment* u = above->Up;
    while (u != nullptr) {
      TSegment* next = u->Up;
      if (ctx != nullptr) {
        if (ctx->FirstSeg == u) ctx->FirstSeg = above;
        if (ctx->LastSeg == u) ctx->LastSeg = above;
      }
      // Move u's main-chain place to `above` before deleting it.
      if (u->Prev != nullptr || u->Next != nullptr) {
        above->Prev = u->Prev;
        above->Next = u->Next;
        if (u->Prev != nullptr) u->Prev->Next = above;
        if (u->Next != nullptr) u->Next->Prev = above;
        u->Prev = u->Next = nullptr;
      }
      above->Up = next;
      if (next != nullptr) next->Down = above;
      u->Up = u->Down = nullptr;
      u->Owner = nullptr;  // unlinked: its destructor must not touch the chains
      delete u;
      u = next;
    }
  }
  if (chainHead != nullptr) {
    TTransContext* ctx = chainHead->Owner;
    if (ctx != nullptr) {
      if (ctx->FirstSeg == chainHead) ctx->FirstSeg = chainHead->Next;
      if (ctx->LastSeg == chainHead) ctx->LastSeg = chainHead->Prev;
    }
    TSegment* d = chainHead->Down;
    chainHead->Down = nullptr;
    while (d != nullptr) {
      TSegment* next = d->Down;
      d->Up = d->Down = nullptr;
      d->Owner = nullptr;
      delete d;
      d = next;
    }
    // Unlink the head from the main chain (or from above), then delete it.
    if (chainHead->Prev != nullptr) chainHead->Prev->Next = chainHead->Next;
    if (chainHead->Next != nullptr) chainHead->Next->Prev = chainHead->Prev;
    if (chainHead->Up != nullptr) chainHead->Up->Down = nullptr;
    chainHead->Prev = chainHead->Next = chainHead->Up = nullptr;
    chainHead->Owner = nullptr;
    delete chainHead;
  }
}

void TSegment::SetJoinFlag(int v) {
  if (Owner != nullptr) Owner->JoinFlag = v;
}
int TSegment::GetJoinFlag() const { return Owner != nullptr ? Owner->JoinFlag : 0; }
void TSegment::SetFirstSegment(TSegment* s) {
  if (Owner != nullptr) Owner->FirstSeg = s;
}
TSegment* TSegment::GetFirstSegment() const { return Owner != nullptr ? Owner->FirstSeg : nullptr; }
void TSegment::SetLastSegment(TSegment* s) {
  if (Owner != nullptr) Owner->LastSeg = s;
}
TSegment* TSegment::GetLastSegment() const { return Owner != nullptr ? Owner->LastSeg : nullptr; }
CDicManager* TSegment::GetDicManager() const {
  return Owner != nullptr ? Owner->DicManager : nullptr;
}

void TSegment::SetSingleWord(TWord* w, TSenseWord* sense) {
  DeleteWords();
  FirstW = LastW = w;
  SenseW = sense;
  if (w != nullptr) w->SetParent(this);
}

void TSegment::AppendWord(TWord* w) {
  if (w == nullptr) return;
  w->SetParent(this);
  w->SetPrevW(LastW);
  w->SetNextW(nullptr);
  if (LastW != nullptr)
    LastW->SetNextW(w);
  else
    FirstW = w;
  LastW = w;
}

// --- accessors of the generation ---

std::string TSegment::GetSenseD() const { return SenseW != nullptr ? SenseW->GetD() : std::string(); }
std::string TSegment::GetWordS() const { return SenseW != nullptr ? SenseW->GetS() : std::string(); }
std::string TSegment::GetPredicateD() const {
  return YongunW != nullptr ? YongunW->GetD() : std::string();
}
void TSegment::SetPredicateD(const std::string& d) {
  if (YongunW != nullptr) YongunW->SetD(d);
}
std::string TSegment::GetEndingS() const { return EomiW != nullptr ? EomiW->GetS() : std::string(); }
void TSegment::SetEndingD(const std::string& d) {
  if (EomiW != nullptr) EomiW->SetD(d);
}

namespace {
// The word whose extra text stands for the predicate: the last of the predicate's run of
// chained predicate words (same tag family, linked along NextW).
TYongunWord* LastPredicateOfRun(TYongunWord* w) {
  if (w == nullptr) return nullptr;
  TYongunWord* last = w;
  for (TWord* n = w->GetNextW(); n != nullptr; n = n->GetNextW()) {
    auto* y = dynamic_cast<TYongunWord*>(n);
    if (y == nullptr) break;
    last = y;
  }
  return last;
}

std::string TrimTrailingMarks(std::string s) {
  while (!s.empty() && (s.back() == ',' || s.back() == '.' || s.back() == '?')) s.pop_back();
  return s;
}
}  // namespace

std::string TSegment::GetPredicateExtra() const {
  TYongunWord* y = LastPredicateOfRun(YongunW);
  return y != nullptr ? y->GetExtra() : std::string();
}
void TSegment::SetPredicateExtra(const std::string& extra) {
  if (TYongunWord* y = LastPredicateOfRun(YongunW)) y->SetExtra(extra);
}

bool TSegment::MatchWordPair(const std::string& pattern) const {
  std::string s = SenseW != nullptr ? SenseW->GetS() : std::string();
  s += YongunW != nullptr ? YongunW->GetS() : std::string();
  return pattern == s;
}

bool TSegment::MatchEnding(const std::string& pattern) const {
  if (EomiW == nullptr) return false;
  std::string s = EomiW->GetS();
  if (pattern == s) return true;
  return TrimTrailingMarks(pattern) == TrimTrailingMarks(s);
}
