// The sentence's word list: ordered insertion with replacement, and navigation.
#include "engines/j2k/words/sentence.h"

namespace j2k {

TSentence::TSentence(SentenceOwner* owner, SpecialRuleCursors* specialCursors,
                     const SenseRuleDispatcher* dispatcher)
    : owner_(owner), specialCursors_(specialCursors), dispatcher_(dispatcher) {}

TSentence::~TSentence() { Clear(); }

void TSentence::Clear() {
  for (TWordNode* n = head_; n;) {
    TWordNode* next = n->Next();
    delete n;
    n = next;
  }
  head_ = tail_ = current_ = nullptr;
  inTokenOrder_ = true;
}

void TSentence::Unlink(TWordNode* n) {
  if (n->Prev()) n->Prev()->SetNext(n->Next()); else head_ = n->Next();
  if (n->Next()) n->Next()->SetPrev(n->Prev()); else tail_ = n->Prev();
  if (current_ == n) current_ = nullptr;
  n->SetLinks(nullptr, nullptr);
}

// The first node from which a node of the token can be replaced or be passed for its place:
// while the list is in token order, the nodes of lower tokens are neither, so the scans skip
// them (a long text of one sentence would otherwise be scanned whole for every word).
TWordNode* TSentence::FirstCandidate(int tokenIndex) const {
  if (!inTokenOrder_) return head_;
  TWordNode* from = tail_;
  if (from->TokenIndex() < tokenIndex) return nullptr;
  while (from->Prev() && from->Prev()->TokenIndex() >= tokenIndex) from = from->Prev();
  return from;
}

int TSentence::AddWord(TWordNode* n, int flag) {
  if (!n) return 0;
  n->SetLinks(nullptr, nullptr);
  if (!head_) {
    head_ = tail_ = n;
    return n->GetLength();
  }
  int result = 0;
  for (TWordNode* p = FirstCandidate(n->TokenIndex()); p;) {
    TWordNode* next = p->Next();
    const bool sameToken = p->TokenIndex() == n->TokenIndex();
    const bool replaced = sameToken && (flag == 0 ? p->Start() == n->Start()
                                                  : n->Start() < p->End() && p->End() <= n->End());
    if (replaced) {
      result -= p->GetLength();
      Unlink(p);
      delete p;
    }
    p = next;
  }
  TWordNode* q = head_ ? FirstCandidate(n->TokenIndex()) : nullptr;
  for (; q; q = q->Next()) {
    if (q->TokenIndex() > n->TokenIndex() && (!q->Prev() || q->Prev()->End() < n->End())) break;
    if (q->TokenIndex() == n->TokenIndex() && q->End() >= n->End()) break;
  }
  if (q) {
    n->SetLinks(q->Prev(), q);
    if (q->Prev()) q->Prev()->SetNext(n); else head_ = n;
    q->SetPrev(n);
  } else if (tail_) {
    n->SetLinks(tail_, nullptr);
    tail_->SetNext(n);
    tail_ = n;
  } else {
    head_ = tail_ = n;
  }
  if ((n->Prev() && n->Prev()->TokenIndex() > n->TokenIndex()) ||
      (n->Next() && n->Next()->TokenIndex() < n->TokenIndex())) {
    inTokenOrder_ = false;
  }
  return result + n->GetLength();
}

TWordNode* TSentence::Seek(int n) {
  if (n < 0) return current_ = nullptr;
  TWordNode* w = current_;
  for (int k = 0; k < n && w; ++k) w = w->Next();
  return current_ = w;
}

TWordNode* TSentence::Back(int n) {
  if (n < 0) return current_ = nullptr;
  TWordNode* w = current_;
  for (int k = 0; k < n && w; ++k) w = w->Prev();
  return current_ = w;
}

TWordNode* TSentence::ApplyRules(CJ2K_Resources* resources) {
  SelectCandidates(resources);
  AfterSelection();
  return nullptr;
}

}  // namespace j2k
