// The analysis context: the sentence's segments (appending, joining equal readings, clearing).
#include "engines/k2j/analysis/analysis_context.h"

TAnalysisContext::TAnalysisContext() {
  Owner = this;
}

TAnalysisContext::~TAnalysisContext() { ClearSegments(); }

TSegment* TAnalysisContext::NewSegment() { return AppendSegment(new TSegment(this)); }

TSegment* TAnalysisContext::AppendSegment(TSegment* s) {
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

void TAnalysisContext::SetSegmentText(TSegment* seg, const std::string& text) {
  if (JoinFlag && seg->Prev != nullptr && seg->Prev->Text == text) {
    TSegment* head = seg->Prev;
    LastSegment = head;
    head->Next = seg->Next;
    if (seg->Next != nullptr) seg->Next->Prev = head;
    seg->Prev = seg->Next = nullptr;
    TSegment* bottom = head;
    while (bottom->Down != nullptr) bottom = bottom->Down;
    bottom->Down = seg;
    seg->Up = bottom;
  }
  seg->Text = text;
  JoinFlag = 1;
}
