// The sentence's segments: appending, joining equal readings, clearing (the rule window is in
// rule_window.cpp).
#include "engines/k2j/words/sentence.h"

#include <string>
#include <utility>

#include "engines/k2j/words/recycled_storage.h"
#include "engines/k2j/words/word.h"

TSentence::~TSentence() {
  ClearSegments();
  while (SpareSegments != nullptr) {
    TSegment* next = SpareSegments->Next;
    SpareSegments->Next = nullptr;
    SpareSegments->Owner = nullptr;  // in no chain
    delete SpareSegments;
    SpareSegments = next;
  }
  SpareCount = 0;
}

TSegment* TSentence::NewSegment() { return AppendSegment(TakeSegment()); }

TSegment* TSentence::TakeSegment() {
  TSegment* s = SpareSegments;
  if (s == nullptr) return new TSegment(this);
  SpareSegments = s->Next;
  --SpareCount;
  s->Next = nullptr;
  return s;
}

TSegment* TSentence::AppendSegment(TSegment* s) {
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

// Empties a text of a kept segment: it keeps its storage, unless a long text left it large.
inline void EmptyKeptText(std::string& t) {
  constexpr std::size_t kKeptText = 64;
  if (t.capacity() > kKeptText)
    std::string().swap(t);
  else
    t.clear();
}

}  // namespace

// What ReleaseSegment resets: a member added to the segment has to be reset there too.
static_assert(sizeof(TSegment) == 192, "ReleaseSegment resets every member of a segment");

void TSentence::ReleaseSegment(TSegment* s) {
  // A segment of the sentence arena is not kept past the sentence: the arena's memory goes
  // back to the system only once every piece of it is back.
  if (SpareCount >= kSpareSegments || k2j::StorageRecycler::FromArena(s)) {
    // Without an owner it leaves no chain: the whole sentence goes, and nothing reads the
    // links again.
    s->Owner = nullptr;
    delete s;
    return;
  }
  // As ~TSegment and a new segment of this sentence: the words go, every member is as new.
  for (TWord* w = s->FirstWord; w != nullptr;) {
    TWord* next = w->GetNextW();
    delete w;
    w = next;
  }
  s->Prev = s->Down = s->Up = nullptr;
  s->Kind = kSegmentPlain;
  s->BlankMark = 0;
  s->FirstWord = s->LastWord = nullptr;
  s->Owner = this;
  s->SenseWord = nullptr;
  s->PredicateWord = nullptr;
  s->EndingWord = nullptr;
  s->JosaWord = nullptr;
  s->SourceStart = s->SourceLength = 0;
  EmptyKeptText(s->Text);
  EmptyKeptText(s->Output);
  s->Suffix.clear();
  s->Note.clear();
  s->Next = SpareSegments;
  SpareSegments = s;
  ++SpareCount;
}

namespace {

// Gives a head of the main chain with the segments below it (below ones first) back to its
// sentence, which keeps or deletes them.
template <typename Release>
void ReleaseHead(TSegment* s, Release release) {
  TSegment* d = s->Down;
  while (d != nullptr) {
    TSegment* dn = d->Down;
    release(d);
    d = dn;
  }
  release(s);
}

}  // namespace

void TSentence::ClearSegments() {
  // From the end backwards: the stages before walked the sentence forwards, so its end is what
  // the caches still hold (a long sentence does not fit them).
  TSegment* s = LastSegment != nullptr ? LastSegment : FirstSegment;
  while (s != nullptr && s->Next != nullptr) s = s->Next;
  TSegment* stop = nullptr;  // the earliest segment the backward walk reached
  const auto release = [this](TSegment* r) { ReleaseSegment(r); };
  while (s != nullptr) {
    TSegment* prev = s->Prev;
    if (WalksFetchAhead) TSegment::PrefetchBehind(s);
    stop = s;
    ReleaseHead(s, release);
    s = prev;
  }
  // Whatever the backward links did not reach goes forwards.
  for (s = FirstSegment; s != nullptr && s != stop;) {
    TSegment* next = s->Next;
    ReleaseHead(s, release);
    s = next;
  }
  FirstSegment = LastSegment = nullptr;
  SegmentsAppended = 0;
  WalksFetchAhead = false;
}

void TSentence::SetSegmentText(TSegment* seg, const std::string& text) {
  JoinEqualReading(seg, text);
  seg->Text = text;
  JoinFlag = 1;
}

void TSentence::SetSegmentText(TSegment* seg, std::string&& text) {
  JoinEqualReading(seg, text);
  seg->Text = std::move(text);
  JoinFlag = 1;
}

void TSentence::JoinEqualReading(TSegment* seg, std::string_view text) {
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
