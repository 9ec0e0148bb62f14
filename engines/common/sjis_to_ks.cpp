// Shift_JIS to KS X 1001 conversion through the generated table.
#include "engines/common/sjis_to_ks.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engines/common/jis_to_ks_tables.h"
#include "platform/codepage.h"

namespace {

// Lead bytes of the double-byte characters of code page 932: JIS X 0208 (with the NEC rows),
// the user-defined area 0xF0-0xF9 and the IBM extension 0xFA-0xFC.
bool IsSjisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsSjisTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// What a byte or code that is no character becomes: the white square, as in the table.
constexpr unsigned char kNoCharacter[2] = {0xA1, 0xE0};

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

// The IBM extension (leads 0xFA-0xFC) repeats characters of the table's rows (the NEC-selected
// ones, row 13, row 2): the index of the table entry of the same character, -1 for none.
int IbmExtensionIndex(unsigned char lead, unsigned char trail) {
  static const std::unordered_map<std::uint16_t, int> indexes = [] {
    std::unordered_map<char16_t, int> byChar;
    for (unsigned lead = 0x81; lead <= 0xEF; ++lead) {
      if (lead > 0x9F && lead < 0xE0) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        if (trail == 0x7F) continue;
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        std::size_t bad = 0;
        const std::u16string u = plat::ToUtf16(std::string_view(bytes, 2), plat::kCpShiftJis, &bad);
        if (bad == 0 && u.size() == 1) byChar.emplace(u[0], JisIndex(lead, trail));
      }
    }
    std::unordered_map<std::uint16_t, int> out;
    for (unsigned lead = 0xFA; lead <= 0xFC; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        if (trail == 0x7F) continue;
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        std::size_t bad = 0;
        const std::u16string u = plat::ToUtf16(std::string_view(bytes, 2), plat::kCpShiftJis, &bad);
        if (bad != 0 || u.size() != 1) continue;
        const auto found = byChar.find(u[0]);
        if (found != byChar.end()) out.emplace(static_cast<std::uint16_t>(lead << 8 | trail), found->second);
      }
    }
    return out;
  }();
  const auto found = indexes.find(static_cast<std::uint16_t>(lead << 8 | trail));
  return found == indexes.end() ? -1 : found->second;
}

// The KS X 1001 form of a double-byte code.
const unsigned char* KsOfDoubleByte(unsigned char lead, unsigned char trail) {
  if (lead <= 0xEF) return JisToKsTable[JisIndex(lead, trail)];
  if (lead >= 0xFA) {
    const int index = IbmExtensionIndex(lead, trail);
    if (index >= 0) return JisToKsTable[index];
  }
  return kNoCharacter;  // the user-defined area
}

}  // namespace

std::size_t SjisToKsText(const char* bytes, std::size_t length, char* out) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes);
  std::size_t w = 0;
  std::size_t i = 0;
  while (i < length) {
    const unsigned char b = s[i];
    if (IsSjisLead(b) && i + 1 < length && IsSjisTrail(s[i + 1])) {
      const unsigned char* e = KsOfDoubleByte(b, s[i + 1]);
      out[w++] = static_cast<char>(e[0]);
      out[w++] = static_cast<char>(e[1]);
      i += 2;
    } else if (b >= 0xA1 && b <= 0xDF) {
      const unsigned char* e = HalfWidthKanaToKs[b - 0xA1];
      out[w++] = static_cast<char>(e[0]);
      out[w++] = static_cast<char>(e[1]);
      ++i;
    } else if (b >= 0x80) {
      // A byte that begins no character (or a lead byte without its second byte) would take
      // the byte after it into a Korean character of its own.
      out[w++] = static_cast<char>(kNoCharacter[0]);
      out[w++] = static_cast<char>(kNoCharacter[1]);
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
