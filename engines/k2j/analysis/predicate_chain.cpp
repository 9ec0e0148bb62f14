// Predicate word chains: copies of predicate words linked through PrevW/NextW, the insertion
// point before the first ending word, the retagging of the auxiliary 않, and the form of a
// Japanese translation's last character.
// It offers no function of its own: only members of the exported TWord and TYongunWord
// (declared in words/word.h and words/yongun_word.h), defined here because they read the
// analysis's Korean text helpers, which the word model may not call.
#include <memory>
#include <string>
#include <string_view>

#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/words/yongun_word.h"

namespace {
bool IsPredicateTag(const std::string& p) {
  return k2j::StartsWith(p, "KD") || k2j::StartsWith(p, "KF");
}
}  // namespace

void TWord::RetagAnhAsVerb(int flag) {
  static const std::string anh = k2j::Ks("않");
  if (GetPredicateKind() == 2 && S == anh && flag != 0) P = P.substr(0, 1) + "D" + P.substr(2);
}

TWord* TWord::LastOfKNRun() {
  TWord* w = this;
  for (int guard = 0; w != nullptr && guard < 4096; ++guard) {
    TWord* next = w->NextW;
    if (next == nullptr || k2j::StartsWith(next->P, "KN")) return w;
    w = next;
  }
  return w;
}

void TWord::AppendToChain(TWord* word) {
  TWord* w = this;
  for (int guard = 0; w->NextW != nullptr && guard < 4096; ++guard) w = w->NextW;
  w->NextW = word;
}

namespace {

// EndsWith, with the last byte compared first: most Japanese endings asked about end in
// neither character, and the answer then costs one byte compare.
bool EndsWithTail(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && (tail.empty() || text.back() == tail.back()) &&
         text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

int TWord::GetDEndingClass() const {
  static const std::string da = k2j::Sjis("だ"), i = k2j::Sjis("い");
  if (EndsWithTail(D, da)) return 2;
  if (EndsWithTail(D, i)) return 1;
  return 0;
}

void TYongunWord::CopyChain(TYongunWord* first, TYongunWord* second, TYongunWord* third) {
  if (first != nullptr) {
    TWord::operator=(*first);
    Extra = first->Extra;
  }
  TWord* last = this;
  for (TYongunWord* w : {second, third}) {
    if (w == nullptr) continue;
    auto copy = std::make_unique<TYongunWord>(*w);
    copy->SetPrevW(last);
    last->SetNextW(copy.get());
    last = copy.release();  // the chain owns it
  }
}

void TWord::TransferEndingTags(TWord* source, TWord* predicate) {
  TWord* p = LastOfKNRun();
  TWord* follower = nullptr;
  if (predicate != nullptr && predicate->NextW != nullptr && IsPredicateTag(predicate->NextW->P))
    follower = predicate->NextW;
  if (p == nullptr || source == nullptr) return;
  TWord* oldNext = p->NextW;
  // Each copy is made on the side and linked after `last`; the chain owns it from then on.
  TWord* last = p;
  auto linkAfterLast = [&last](std::unique_ptr<TYongunWord> c) {
    c->PrevW = last;
    last->NextW = c.get();
    last = c.release();
  };
  auto copy = NewWord<TYongunWord>();
  static_cast<TWord&>(*copy) = *source;
  if (auto* y = dynamic_cast<TYongunWord*>(source)) copy->SetExtra(y->GetExtra());
  if (predicate != nullptr && IsPredicateTag(predicate->P))
    if (auto* y = dynamic_cast<TYongunWord*>(predicate)) copy->SetExtra(y->GetExtra());
  linkAfterLast(std::move(copy));
  for (TWord* w = follower; w != nullptr && !k2j::StartsWith(w->P, "KN"); w = w->NextW) {
    auto c = NewWord<TYongunWord>();
    static_cast<TWord&>(*c) = *w;
    if (auto* y = dynamic_cast<TYongunWord*>(w)) c->SetExtra(y->GetExtra());
    linkAfterLast(std::move(c));
  }
  last->NextW = oldNext;
  if (oldNext != nullptr) oldNext->PrevW = last;
}
