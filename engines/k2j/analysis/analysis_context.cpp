// The analysis context: the sentence's segments (appending, joining equal readings, clearing).
#include "engines/k2j/analysis/analysis_context.h"

#include <utility>

TAnalysisContext::TAnalysisContext() {
  Owner = this;
}

TAnalysisContext::~TAnalysisContext() { ClearSegments(); }

TSegment* TAnalysisContext::NewSegment() { return AppendSegment(new TSegment(this)); }

TSegment* TAnalysisContext::AppendSegment(TSegment* s) {
  if (++SegmentsAppended == kLongSentence) WalksFetchAhead = true;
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

namespace {

// Deletes a head of the main chain with the segments below it (below ones first). Each goes
// without an owner, so that it leaves no chain: the whole sentence goes, and nothing reads the
// links again.
void DeleteHead(TSegment* s) {
  TSegment* d = s->Down;
  while (d != nullptr) {
    TSegment* dn = d->Down;
    d->Owner = nullptr;
    delete d;
    d = dn;
  }
  s->Owner = nullptr;
  delete s;
}

}  // namespace

void TAnalysisContext::ClearSegments() {
  // From the end backwards: the stages before walked the sentence forwards, so its end is what
  // the caches still hold (a long sentence does not fit them).
  TSegment* s = LastSegment != nullptr ? LastSegment : FirstSegment;
  while (s != nullptr && s->Next != nullptr) s = s->Next;
  TSegment* stop = nullptr;  // the earliest segment the backward walk reached
  while (s != nullptr) {
    TSegment* prev = s->Prev;
    if (WalksFetchAhead) TSegment::PrefetchBehind(s);
    stop = s;
    DeleteHead(s);
    s = prev;
  }
  // Whatever the backward links did not reach goes forwards.
  for (s = FirstSegment; s != nullptr && s != stop;) {
    TSegment* next = s->Next;
    DeleteHead(s);
    s = next;
  }
  FirstSegment = LastSegment = nullptr;
  SegmentsAppended = 0;
  WalksFetchAhead = false;
}

void TAnalysisContext::SetSegmentText(TSegment* seg, const std::string& text) {
  JoinEqualReading(seg, text);
  seg->Text = text;
  JoinFlag = 1;
}

void TAnalysisContext::SetSegmentText(TSegment* seg, std::string&& text) {
  JoinEqualReading(seg, text);
  seg->Text = std::move(text);
  JoinFlag = 1;
}

void TAnalysisContext::JoinEqualReading(TSegment* seg, std::string_view text) {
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
}
