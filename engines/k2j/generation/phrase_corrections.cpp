// The phrase corrections of the generated Japanese: the table applied pair by pair.
#include "engines/k2j/generation/phrase_corrections.h"

#include <array>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engines/k2j/generation/phrase_corrections_table.h"

namespace {

std::size_t SjisCharLength(const std::string& text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  return (lead && i + 1 < text.size()) ? 2 : 1;
}

// Whether `found` stands at `i` of the text (which holds found.size() bytes from there). The
// first two bytes are looked at first: most phrases begin with a kana, whose first byte is the
// first byte of nearly every character of the text.
bool StandsAt(std::string_view text, std::size_t i, std::string_view found) {
  return text[i] == found[0] && (found.size() < 2 || text[i + 1] == found[1]) &&
         text.compare(i, found.size(), found) == 0;
}

// Whether the text holds `found` (of two bytes or more) at any byte.
bool Holds(std::string_view text, std::string_view found) {
  const char first = found[0], second = found[1];
  for (std::size_t i = 0; i + found.size() <= text.size(); ++i)
    if (text[i] == first && text[i + 1] == second && text.compare(i, found.size(), found) == 0)
      return true;
  return false;
}

// Replaces every non-overlapping occurrence, left to right, that starts on a character; true
// when something was replaced.
bool ReplaceAll(std::string& text, std::string_view found, std::string_view replacement) {
  if (found.empty() || text.size() < found.size()) return false;
  if (found.size() < 2 ? text.find(found[0]) == std::string::npos : !Holds(text, found))
    return false;
  bool replaced = false;
  std::size_t i = 0;
  while (i + found.size() <= text.size()) {
    if (StandsAt(text, i, found)) {
      text.replace(i, found.size(), replacement);
      i += replacement.size();
      replaced = true;
    } else {
      i += SjisCharLength(text, i);
    }
  }
  return replaced;
}

// A set of pairs of the table, one bit per pair, in table order.
template <std::size_t kBits>
class PairSet {
 public:
  void Add(std::size_t k) { words_[k / 64] |= std::uint64_t{1} << (k % 64); }
  PairSet& operator|=(const PairSet& other) {
    for (std::size_t w = 0; w < kWords; ++w) words_[w] |= other.words_[w];
    return *this;
  }
  // The first pair of the set after `k` (or from the start with k = npos), npos when none.
  std::size_t NextAfter(std::size_t k) const {
    std::size_t from = k == kNone ? 0 : k + 1;
    for (std::size_t w = from / 64; w < kWords; ++w) {
      std::uint64_t bits = words_[w];
      if (w == from / 64) bits &= ~std::uint64_t{0} << (from % 64);
      if (bits != 0) return w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }
    return kNone;
  }
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

 private:
  static constexpr std::size_t kWords = (kBits + 63) / 64;
  std::array<std::uint64_t, kWords> words_{};
};

// The table with its lengths, and for the first four bytes of each phrase the pairs whose
// phrase begins with them, so that one pass over a text tells which phrases may occur in it:
// most texts hold none, and a text of kana holds the first character of many phrases but
// seldom the first two. A phrase shorter than four bytes is tried on every text.
class PhraseIndex {
 public:
  static constexpr std::size_t kPairs = std::size(PhraseCorrectionTable);
  using Pairs = PairSet<kPairs>;

  PhraseIndex() {
    for (std::size_t k = 0; k < kPairs; ++k) {
      const std::string_view found = PhraseCorrectionTable[k].found;
      phrases_[k] = {found, PhraseCorrectionTable[k].replacement};
      if (found.size() < 4) {
        always_.Add(k);
        shortest_ = 0;
        continue;
      }
      shortest_ = std::min(shortest_, found.size());
      begins_[static_cast<unsigned char>(found[0])] = true;
      const std::uint32_t key = KeyAt(found, 0);
      std::size_t slot = SlotOf(key);
      while (slots_[slot].used && slots_[slot].key != key) slot = (slot + 1) % kSlots;
      slots_[slot].used = true;
      slots_[slot].key = key;
      slots_[slot].pairs.Add(k);
    }
  }

  // The pairs whose phrase may occur in the text (a superset of those that do).
  Pairs Candidates(std::string_view text) const {
    Pairs found = always_;
    for (std::size_t i = 0; i + 3 < text.size(); ++i) {
      if (!begins_[static_cast<unsigned char>(text[i])]) continue;
      const std::uint32_t key = KeyAt(text, i);
      for (std::size_t slot = SlotOf(key); slots_[slot].used; slot = (slot + 1) % kSlots)
        if (slots_[slot].key == key) {
          found |= slots_[slot].pairs;
          break;
        }
    }
    return found;
  }

  std::string_view found(std::size_t k) const { return phrases_[k].found; }
  // No phrase is shorter: a shorter text holds none.
  std::size_t shortest() const { return shortest_; }
  std::string_view replacement(std::size_t k) const { return phrases_[k].replacement; }

 private:
  struct Phrase {
    std::string_view found, replacement;
  };
  // The phrases that begin with the same four bytes, kept by them.
  struct Slot {
    bool used = false;
    std::uint32_t key = 0;
    Pairs pairs;
  };
  // Twice as many slots as phrases at least: a look-up seldom goes past its first slot.
  static constexpr std::size_t kSlots = std::bit_ceil(2 * kPairs);

  static std::uint32_t KeyAt(std::string_view text, std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + 3])) << 24;
  }
  static std::size_t SlotOf(std::uint32_t key) {
    return static_cast<std::size_t>((key * 2654435761u) >> 16) % kSlots;
  }

  std::array<Phrase, kPairs> phrases_{};
  std::array<bool, 256> begins_{};  // the bytes a phrase of four bytes or more begins with
  std::array<Slot, kSlots> slots_{};
  Pairs always_;
  std::size_t shortest_ = static_cast<std::size_t>(-1);
};

}  // namespace

void ApplyPhraseCorrections(std::string& text) {
  static const PhraseIndex index;
  // Many outputs are a word of one character: nothing to look for in them.
  if (text.size() < index.shortest()) return;
  // The pairs still to try, in table order: each is tried once.
  PhraseIndex::Pairs left = index.Candidates(text);
  for (std::size_t k = left.NextAfter(PhraseIndex::Pairs::kNone); k != PhraseIndex::Pairs::kNone;
       k = left.NextAfter(k)) {
    // A replacement can make a later phrase appear: look again at what the text holds.
    if (ReplaceAll(text, index.found(k), index.replacement(k))) left = index.Candidates(text);
  }
}
