// The analysis context: the sentence's segments (appending, joining equal readings, clearing)
// and the members of TSegment that reach the context.
#include "engines/k2j/analysis/analysis_context.h"

TAnalysisContext::TAnalysisContext() {
  Owner = this;
  AsAnalysisContext = this;
  NextChunkType = -1;
}

TAnalysisContext::~TAnalysisContext() { ClearSegments(); }

TSegment* TAnalysisContext::NewSegment() {
  auto* s = new TSegment(this);
  if (FirstSegment != nullptr || LastSegment != nullptr) {
    TSegment* last = LastSegment;
    if (last == nullptr) {
      last = FirstSegment;
      while (last->Next != nullptr) last = last->Next;
    }
    s->Prev = last;
    s->Next = last->Next;
    last->Next = s;
    if (s->Next != nullptr) s->Next->Prev = s;
    LastSegment = s;
  } else {
    FirstSegment = LastSegment = s;
  }
  return s;
}

void TAnalysisContext::ClearSegments() {
  TSegment* s = FirstSegment;
  while (s != nullptr) {
    TSegment* next = s->Next;
    // Below ones first, then the head; each is taken out of every chain before it goes.
    TSegment* d = s->Down;
    while (d != nullptr) {
      TSegment* dn = d->Down;
      d->Owner = nullptr;
      d->Up = d->Down = nullptr;
      delete d;
      d = dn;
    }
    s->Owner = nullptr;
    s->Prev = s->Next = s->Down = s->Up = nullptr;
    delete s;
    s = next;
  }
  FirstSegment = LastSegment = nullptr;
}

TAnalysisContext* TSegment::Context() const {
  return Owner != nullptr ? Owner->AsAnalysisContext : nullptr;
}

void TSegment::SetText(const std::string& text) {
  TAnalysisContext* ctx = Context();
  if (ctx != nullptr && ctx->JoinFlag && Prev != nullptr && Prev->Text == text) {
    TSegment* head = Prev;
    ctx->LastSegment = head;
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

void TSegment::SetJoinFlag(int v) {
  if (TAnalysisContext* c = Context()) c->JoinFlag = v;
}
int TSegment::GetJoinFlag() const {
  TAnalysisContext* c = Context();
  return c != nullptr ? c->JoinFlag : 0;
}
void TSegment::SetFirstSegment(TSegment* s) {
  if (Owner != nullptr) Owner->FirstSegment = s;
}
TSegment* TSegment::GetFirstSegment() const { return Owner != nullptr ? Owner->FirstSegment : nullptr; }
void TSegment::SetLastSegment(TSegment* s) {
  if (Owner != nullptr) Owner->LastSegment = s;
}
TSegment* TSegment::GetLastSegment() const { return Owner != nullptr ? Owner->LastSegment : nullptr; }
CDicManager* TSegment::GetDicManager() const {
  TAnalysisContext* c = Context();
  return c != nullptr ? c->GetContextDicManager() : nullptr;
}
