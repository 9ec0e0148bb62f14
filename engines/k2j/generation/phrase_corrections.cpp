// The phrase corrections of the generated Japanese: the table applied pair by pair.
#include "engines/k2j/generation/phrase_corrections.h"

#include <array>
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

// The table with its lengths, and for each pair of leading bytes the pairs whose phrase
// begins with them, so that one pass over a text tells which phrases may occur in it: most
// texts hold none. The pairs are kept as a row of sets by second byte for each first byte
// that begins a phrase (a handful: most begin with a hiragana).
class PhraseIndex {
 public:
  static constexpr std::size_t kPairs = std::size(PhraseCorrectionTable);
  using Pairs = PairSet<kPairs>;

  PhraseIndex() {
    for (std::size_t k = 0; k < kPairs; ++k) {
      const std::string_view found = PhraseCorrectionTable[k].found;
      phrases_[k] = {found, PhraseCorrectionTable[k].replacement};
      if (found.size() < 2) {
        always_.Add(k);
        continue;
      }
      const auto first = static_cast<unsigned char>(found[0]);
      if (rowOf_[first] == 0) {
        rows_.emplace_back();
        rowOf_[first] = static_cast<std::uint8_t>(rows_.size());
      }
      rows_[rowOf_[first] - 1][static_cast<unsigned char>(found[1])].Add(k);
    }
  }

  // The pairs whose phrase may occur in the text (a superset of those that do).
  Pairs Candidates(std::string_view text) const {
    Pairs found = always_;
    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
      if (const std::uint8_t row = rowOf_[t[i]]; row != 0) found |= rows_[row - 1][t[i + 1]];
    return found;
  }

  std::string_view found(std::size_t k) const { return phrases_[k].found; }
  std::string_view replacement(std::size_t k) const { return phrases_[k].replacement; }

 private:
  struct Phrase {
    std::string_view found, replacement;
  };
  std::array<Phrase, kPairs> phrases_{};
  // Row + 1 of each first byte, 0 for a byte no phrase begins with.
  std::array<std::uint8_t, 256> rowOf_{};
  std::vector<std::array<Pairs, 256>> rows_;
  Pairs always_;
};

}  // namespace

void ApplyPhraseCorrections(std::string& text) {
  static const PhraseIndex index;
  // The pairs still to try, in table order: each is tried once.
  PhraseIndex::Pairs left = index.Candidates(text);
  for (std::size_t k = left.NextAfter(PhraseIndex::Pairs::kNone); k != PhraseIndex::Pairs::kNone;
       k = left.NextAfter(k)) {
    // A replacement can make a later phrase appear: look again at what the text holds.
    if (ReplaceAll(text, index.found(k), index.replacement(k))) left = index.Candidates(text);
  }
}
