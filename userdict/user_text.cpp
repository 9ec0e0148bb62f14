// Texts a user dictionary accepts.
#include "userdict/user_text.h"

#include <array>

#include "platform/codepage.h"

namespace soraby {

namespace {
// Punctuation and full-width digits (Shift_JIS byte pairs, refused as raw pairs under both
// code pages).
constexpr std::array<unsigned short, 39> kForbiddenCharTable = {
    0x815C, 0x8148, 0x8149, 0x8142, 0x8141, 0x817B, 0x8162, 0x818F, 0x8160, 0x8165,
    0x8197, 0x8190, 0x8193, 0x8195, 0x8196, 0x8169, 0x816A, 0x8181, 0x8146, 0x8147,
    0x8166, 0x8168, 0x8145, 0x8148, 0x8151, 0x8175, 0x8176, 0x816F, 0x8170, 0x8250,
    0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256, 0x8257, 0x8258, 0x824F};

// Joins the bytes lead first, so 0x81 and 0x48 make 0x8148, and compares the pair with the entries
// one by one, because the table is not sorted.
bool IsForbidden(unsigned char lead, unsigned char trail) {
  const unsigned short pair = static_cast<unsigned short>(lead << 8 | trail);
  for (unsigned short entry : kForbiddenCharTable) {
    if (entry == pair) return true;
  }
  return false;
}

bool IsAsciiLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
}  // namespace

// Stops at the first fault and leaves `fault` untouched when the text passes; an empty text
// passes.
bool IsValidUserText(unsigned codePage, bool singleByteAllowed, std::string_view text,
                     TextFault* fault) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (plat::IsLeadByte(codePage, c)) {
      if (i + 1 == text.size()) return true;  // a lead byte at the very end passes
      if (IsForbidden(c, static_cast<unsigned char>(text[i + 1]))) {
        if (fault) *fault = {i, i + 2};
        return false;
      }
      // Together with the loop's own increment this skips the trail byte, which would otherwise be
      // judged as a character of its own.
      ++i;
      continue;
    }
    // Half-width katakana such as 0xB1 under 932 is no lead byte and so ends here, refused even
    // when single bytes are allowed.
    if (!singleByteAllowed || !IsAsciiLetterOrDigit(c)) {
      if (fault) *fault = {i, i + 1};
      return false;
    }
  }
  return true;
}

std::string CutToBytes(std::string_view text, std::size_t maxBytes, unsigned codePage) {
  std::size_t n = 0;
  while (n < text.size()) {
    const std::size_t step =
        plat::IsLeadByte(codePage, static_cast<unsigned char>(text[n])) ? 2 : 1;
    // The second test drops a final lead byte that has no trail byte, so the result never ends in
    // half a character.
    if (n + step > maxBytes || n + step > text.size()) break;
    n += step;
  }
  return std::string(text.substr(0, n));
}

}  // namespace soraby
