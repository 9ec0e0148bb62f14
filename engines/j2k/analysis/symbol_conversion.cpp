// Shift_JIS to KS X 1001 for symbol tokens: a few leading symbols get ASCII replacements,
// everything else goes through the shared JIS X 0208 to KS X 1001 table.
#include "engines/j2k/analysis/symbol_conversion.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engines/j2k/analysis/ks_overrides.h"
#include "engines/common/sjis_to_ks.h"
#include "engines/common/text_code_detect.h"

namespace {

// Shift_JIS code of a leading symbol and its replacement (KS X 1001 / ASCII bytes).
struct LeadingSymbol {
  unsigned short code;
  const char* replacement;
};

constexpr LeadingSymbol kLeadingSymbols[] = {
    {0x8148, "?"},  {0x8149, "!"},  {0x815E, "/"},  {0x8167, " \""},
    {0x8168, "\""}, {0x8193, "%"},
    {0x81A7, "(\xBF\xEC)"},  // the postal mark becomes the Korean abbreviation of "post"
};

bool IsSjisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsSjisTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The override of the double-byte character at s, or nullptr.
const char* Override(const unsigned char* s) {
  for (const TextPair& pair : JapaneseKsOverrides) {
    const auto* found = reinterpret_cast<const unsigned char*>(pair.found);
    if (found[0] == s[0] && found[1] == s[1]) return pair.replacement;
  }
  return nullptr;
}

}  // namespace

std::size_t ConvertJapaneseSymbols(const char* source, std::size_t count, char* destination) {
  const auto* s = reinterpret_cast<const unsigned char*>(source);
  if (count >= 2) {
    const unsigned code = s[0] << 8 | s[1];
    for (const LeadingSymbol& symbol : kLeadingSymbols) {
      if (symbol.code != code) continue;
      const std::size_t n = std::strlen(symbol.replacement);
      std::memcpy(destination, symbol.replacement, n + 1);
      return n;
    }
  }
  return JapaneseToKsText(source, count, destination);
}

std::size_t JapaneseToKsText(const char* source, std::size_t count, char* destination) {
  const auto* s = reinterpret_cast<const unsigned char*>(source);
  // Character by character: the overrides first, then the shared table.
  std::size_t written = 0;
  std::size_t i = 0;
  while (i < count) {
    const bool wide = IsSjisLead(s[i]) && i + 1 < count && IsSjisTrail(s[i + 1]);
    const char* replacement = wide ? Override(s + i) : nullptr;
    if (replacement != nullptr) {
      // The caller's buffer holds two bytes for every source byte.
      const std::size_t n = std::min<std::size_t>(std::strlen(replacement), 4);
      std::memcpy(destination + written, replacement, n);
      written += n;
    } else {
      written += SjisToKsText(source + i, wide ? 2 : 1, destination + written);
    }
    i += wide ? 2 : 1;
  }
  destination[written] = '\0';
  return written;
}

std::string JapaneseToKsText(std::string_view source) {
  std::vector<char> out(source.size() * 2 + 1);
  const std::size_t n = JapaneseToKsText(source.data(), source.size(), out.data());
  return std::string(out.data(), n);
}

std::string ConvertJapaneseSymbols(std::string_view source) {
  std::vector<char> out(source.size() * 2 + 1);
  const std::size_t n = ConvertJapaneseSymbols(source.data(), source.size(), out.data());
  return std::string(out.data(), n);
}

int DetectJapaneseTextCode(const unsigned char* bytes, std::size_t length) {
  return DetectTextCode(bytes, length);
}
