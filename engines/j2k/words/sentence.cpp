// The sentence's word list: ordered insertion with replacement, and navigation.
#include "engines/j2k/words/sentence.h"

#include <algorithm>
#include <cstdint>

namespace j2k {
namespace {

// Whether the node is followed by a node of a lower token.
bool Descends(const TWordNode* node) { return node->Next() && node->Next()->TokenIndex() < node->TokenIndex(); }

}  // namespace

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
  tokenNodes_.clear();
  descents_.clear();
  changedTo_ = changedFrom_ = nullptr;
}

void TSentence::Unlink(TWordNode* n) {
  std::erase(descents_, n);
  TokenNodes& nodes = NodesOf(n->TokenIndex());
  --nodes.listed;
  if (nodes.first == n) nodes.first = n->Next() && n->Next()->TokenIndex() == n->TokenIndex() ? n->Next() : nullptr;
  if (n->Prev()) n->Prev()->SetNext(n->Next()); else head_ = n->Next();
  if (n->Next()) n->Next()->SetPrev(n->Prev()); else tail_ = n->Prev();
  NoteDescent(n->Prev());
  if (current_ == n) current_ = nullptr;
  n->SetLinks(nullptr, nullptr);
}

// What is known of the token's listed nodes, grown to cover it (below the lowest token seen too).
TSentence::TokenNodes& TSentence::NodesOf(int token) {
  if (tokenNodes_.empty()) tokenBase_ = token;
  if (token < tokenBase_) {
    tokenNodes_.insert(tokenNodes_.begin(), static_cast<std::size_t>(std::int64_t{tokenBase_} - token), TokenNodes{});
    tokenBase_ = token;
  }
  const auto at = static_cast<std::size_t>(std::int64_t{token} - tokenBase_);
  // Mostly the token after the last one seen: one more in place, without the general resize.
  if (at == tokenNodes_.size()) {
    tokenNodes_.emplace_back();
  } else if (at > tokenNodes_.size()) {
    tokenNodes_.resize(at + 1);
  }
  return tokenNodes_[at];
}

// Keeps the list of nodes followed by a node of a lower token: `node`'s right neighbour changed.
void TSentence::NoteDescent(TWordNode* node) {
  if (!node) return;
  const bool descends = Descends(node);
  if (!descends && descents_.empty()) return;  // the common case: nothing to note or drop
  const auto listed = std::find(descents_.begin(), descents_.end(), node);
  if (descends && listed == descents_.end()) descents_.push_back(node);
  if (!descends && listed != descents_.end()) descents_.erase(listed);
}

// Labels the linked node between its neighbours' labels. When they leave no room, the labels
// of a stretch around it are spread evenly: the stretch doubles until its labels leave room
// for many more nodes, so that a place where nodes keep coming is rarely labelled again.
void TSentence::LabelPlace(TWordNode* n) {
  constexpr std::uint64_t kGap = std::uint64_t{1} << 20;
  constexpr std::uint64_t kRoom = 1024;
  const std::uint64_t low = n->Prev() ? n->Prev()->Order() : 0;
  if (!n->Next()) {
    n->SetOrder(low + kGap);
    return;
  }
  if (n->Next()->Order() > low + 1) {
    n->SetOrder(low + (n->Next()->Order() - low) / 2);
    return;
  }
  TWordNode* left = n;
  TWordNode* right = n;
  std::uint64_t count = 1;
  for (std::uint64_t want = 2;; want *= 2) {
    while (count < want && (left->Prev() || right->Next())) {
      if (left->Prev()) left = left->Prev(), ++count;
      if (count < want && right->Next()) right = right->Next(), ++count;
    }
    const std::uint64_t from = left->Prev() ? left->Prev()->Order() : 0;
    const std::uint64_t step = right->Next() ? (right->Next()->Order() - from) / (count + 1) : kGap;
    if (step >= kRoom || !right->Next()) {
      std::uint64_t order = from;
      for (TWordNode* w = left;; w = w->Next()) {
        w->SetOrder(order += step);
        if (w == right) return;
      }
    }
  }
}

// The first node of the token or a later one: nodes before it are neither replaced nor passed
// for a new node's place (a long text of one sentence would otherwise be scanned whole for
// every word). The walk back starts at `near` when it is a listed node of the token or a later
// one, else at the tail. A node of the token or a later one before where the walk stops lies
// before a descent to a lower token; then the list is searched from the head.
TWordNode* TSentence::FirstCandidate(int tokenIndex, TWordNode* near) const {
  TWordNode* from = near != nullptr && near->TokenIndex() >= tokenIndex ? near : tail_;
  if (from == nullptr) return nullptr;
  while (from->Prev() && from->Prev()->TokenIndex() >= tokenIndex) from = from->Prev();
  if (from->TokenIndex() < tokenIndex) from = nullptr;
  for (const TWordNode* d : descents_) {
    if (d->TokenIndex() < tokenIndex || (from != nullptr && d->Order() > from->Order())) continue;
    for (TWordNode* w = head_; w; w = w->Next()) {
      if (w->TokenIndex() >= tokenIndex) return w;
    }
  }
  return from;
}

int TSentence::AddWord(TWordNode* n, int flag, TWordNode* near) {
  if (!n) return 0;
  n->SetLinks(nullptr, nullptr);
  changedTo_ = changedFrom_ = nullptr;
  const int token = n->TokenIndex();
  // The reference stays valid: the only token asked for below is this one.
  TokenNodes& nodes = NodesOf(token);
  const int listed = ++nodes.listed;
  // The analysis lays a token's words one after another (from its end to its start): a word
  // outside the span of the token's listed nodes replaces none of them, and one that ends after
  // them all goes last in the token. In a list in token order the token's nodes lie together
  // from its first one on, and when the token is the tail's, its last one is the tail: then
  // neither the token's nodes (as many as the token's words) nor the list are walked.
  const bool replacesNone = flag == 0 ? n->Start() < nodes.minStart || n->Start() > nodes.maxStart
                                      : n->End() < nodes.minEnd || n->Start() >= nodes.maxEnd;
  const bool ordered = inTokenOrder_ && listed > 1 && nodes.first != nullptr;
  const bool last = ordered && replacesNone && nodes.maxEnd < n->End() && tail_->TokenIndex() == token;
  nodes.minStart = std::min(nodes.minStart, n->Start());
  nodes.maxStart = std::max(nodes.maxStart, n->Start());
  nodes.minEnd = std::min(nodes.minEnd, n->End());
  nodes.maxEnd = std::max(nodes.maxEnd, n->End());
  if (!head_) {
    head_ = tail_ = nodes.first = n;
    LabelPlace(n);
    return n->GetLength();
  }
  int result = 0;
  // Every node of the token lies after the first candidate; once all are seen, nothing more is
  // replaced. The first node kept is where the search for the place begins (the nodes before it
  // belong to lower tokens and never end that search). The node after the last one replaced is
  // the rightmost whose left neighbour changed.
  bool replacedAny = false;
  TWordNode* afterReplaced = nullptr;
  TWordNode* beforeReplaced = nullptr;  // left neighbour of the first node replaced
  TWordNode* q = nullptr;
  if (!last) {
    TWordNode* p = ordered ? nodes.first : FirstCandidate(token, near);
    TWordNode* kept = nullptr;
    std::uint64_t lastReplaced = 0;
    for (int unseen = replacesNone ? 0 : listed - 1; p && unseen > 0;) {
      TWordNode* next = p->Next();
      if (p->TokenIndex() == token) {
        --unseen;
        const bool replaced = flag == 0 ? p->Start() == n->Start() : n->Start() < p->End() && p->End() <= n->End();
        if (replaced) {
          if (!replacedAny) beforeReplaced = p->Prev();
          if (!replacedAny || p->Order() > lastReplaced) {
            replacedAny = true;
            lastReplaced = p->Order();
            afterReplaced = next;
          }
          result -= p->GetLength();
          Unlink(p);
          delete p;
          p = next;
          continue;
        }
      }
      if (!kept) kept = p;
      p = next;
    }
    if (!kept) kept = p;
    for (q = kept; q; q = q->Next()) {
      if (q->TokenIndex() > token && (!q->Prev() || q->Prev()->End() < n->End())) break;
      if (q->TokenIndex() == token && q->End() >= n->End()) break;
    }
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
  if (!n->Prev() || n->Prev()->TokenIndex() < token) nodes.first = n;
  LabelPlace(n);
  // Mostly nothing descends and none is listed: then neither call would change the list.
  if (!descents_.empty() || (n->Prev() && Descends(n->Prev())) || Descends(n)) {
    NoteDescent(n->Prev());
    NoteDescent(n);
  }
  changedFrom_ = n->Prev();
  if (replacedAny && (beforeReplaced == nullptr || changedFrom_ == nullptr)) {
    changedFrom_ = nullptr;
  } else if (replacedAny && beforeReplaced->Order() < changedFrom_->Order()) {
    changedFrom_ = beforeReplaced;
  }
  changedTo_ = n->Next();
  if (replacedAny && (afterReplaced == nullptr || changedTo_ == nullptr)) {
    changedTo_ = nullptr;
  } else if (replacedAny && afterReplaced->Order() > changedTo_->Order()) {
    changedTo_ = afterReplaced;
  }
  if ((n->Prev() && n->Prev()->TokenIndex() > n->TokenIndex()) ||
      (n->Next() && n->Next()->TokenIndex() < n->TokenIndex())) {
    inTokenOrder_ = false;
  }
  return result + n->GetLength();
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
