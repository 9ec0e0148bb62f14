// TSegment: one output unit of a sentence and its chain of words.
#include "engines/k2j/words/segment.h"

#include "engines/k2j/words/recycled_storage.h"
#include "engines/k2j/words/sentence.h"
#include "engines/k2j/words/sense_word.h"

// Deletes each word after reading its next link, then nulls the word fields, since they may point
// at words just deleted. The segment stays usable: SetSingleWord fills it again straight
// afterwards.
void TSegment::DeleteWords() {
  TWord* w = FirstWord;
  while (w) {
    TWord* next = w->GetNextW();
    delete w;
    w = next;
  }
  FirstWord = LastWord = nullptr;
  SenseWord = nullptr;
  PredicateWord = nullptr;
  EndingWord = nullptr;
  JosaWord = nullptr;
}

void* TSegment::operator new(std::size_t size) { return k2j::StorageRecycler::Allocate(size); }

// The sized form hands Release the same byte count that Allocate was given for the segment.
void TSegment::operator delete(void* p, std::size_t size) noexcept {
  k2j::StorageRecycler::Release(p, size);
}

TSegment::~TSegment() {
  // The words go; the word fields are not reset, as nothing reads them again.
  for (TWord* w = FirstWord; w != nullptr;) {
    TWord* next = w->GetNextW();
    delete w;
    w = next;
  }
  TSentence* ctx = Owner;
  // Without an owner only the words are deleted and no link is touched; DeleteChains relies on
  // this after unlinking a segment itself.
  if (ctx == nullptr) return;
  if (Prev != nullptr || Next != nullptr) {
    if (Down != nullptr) {
      // The next alternative moves up into the main chain: with P, this, N and d below this, the
      // result is P, d, N, and the owner's ends follow.
      TSegment* d = Down;
      d->Prev = Prev;
      d->Next = Next;
      d->Up = Up;
      if (Prev) Prev->Next = d;
      if (Next) Next->Prev = d;
      if (Up) Up->Down = d;
      if (ctx->FirstSegment == this) ctx->FirstSegment = d;
      if (ctx->LastSegment == this) ctx->LastSegment = d;
    } else {
      if (Prev) Prev->Next = Next;
      if (Next) Next->Prev = Prev;
      if (ctx->FirstSegment == this) ctx->FirstSegment = Next;
      if (ctx->LastSegment == this) ctx->LastSegment = Prev;
    }
  } else if (Down != nullptr || Up != nullptr) {
    if (ctx->FirstSegment == this) ctx->FirstSegment = Down;
    if (ctx->LastSegment == this) ctx->LastSegment = Down;
    if (Up) Up->Down = Down;
    if (Down) Down->Up = Up;
  } else {
    if (ctx->FirstSegment == this) ctx->FirstSegment = nullptr;
    if (ctx->LastSegment == this) ctx->LastSegment = nullptr;
  }
  Prev = Next = Down = Up = nullptr;
}

// Clearing the next link first makes the word a chain of one, so AppendChain takes nothing that
// hung behind it.
void TSegment::AppendWord(std::unique_ptr<TWord> word) {
  word->SetNextW(nullptr);
  AppendChain(std::move(word));
}

// Takes ownership of a whole linked chain, which must not be null. Only the first word's back link
// is set here; those inside the chain must already be right.
void TSegment::AppendChain(std::unique_ptr<TWord> first) {
  TWord* w = first.release();
  w->SetPrevW(LastWord);
  if (LastWord) {
    LastWord->SetNextW(w);
  } else {
    FirstWord = w;
  }
  // Stops on the last word rather than past it, so that w can become LastWord.
  for (; w->GetNextW() != nullptr; w = w->GetNextW()) w->SetParent(this);
  w->SetParent(this);
  LastWord = w;
}

void TSegment::SetSingleWord(std::unique_ptr<TSenseWord> word) {
  DeleteWords();
  // Set after DeleteWords, which nulls SenseWord, and before the move empties the pointer.
  SenseWord = word.get();
  AppendWord(std::move(word));
}

// Makes the new word the one right after the anchor, deleting whatever followed it. With a null
// anchor nothing is deleted and the word goes at the end.
void TSegment::EndChainWith(TWord* anchor, std::unique_ptr<TWord> word) {
  if (anchor == nullptr) {
    AppendWord(std::move(word));
    return;
  }
  for (TWord* x = anchor->GetNextW(); x != nullptr;) {
    TWord* next = x->GetNextW();
    delete x;
    x = next;
  }
  anchor->SetNextW(nullptr);
  // The old last word may just have been deleted, and AppendWord links to LastWord, so this must
  // come first.
  LastWord = anchor;
  AppendWord(std::move(word));
}

// Moves this alternative to the top of its chain, taking over the head's source range and
// main-chain place. From H, A, B downwards, B adopting gives B, H, A.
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

// Deletes the segments over `above`, which ends as the top of its chain, then `chainHead` with all
// below it. Either may be null, which skips that half.
void TSegment::DeleteChains(TSegment* chainHead, TSegment* above) {
  if (above != nullptr) {
    TSentence* ctx = above->Owner;
    TSegment* u = above->Up;
    while (u != nullptr) {
      TSegment* next = u->Up;
      if (ctx) {
        if (ctx->FirstSegment == u) ctx->FirstSegment = above;
        if (ctx->LastSegment == u) ctx->LastSegment = above;
      }
      if (u->Prev != nullptr || u->Next != nullptr) {  // `above` takes its main-chain place
        above->Prev = u->Prev;
        above->Next = u->Next;
        if (u->Prev) u->Prev->Next = above;
        if (u->Next) u->Next->Prev = above;
      }
      above->Up = next;
      if (next) next->Down = above;
      u->Prev = u->Next = u->Up = u->Down = nullptr;
      // Makes the destructor return early, so it cannot relink neighbours that now belong to
      // `above`.
      u->Owner = nullptr;  // already out of every chain
      delete u;
      u = next;
    }
  }
  if (chainHead != nullptr) {
    TSentence* ctx = chainHead->Owner;
    if (ctx) {
      if (ctx->FirstSegment == chainHead) ctx->FirstSegment = chainHead->Next;
      if (ctx->LastSegment == chainHead) ctx->LastSegment = chainHead->Prev;
    }
    TSegment* d = chainHead->Down;
    chainHead->Down = nullptr;
    while (d != nullptr) {
      TSegment* next = d->Down;
      d->Prev = d->Next = d->Up = d->Down = nullptr;
      d->Owner = nullptr;
      delete d;
      d = next;
    }
    if (chainHead->Prev) chainHead->Prev->Next = chainHead->Next;
    if (chainHead->Next) chainHead->Next->Prev = chainHead->Prev;
    // Everything below was deleted too, so the chain now ends at the segment above.
    if (chainHead->Up) chainHead->Up->Down = nullptr;
    chainHead->Prev = chainHead->Next = chainHead->Up = nullptr;
    chainHead->Owner = nullptr;
    delete chainHead;
  }
}

// An empty result without a sense word matches no chunk code, so the rule window does not pass
// over such a segment.
std::string TSegment::GetSenseG() const { return SenseWord ? SenseWord->GetG() : std::string(); }
