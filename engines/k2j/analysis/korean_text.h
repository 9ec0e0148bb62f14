// Small helpers of the Korean analysis over KS X 1001 text, where a syllable is two bytes and
// every position is a byte offset.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/k2j/hangul/hangul.h"
#include "engines/common/literal.h"

namespace k2j {

// The two bytes at `pos`, or empty when the text has no whole character there.
inline std::string SyllableAt(const std::string& text, int pos) {
  if (pos < 0 || static_cast<std::size_t>(pos) + 2 > text.size()) return std::string();
  return text.substr(static_cast<std::size_t>(pos), 2);
}
inline std::string LastSyllable(const std::string& text) {
  return text.size() >= 2 ? text.substr(text.size() - 2) : std::string();
}
inline std::string Tail(const std::string& text, int pos) {
  if (pos < 0) pos = 0;
  return static_cast<std::size_t>(pos) < text.size() ? text.substr(static_cast<std::size_t>(pos))
                                                    : std::string();
}
inline std::string Head(const std::string& text, int n) {
  if (n <= 0) return std::string();
  return text.substr(0, static_cast<std::size_t>(n));
}
inline bool StartsWith(const std::string& text, const std::string& head) {
  return text.size() >= head.size() && text.compare(0, head.size(), head) == 0;
}
inline bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether `word` is one of the blank-separated words of `list` (" 것 거 게 "), as `list` finds it
// with a blank on either side. KS X 1001 never writes a blank inside a character, so a match
// between blanks starts and ends on character boundaries.
inline bool Listed(std::string_view list, std::string_view word) {
  if (word.empty()) return false;
  for (std::size_t at = list.find(word); at != std::string_view::npos; at = list.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if (at > 0 && list[at - 1] == ' ' && end < list.size() && list[end] == ' ') return true;
  }
  return false;
}

// The byte offset of a syllable in a list of syllables, matched only at syllable boundaries
// (even offsets), or -1. An empty or one-byte syllable is never a member.
inline int SyllableIndex(std::string_view list, std::string_view syllable) {
  if (syllable.size() != 2) return -1;
  const char lead = syllable[0], trail = syllable[1];
  for (std::size_t i = 0; i + 2 <= list.size(); i += 2)
    if (list[i] == lead && list[i + 1] == trail) return static_cast<int>(i);
  return -1;
}
inline bool SyllableIn(std::string_view list, std::string_view syllable) {
  return SyllableIndex(list, syllable) >= 0;
}
// 1 when a run of whole syllables occurs in the list at a syllable boundary.
inline bool RunIn(std::string_view list, std::string_view run) {
  if (run.empty() || run.size() % 2 != 0) return false;
  for (std::size_t i = 0; i + run.size() <= list.size(); i += 2)
    if (list.compare(i, run.size(), run) == 0) return true;
  return false;
}
// The first offset of `needle` in the text at a syllable boundary, or -1.
inline int FindSyllables(std::string_view text, std::string_view needle) {
  if (needle.empty()) return -1;
  for (std::size_t i = 0; i + needle.size() <= text.size(); i += 2)
    if (text.compare(i, needle.size(), needle) == 0) return static_cast<int>(i);
  return -1;
}

// A copy of the text with one part of the syllable at `pos` replaced; `ok` tells whether the
// replacement was possible (the copy is unchanged when not).
inline std::string WithJamo(std::string text, int pos, std::string_view source, int part,
                            bool* ok = nullptr) {
  const int r = SetJamo(text, pos, source, part, 0);
  if (ok != nullptr) *ok = r != 0;
  return text;
}
// Replaces several parts of the syllable at `pos` at once (each a part number and a source as
// for SetJamo). A syllable on the way need not exist (했 to 았 passes through 앴, not 핬), so
// the orders of the replacements are tried until one succeeds; 1 then, else the text is left.
struct JamoEdit {
  int part;
  std::string_view source;
};
inline int SetJamoParts(std::string& text, int pos, std::initializer_list<JamoEdit> edits) {
  std::array<int, 4> order{0, 1, 2, 3};
  const int n = static_cast<int>(std::min<std::size_t>(edits.size(), 4));
  do {
    std::string copy = text;
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
      const JamoEdit& e = edits.begin()[order[static_cast<std::size_t>(i)]];
      ok = SetJamo(copy, pos, e.source, e.part, 0) != 0;
    }
    if (ok) {
      text = copy;
      return 1;
    }
  } while (std::next_permutation(order.begin(), order.begin() + n));
  return 0;
}

// The same part of the characters at the two positions are equal (and present).
inline bool SameJamo(const std::string& a, int posA, const std::string& b, int posB, int part) {
  const int x = GetJamoCode(a, posA, part);
  return x != 0 && x == GetJamoCode(b, posB, part);
}
// The part of the character at `pos` is the part of the first character of `model`.
inline bool HasJamo(const std::string& text, int pos, const std::string& model, int part) {
  const int x = GetJamoCode(text, pos, part);
  return x != 0 && x == GetJamoCode(model, 0, part);
}
// The codes of one part of the members of `set` (jamo or syllables), as bits of a mask: a
// test against a set that is asked often reads the members once.
inline std::uint32_t JamoMask(std::string_view set, int part) {
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i + 2 <= set.size(); i += 2)
    if (const int x = GetJamoCode(set, static_cast<int>(i), part); x > 0 && x < 32)
      mask |= std::uint32_t{1} << x;
  return mask;
}
// JamoIn over a set read into a mask by JamoMask.
// A part's code (GetJamoCode, JamoPart) is one of `mask`'s bits; 0 is none.
inline bool JamoCodeInMask(int code, std::uint32_t mask) {
  return code > 0 && code < 32 && (mask >> code & 1u) != 0;
}
inline bool JamoInMask(std::string_view text, int pos, std::uint32_t mask, int part) {
  return JamoCodeInMask(GetJamoCode(text, pos, part), mask);
}
// The answer of MatchJamo(text, set, part, pos, 0) for one set (the offset + 1 of the first
// member whose part is the character's, else 0), from a table of the part's codes made once:
// the analysis asks it of every stem candidate, where MatchJamo reads every member each time.
class JamoPlaces {
 public:
  JamoPlaces(std::string_view set, int part) : part_(part) {
    place_.fill(0);
    // Backwards, so that the first of the members with one code keeps its place.
    for (std::size_t i = (set.size() + 1) / 2 * 2; i >= 2; i -= 2)
      place_[static_cast<std::size_t>(GetJamoCode(set, static_cast<int>(i - 2), part))] =
          static_cast<std::int8_t>(i - 1);
  }
  int Of(std::string_view text, int pos) const {
    if (pos < 0 || static_cast<std::size_t>(pos) >= text.size()) return 0;
    return OfCode(GetJamoCode(text, pos, part_));
  }
  // The same for a code already read (GetJamoCode of the character's part).
  int OfCode(int code) const { return place_[static_cast<std::size_t>(code) & 31]; }

 private:
  int part_;
  std::array<std::int8_t, 32> place_;
};
// The part of the character at `pos` is that of one member of `set` (jamo or syllables).
inline bool JamoIn(const std::string& text, int pos, const std::string& set, int part) {
  const int x = GetJamoCode(text, pos, part);
  if (x == 0) return false;
  for (std::size_t i = 0; i + 2 <= set.size(); i += 2)
    if (GetJamoCode(set, static_cast<int>(i), part) == x) return true;
  return false;
}

}  // namespace k2j
