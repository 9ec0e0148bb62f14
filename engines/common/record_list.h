// Lists of looked-up records as both engines' dictionaries answer them: each record holds the
// one after it in a `next` member (a std::unique_ptr of its own type).
#pragma once

#include <memory>

namespace tav {

// The records from `head` to the end of its list.
template <class Rec>
int ListLength(const Rec* head) {
  int n = 0;
  for (const Rec* p = head; p; p = p->next.get()) ++n;
  return n;
}

// The last record of the list that starts at `head`.
template <class Rec>
Rec* ListLast(Rec* head) {
  Rec* p = head;
  while (p->next) p = p->next.get();
  return p;
}

// Frees the records after `next` one by one, so that a long list does not recurse deeply.
template <class Rec>
void FreeListIteratively(std::unique_ptr<Rec>& next) {
  std::unique_ptr<Rec> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

}  // namespace tav
