// The phrase corrections of the generated Japanese: the table applied pair by pair.
#include "engines/k2j/generation/phrase_corrections.h"

#include <array>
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

// Replaces every non-overlapping occurrence, left to right, that starts on a character; true
// when something was replaced.
bool ReplaceAll(std::string& text, std::string_view found, std::string_view replacement) {
  if (found.empty() || text.size() < found.size()) return false;
  if (text.find(found) == std::string::npos) return false;
  bool replaced = false;
  std::size_t i = 0;
  while (i + found.size() <= text.size()) {
    if (text[i] == found[0] && text.compare(i, found.size(), found) == 0) {
      text.replace(i, found.size(), replacement);
      i += replacement.size();
      replaced = true;
    } else {
      i += SjisCharLength(text, i);
    }
  }
  return replaced;
}

// The table with its lengths, and for each pair of leading bytes the pairs whose phrase
// begins with them (one bit per pair), so that one pass over a text tells which phrases may
// occur in it: most texts hold none.
class PhraseIndex {
 public:
  static constexpr std::size_t kPairs = std::size(PhraseCorrectionTable);
  static_assert(kPairs <= 64, "one bit per pair");

  PhraseIndex() {
    for (std::size_t k = 0; k < kPairs; ++k) {
      const std::string_view found = PhraseCorrectionTable[k].found;
      phrases_[k] = {found, PhraseCorrectionTable[k].replacement};
      const std::uint64_t bit = std::uint64_t{1} << k;
      if (found.size() < 2) {
        always_ |= bit;
        continue;
      }
      const auto first = static_cast<unsigned char>(found[0]);
      starts_[first].push_back({static_cast<unsigned char>(found[1]), bit});
    }
  }

  // The pairs whose phrase may occur in the text (a superset of those that do).
  std::uint64_t Candidates(std::string_view text) const {
    std::uint64_t found = always_;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      const std::vector<Start>& starts = starts_[static_cast<unsigned char>(text[i])];
      if (starts.empty()) continue;
      const auto second = static_cast<unsigned char>(text[i + 1]);
      for (const Start& s : starts)
        if (s.second == second) found |= s.bit;
    }
    return found;
  }

  std::string_view found(std::size_t k) const { return phrases_[k].found; }
  std::string_view replacement(std::size_t k) const { return phrases_[k].replacement; }

 private:
  struct Phrase {
    std::string_view found, replacement;
  };
  // A phrase's second byte and its pair's bit, listed under its first byte.
  struct Start {
    unsigned char second;
    std::uint64_t bit;
  };
  std::array<Phrase, kPairs> phrases_{};
  std::array<std::vector<Start>, 256> starts_;
  std::uint64_t always_ = 0;
};

}  // namespace

void ApplyPhraseCorrections(std::string& text) {
  static const PhraseIndex index;
  std::uint64_t candidates = index.Candidates(text);
  for (std::size_t k = 0; k < PhraseIndex::kPairs && candidates != 0; ++k) {
    if ((candidates >> k & 1) == 0) continue;
    // A replacement can make a later phrase appear: look again at what the text holds.
    if (ReplaceAll(text, index.found(k), index.replacement(k)))
      candidates = index.Candidates(text);
  }
}
