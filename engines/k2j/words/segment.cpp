#include "engines/k2j/words/segment.h"

#include "engines/k2j/words/rule_context.h"
#include "engines/k2j/words/sense_word.h"

TSegment::~TSegment() {
  TWord* w = FirstWord;
  while (w) {
    TWord* next = w->GetNextW();
    delete w;
    w = next;
  }
  FirstWord = LastWord = nullptr;
}

void TSegment::AppendWord(TWord* word) {
  word->SetPrevW(LastWord);
  word->SetNextW(nullptr);
  if (LastWord) {
    LastWord->SetNextW(word);
  } else {
    FirstWord = word;
  }
  LastWord = word;
  word->SetParent(this);
}

TSegment* TSegment::TopOfChain() {
  TSegment* s = this;
  while (s->Up) s = s->Up;
  return s;
}

TSegment* TSegment::PrevSegment() {
  TSegment* s = TopOfChain()->Prev;
  if (s && s->BlankMark == -1) s = s->Prev;
  return s;
}

TSegment* TSegment::NextSegment() {
  TSegment* s = TopOfChain()->Next;
  if (s && s->BlankMark == -1) s = s->Next;
  return s;
}

void TSegment::AdoptAsHead() {
  TSegment* h = TopOfChain();
  if (h == this) return;
  SourceStart = h->SourceStart;
  SourceLength = h->SourceLength;
  if (Owner) {
    if (Owner->FirstSegment == h) Owner->FirstSegment = this;
    if (Owner->LastSegment == h) Owner->LastSegment = this;
  }
  // Leave the place in the chain of alternatives.
  if (Up) Up->Down = Down;
  if (Down) Down->Up = Up;
  // Take the head's place in the main chain.
  Prev = h->Prev;
  Next = h->Next;
  if (Prev) Prev->Next = this;
  if (Next) Next->Prev = this;
  h->Prev = h->Next = nullptr;
  // The old head goes directly below.
  Down = h;
  h->Up = this;
  Up = nullptr;
}

std::string TSegment::GetSenseG() const { return SenseWord ? SenseWord->GetG() : std::string(); }
