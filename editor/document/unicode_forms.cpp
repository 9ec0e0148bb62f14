// Folding the two Unicode forms of a code-page character, and writing the file's form back.
#include "editor/document/unicode_forms.h"

namespace tav::doc {

void UnicodeForms::Fold(std::u16string* text) {
  for (char16_t& c : *text) {
    for (std::size_t i = 0; i < kPairs.size(); ++i) {
      if (c == kPairs[i].held) {
        ++held_[i];
      } else if (c == kPairs[i].other) {
        ++other_[i];
        c = kPairs[i].held;
      }
    }
  }
}

void UnicodeForms::Restore(std::u16string* text) const {
  if (Plain()) return;
  for (char16_t& c : *text) {
    for (std::size_t i = 0; i < kPairs.size(); ++i)
      if (c == kPairs[i].held && other_[i] > held_[i]) c = kPairs[i].other;
  }
}

bool UnicodeForms::Plain() const {
  for (std::size_t i = 0; i < kPairs.size(); ++i)
    if (other_[i] > held_[i]) return false;
  return true;
}

}  // namespace tav::doc
