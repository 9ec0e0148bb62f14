// The members of TSegment that need the translation context: linking new segments, joining
// equal readings, the context accessors and the accessors of the generation.
#include "engines/k2j/pipeline/trans_context.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/word.h"
#include "engines/k2j/words/yongun_word.h"

TSegment* TTransContext::NewSegment() {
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

TTransContext* TSegment::Context() const { return dynamic_cast<TTransContext*>(Owner); }

void TSegment::SetText(const std::string& text) {
  TTransContext* ctx = Context();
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
  if (TTransContext* c = Context()) c->JoinFlag = v;
}
int TSegment::GetJoinFlag() const {
  TTransContext* c = Context();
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
  TTransContext* c = Context();
  return c != nullptr ? c->GetContextDicManager() : nullptr;
}

std::string TSegment::GetSenseD() const { return SenseWord ? SenseWord->GetD() : std::string(); }
std::string TSegment::GetWordS() const { return SenseWord ? SenseWord->GetS() : std::string(); }
std::string TSegment::GetPredicateD() const {
  return PredicateWord ? PredicateWord->GetD() : std::string();
}
void TSegment::SetPredicateD(const std::string& d) {
  if (PredicateWord) PredicateWord->SetD(d);
}
std::string TSegment::GetEndingS() const { return EndingWord ? EndingWord->GetS() : std::string(); }
void TSegment::SetEndingD(const std::string& d) {
  if (EndingWord) EndingWord->SetD(d);
}

namespace {
// The word whose extra text stands for the predicate: the last of the run of predicate
// words that follows it along NextW.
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
  TYongunWord* y = LastPredicateOfRun(PredicateWord);
  return y ? y->GetExtra() : std::string();
}
void TSegment::SetPredicateExtra(const std::string& extra) {
  if (TYongunWord* y = LastPredicateOfRun(PredicateWord)) y->SetExtra(extra);
}

bool TSegment::MatchWordPair(const std::string& pattern) const {
  std::string s = SenseWord ? SenseWord->GetS() : std::string();
  s += PredicateWord ? PredicateWord->GetS() : std::string();
  return pattern == s;
}

bool TSegment::MatchEnding(const std::string& pattern) const {
  if (EndingWord == nullptr) return false;
  const std::string s = EndingWord->GetS();
  return pattern == s || TrimTrailingMarks(pattern) == TrimTrailingMarks(s);
}
