// KS X 1001 to Shift_JIS for text passed through untranslated.
#include "engines/k2j/generation/ks_to_sjis.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engines/k2j/generation/code_tables.h"
#include "engines/k2j/generation/korean_readings.h"

namespace {

// Shift_JIS "〓", written for a character that has no Shift_JIS form.
constexpr const char* kGetaMark = "\x81\xAC";

bool IsKsSyllable(unsigned char lead, unsigned char trail) {
  return lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE;
}

// The syllables that code page 949 adds to KS X 1001: leads 0x81..0xC6 with trails outside
// the KS X 1001 range (0x41..0x5A, 0x61..0x7A, 0x81 on; a trail 0xA0 under a KS X 1001 lead
// is read as KS X 1001 rows are).
bool IsExtensionSyllable(unsigned char lead, unsigned char trail) {
  if (lead < 0x81 || lead > 0xC6) return false;
  const bool letter = (trail >= 0x41 && trail <= 0x5A) || (trail >= 0x61 && trail <= 0x7A);
  return letter || (trail >= 0x81 && trail <= (lead <= 0xA0 ? 0xFE : 0x9F));
}

// Appends bytes at the write position when they fit with the terminator.
bool Put(KsToSjisConverter& conv, char* out, std::size_t outSize, const char* bytes,
         std::size_t n) {
  if (outSize == 0 || conv.writePos + n + 1 > outSize) return false;
  std::memcpy(out + conv.writePos, bytes, n);
  conv.writePos += n;
  out[conv.writePos] = '\0';
  return true;
}

bool Put(KsToSjisConverter& conv, char* out, std::size_t outSize, const char* text) {
  return Put(conv, out, outSize, text, std::strlen(text));
}

const char* SymbolText(unsigned code) {
  const KsCodeText* end = KsSymbolTexts + kKsSymbolTextCount;
  const KsCodeText* it = std::lower_bound(
      KsSymbolTexts, end, code, [](const KsCodeText& e, unsigned c) { return e.code < c; });
  return (it != end && it->code == code) ? it->text : nullptr;
}

const char* CyrillicText(unsigned code) {
  for (const KsCodeText& e : CyrillicLookalikes) {
    if (e.code == code) return e.text;
  }
  return nullptr;
}

// Writes one character's Shift_JIS form; false when it does not fit.
bool PutChar(KsToSjisConverter& conv, unsigned char lead, unsigned char trail, char* out,
             std::size_t outSize) {
  if (lead >= kKsSymbolFirstLead && lead <= kKsSymbolLastLead && trail >= 0xA0) {
    if (const char* text = SymbolText(lead << 8 | trail)) return Put(conv, out, outSize, text);
    const unsigned char* e =
        KsSymbolTable[(lead - kKsSymbolFirstLead) * kKsSymbolRowSize + (trail - 0xA0)];
    return Put(conv, out, outSize, reinterpret_cast<const char*>(e), 2);
  }
  // Trail 0xFF is not a KS X 1001 cell; it falls through to the geta mark below.
  if (lead >= kKsHanjaFirstLead && lead <= kKsHanjaLastLead && trail >= 0xA1 && trail <= 0xFE) {
    const unsigned char* e = KsHanjaTable[(lead - kKsHanjaFirstLead) * 94 + (trail - 0xA1)];
    return Put(conv, out, outSize, reinterpret_cast<const char*>(e), 2);
  }
  // Two ASCII bytes stay as they are; code page 949 bytes are no Shift_JIS, so any other pair
  // without a form here becomes the geta mark, never a copy.
  if (lead < 0x80 && trail < 0x80) {
    const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    return Put(conv, out, outSize, pair, 2);
  }
  return Put(conv, out, outSize, kGetaMark);
}

}  // namespace

bool IsConvertibleLead(unsigned char b) {
  switch (b) {
    case 0xA1: case 0xA2: case 0xA3: case 0xA5: case 0xA7:
    case 0xA8: case 0xA9: case 0xAA: case 0xAB:
      return true;
    default:
      return b >= 0xCA && b <= 0xFD;
  }
}

int KsToSjisChar(KsToSjisConverter& conv, unsigned char lead, unsigned char trail, char* out,
                 std::size_t outSize) {
  PutChar(conv, lead, trail, out, outSize);
  return 2;
}

std::size_t KsToSjisText(KsToSjisConverter& conv, const char* in, char* out,
                         std::size_t outSize) {
  conv.Reset();
  if (outSize == 0) return 0;
  out[0] = '\0';
  if (in == nullptr) return 0;
  const auto* s = reinterpret_cast<const unsigned char*>(in);
  const std::size_t len = std::strlen(in);
  // From the first "/" on, no character goes through the tables (dates, paths, units).
  const char* slash = std::strchr(in, '/');
  const std::size_t slashPos = slash ? static_cast<std::size_t>(slash - in) : len;

  while (conv.readPos < len) {
    const std::size_t i = conv.readPos;
    const unsigned char b = s[i];
    if (b >= 0x80) {
      if (i + 1 >= len) break;  // a lead byte without its trail
      const unsigned char t = s[i + 1];
      bool fits = true;
      if (IsExtensionSyllable(b, t)) {
        // KS X 1001 has no form for them, so they are read here.
        const std::string* reading = HangulSyllableReading(b, t);
        fits = reading != nullptr ? Put(conv, out, outSize, reading->data(), reading->size())
                                  : Put(conv, out, outSize, kGetaMark);
      } else if (i < slashPos && IsConvertibleLead(b)) {
        fits = PutChar(conv, b, t, out, outSize);
      } else if (const char* text = CyrillicText(b << 8 | t)) {
        fits = Put(conv, out, outSize, text);
      } else if (IsKsSyllable(b, t)) {
        // Hangul syllables are read in katakana by the output stage, not here.
      } else if (b >= 0x88 && b <= kKsHanjaLastLead) {
        // Nothing of the text vanishes: jamo, box drawing, and symbols and hanja after a
        // slash take their Shift_JIS form, or the geta mark where there is none.
        fits = (b >= kKsSymbolFirstLead && b <= kKsSymbolLastLead && t >= 0xA0 && t <= 0xFE) ||
                       (b >= kKsHanjaFirstLead && t >= 0xA1 && t <= 0xFE)
                   ? PutChar(conv, b, t, out, outSize)
                   : Put(conv, out, outSize, kGetaMark);
      } else {
        fits = Put(conv, out, outSize, kGetaMark);
      }
      if (!fits) break;
      conv.readPos += 2;
      continue;
    }
    // After a KS X 1001 kana, ASCII "-", "." and "," become the Japanese marks.
    const char* mark = nullptr;
    if (i >= 2 && (s[i - 2] == 0xAA || s[i - 2] == 0xAB)) {
      mark = b == '-' ? "\x81\x5B" : b == '.' ? "\x81\x42" : b == ',' ? "\x81\x41" : nullptr;
    }
    if (!(mark ? Put(conv, out, outSize, mark, 2) : Put(conv, out, outSize, in + i, 1))) break;
    conv.readPos += 1;
  }
  return conv.writePos;
}

std::string KsToSjisText(std::string_view in) {
  std::string input(in.substr(0, in.find('\0')));
  static_assert(kMaxSjisGrowth * 2 >= kMaxSyllableReadingBytes);
  std::vector<char> out(input.size() * kMaxSjisGrowth + 1);
  KsToSjisConverter conv;
  std::size_t n = KsToSjisText(conv, input.c_str(), out.data(), out.size());
  return std::string(out.data(), n);
}
