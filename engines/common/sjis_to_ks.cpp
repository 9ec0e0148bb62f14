#include "engines/common/sjis_to_ks.h"

#include <vector>

#include "engines/common/jis_to_ks_tables.h"

namespace {

bool IsSjisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF); }
bool IsSjisTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// JIS X 0208 row and cell (both from 1) of a Shift_JIS double-byte character.
int JisIndex(unsigned char lead, unsigned char trail) {
  int row = (lead <= 0x9F ? lead - 0x81 : lead - 0xC1) * 2 + 1;
  int cell;
  if (trail >= 0x9F) {
    ++row;
    cell = trail - 0x9E;
  } else {
    cell = trail - 0x3F - (trail >= 0x80 ? 1 : 0);
  }
  return (row - 1) * 94 + (cell - 1);
}

}  // namespace

std::size_t SjisToKsText(const char* bytes, std::size_t length, char* out) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes);
  std::size_t w = 0;
  std::size_t i = 0;
  while (i < length) {
    const unsigned char b = s[i];
    if (IsSjisLead(b) && i + 1 < length && IsSjisTrail(s[i + 1])) {
      const unsigned char* e = JisToKsTable[JisIndex(b, s[i + 1])];
      out[w++] = static_cast<char>(e[0]);
      out[w++] = static_cast<char>(e[1]);
      i += 2;
    } else if (b >= 0xA1 && b <= 0xDF) {
      const unsigned char* e = HalfWidthKanaToKs[b - 0xA1];
      out[w++] = static_cast<char>(e[0]);
      out[w++] = static_cast<char>(e[1]);
      ++i;
    } else {
      out[w++] = static_cast<char>(b);
      ++i;
    }
  }
  out[w] = '\0';
  return w;
}

std::string SjisToKsText(std::string_view bytes) {
  std::vector<char> out(bytes.size() * 2 + 1);
  std::size_t n = SjisToKsText(bytes.data(), bytes.size(), out.data());
  return std::string(out.data(), n);
}
