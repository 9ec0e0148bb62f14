// Literal search through one kind of the sentences, over what the user sees.
#include <cctype>
#include <cstring>
#include <vector>

#include "editor/document/char_class.h"
#include "editor/document/sentence_store.h"
#include "editor/document/text_attributes.h"

namespace tav::doc {
namespace {

// Finds a literal pattern by turning both it and each sentence into units, a byte plus its place
// in a character, and comparing them position by position. By sentence number only displayed bytes
// take part; by row all bytes do. The search starts at the caret and goes on through the following
// or preceding sentences without wrapping round. A hit moves the caller's sentence and position to
// the match, and a fruitless search moves them to the end or the start.
enum : int { kFindForward = 0x02, kFindMatchCase = 0x04 };

// Comparing the class with the byte keeps characters whole: the trail 0xA0 of one character and
// the lead 0x82 of the next do not match a pattern made of those two bytes.
struct Unit {
  unsigned char byte;
  unsigned char cls;  // 0 single, 1 lead, 2 trail
  bool operator==(const Unit&) const = default;
};

// The bytes of a text that take part in the search, with their byte offsets.
void TakingPart(const char* text, const std::uint16_t* words, bool displayedOnly, bool matchCase,
                std::vector<Unit>* units, std::vector<int>* offsets) {
  units->clear();
  offsets->clear();
  const int length = static_cast<int>(std::strlen(text));
  for (int i = 0; i < length; ++i) {
    const std::uint16_t w = words[i];
    // Leaving out hidden bytes lets a pattern match across them, as when a hidden line break
    // splits a word.
    if (displayedOnly && !(w & kAttrDisplayed)) continue;
    const auto b = static_cast<unsigned char>(text[i]);
    Unit u{b, 0};
    switch (w & kAttrClassMask) {
      // Compares as a space whatever byte is stored here.
      case kClassBlank: u = {' ', 0}; break;
      case kClassTrail: u.cls = 2; break;
      case kClassLead: u.cls = 1; break;
      case kClassOrdinary:
        // Only single bytes are folded; changing a trail byte that looks like a letter would make
        // it another character.
        if (!matchCase) u.byte = static_cast<unsigned char>(std::toupper(b));
        break;
      default: break;
    }
    units->push_back(u);
    offsets->push_back(i);
  }
}

}  // namespace

std::int16_t CSentenceStore::Find(int* sentence, int* position, int kind, int addressing,
                                  const char* pattern, int options) {
  if (sentence == nullptr || position == nullptr || pattern == nullptr || *pattern == '\0') return 0;
  const bool matchCase = options & kFindMatchCase;
  const bool displayedOnly = addressing == kBySentence;
  const int baseKind = kind;
  std::vector<Unit> needle;
  {
    const int n = static_cast<int>(std::strlen(pattern));
    const bool koreanKind = (kind & ~kKindOwnSide) == kKindKorean;
    for (int i = 0; i < n; ++i) {
      const auto b = static_cast<unsigned char>(pattern[i]);
      // Korean lead bytes count only for the Korean kind, because the same values can be single
      // bytes in Shift_JIS.
      if (IsSjisLeadByte(b) || (koreanKind && IsKoreanLeadByte(b))) {
        needle.push_back({b, 1});
        if (i + 1 < n) needle.push_back({static_cast<unsigned char>(pattern[++i]), 2});
      } else {
        needle.push_back({matchCase ? b : static_cast<unsigned char>(std::toupper(b)), 0});
      }
    }
  }
  const int last = addressing == kBySentence ? GetSentenceCount() : GetRowCount();
  auto read = [&](int s, std::vector<Unit>* units, std::vector<int>* offsets) {
    const int k = addressing == kBySentence ? baseKind : (baseKind | kKindOwnSide);
    const char* text = GetText(s, k, addressing);
    const std::uint16_t* words = GetAttributes(s, k, addressing);
    if (text == nullptr || words == nullptr) return false;
    TakingPart(text, words, displayedOnly, matchCase, units, offsets);
    return true;
  };
  std::vector<Unit> units;
  std::vector<int> offsets;
  int s = *sentence;
  if (!read(s, &units, &offsets)) return 0;
  // The caret's index among the taking-part bytes.
  const int k0 = addressing == kBySentence ? baseKind : (baseKind | kKindOwnSide);
  // By sentence the position is converted to a byte offset first; by row it is one already.
  const int caretByte = addressing == kBySentence ? CharToByte(s, k0, *position, addressing, 2) : *position;
  int caret = 0;
  while (caret < static_cast<int>(offsets.size()) && offsets[caret] < caretByte) ++caret;
  const int m = static_cast<int>(needle.size());
  // Does no bounds check: both loops keep at + m within the units.
  auto matchAt = [&](int at) {
    for (int j = 0; j < m; ++j)
      if (!(units[at + j] == needle[j])) return false;
    return true;
  };
  if (options & kFindForward) {
    // A match right at the caret counts, so a caller looking for the next one must move the
    // position on first.
    int from = caret;
    for (;;) {
      for (int at = from; at + m <= static_cast<int>(units.size()); ++at) {
        if (matchAt(at)) {
          *sentence = s;
          *position = at;
          return 1;
        }
      }
      if (s >= last) break;
      ++s;
      // If a text cannot be read, the search ends with the caller's sentence and position
      // unchanged.
      if (!read(s, &units, &offsets)) return 0;
      from = 0;
    }
    *sentence = last;
    *position = GetCharCount(last, k0, addressing == kBySentence ? 1 : 0, false);
    return 0;
  }
  int end = caret;  // a match must end at or before this index
  for (;;) {
    // In "a.*b ab" with the caret at 7, a two-byte pattern is first tried at 5 and then leftwards.
    for (int at = end - m; at >= 0; --at) {
      if (matchAt(at)) {
        *sentence = s;
        *position = at;
        return 1;
      }
    }
    if (s <= 1) break;
    --s;
    if (!read(s, &units, &offsets)) return 0;
    end = static_cast<int>(units.size());
  }
  *sentence = 1;
  *position = 0;
  return 0;
}

}  // namespace tav::doc
