// The semantic-code hierarchy tests of the selection rules.
#pragma once

#include <string_view>

namespace j2k {

// True when a whole three-letter unit of `codes` lies at hierarchy entry `entry` (with the "*"
// positions of `pattern` copied into its code), under one of its sub-entries (recursively), or
// equals one of its related entries (not followed further).
bool IsUnderEntry(int entry, std::string_view codes, std::string_view pattern);

// Calls f(entry) for every hierarchy entry whose code agrees with the piece over the piece's
// length; "*" agrees with anything, and "X" too when xWild. True as soon as f answers true.
template <typename F>
bool AnyAgreeingEntry(std::string_view piece, bool xWild, F f);

// The entries whose code is the three letters, in table order: [first, last).
struct EntryRange {
  const int* first;
  const int* last;
};
EntryRange EntriesOfCode(std::string_view code);

}  // namespace j2k

#include "engines/common/semantic_codes.h"

namespace j2k {

template <typename F>
bool AnyAgreeingEntry(std::string_view piece, bool xWild, F f) {
  // A whole code without wild characters agrees only with the entries of that code, found
  // without walking the table.
  if (piece.size() == 3 && piece.find('*') == std::string_view::npos &&
      (!xWild || piece.find('X') == std::string_view::npos)) {
    const EntryRange entries = EntriesOfCode(piece);
    for (const int* e = entries.first; e != entries.last; ++e) {
      if (f(*e)) return true;
    }
    return false;
  }
  for (int e = 0; e < tav::kSemanticCodeCount; ++e) {
    const char* code = tav::kSemanticHierarchy[e].code;
    bool agrees = true;
    for (std::size_t k = 0; k < piece.size() && agrees; ++k) {
      const char c = piece[k];
      agrees = c == '*' || (xWild && c == 'X') || (k < 3 && c == code[k]);
    }
    if (agrees && f(e)) return true;
  }
  return false;
}

}  // namespace j2k
