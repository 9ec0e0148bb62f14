// The selection passes' short reads of a word node: the fields of its selected candidate, and
// the piece and first-character tests on them.
#pragma once

#include <string>
#include <string_view>

#include "engines/j2k/words/literal_match.h"
#include "engines/j2k/words/word_node.h"

namespace j2k {

inline bool Has(const std::string& text, std::string_view piece) { return HasPiece(text, piece); }
inline char FirstChar(const std::string& s) { return s.empty() ? '\0' : s[0]; }

inline const std::string& SelectedClass(const TWordNode* w) {
  return w->GetClassCode(w->GetSelected());
}
inline const std::string& SelectedFeatures(const TWordNode* w) {
  return w->GetFeatures(w->GetSelected());
}

}  // namespace j2k
