// Converts rule literals to the engine's code-page bytes.
#include "tools/rulegen/literal_converter.h"

#include "platform/codepage.h"

namespace rulegen {
namespace {

// Every double-byte character of KS X 1001 has both bytes in 0xA1-0xFE; code page 949's
// extension syllables use other lead and trail bytes, which the engine's texts never hold.
bool IsKsX1001(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) continue;
    if (i + 1 >= bytes.size()) return false;
    const auto trail = static_cast<unsigned char>(bytes[++i]);
    if (lead < 0xA1 || lead > 0xFE || trail < 0xA1 || trail > 0xFE) return false;
  }
  return true;
}

}  // namespace

bool ConvertLiteral(char field, const std::string& utf8, std::string& out) {
  if (field == 'P' || field == 'M' || field == 'G') {
    for (unsigned char ch : utf8) {
      if (ch >= 0x80) return false;
    }
    out = utf8;
    return true;
  }
  std::size_t unmapped = 0;
  const bool korean = field == 'S';
  out = plat::Convert(utf8, plat::kCpUtf8, korean ? plat::kCpKorean : plat::kCpShiftJis, &unmapped);
  return unmapped == 0 && (!korean || IsKsX1001(out));
}

}  // namespace rulegen
