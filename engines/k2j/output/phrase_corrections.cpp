#include "engines/k2j/output/phrase_corrections.h"

#include <cstring>

#include "engines/k2j/output/phrase_corrections_table.h"

namespace {

std::size_t SjisCharLength(const std::string& text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  return (lead && i + 1 < text.size()) ? 2 : 1;
}

// Replaces every non-overlapping occurrence, left to right, that starts on a character.
void ReplaceAll(std::string& text, const char* found, const char* replacement) {
  const std::size_t foundLength = std::strlen(found);
  const std::size_t replacementLength = std::strlen(replacement);
  if (foundLength == 0 || text.size() < foundLength) return;
  // Most phrases occur nowhere: one search says so before the walk by characters.
  if (text.find(found, 0, foundLength) == std::string::npos) return;
  std::size_t i = 0;
  while (i + foundLength <= text.size()) {
    if (text[i] == found[0] && text.compare(i, foundLength, found) == 0) {
      text.replace(i, foundLength, replacement, replacementLength);
      i += replacementLength;
    } else {
      i += SjisCharLength(text, i);
    }
  }
}

}  // namespace

void ApplyPhraseCorrections(std::string& text) {
  for (const TextPair& pair : PhraseCorrectionTable) ReplaceAll(text, pair.found, pair.replacement);
}
