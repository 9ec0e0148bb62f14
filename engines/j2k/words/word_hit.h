// One dictionary hit as the word model reads it: a node of the singly linked list that a
// dictionary look-up returns. The list owns its tail: deleting the head frees the whole list.
#pragma once

#include <string>

namespace j2k {

struct WordHit {
  std::string surface;    // the key text looked up (Shift_JIS)
  std::string korean;     // KS X 1001
  std::string classCode;  // class letter and three characters: "I110"
  std::string semantic;   // three-letter codes one after another; "XXX" marks a preferred entry
  std::string features;   // two-letter codes one after another
  std::string dictCode;   // "GN" for the general vocabulary
  std::string ruleText;   // text form of the rule field
  WordHit* next = nullptr;
  int recordNumber = 0;
  int link = 0;
  int rule = 0;  // selection-rule table index; 0 = no rule

  WordHit() = default;
  WordHit(const WordHit&) = delete;
  WordHit& operator=(const WordHit&) = delete;
  // Frees the tail iteratively, so that a long list cannot exhaust the stack.
  ~WordHit() {
    WordHit* p = next;
    while (p) {
      WordHit* after = p->next;
      p->next = nullptr;
      delete p;
      p = after;
    }
  }
};

}  // namespace j2k
