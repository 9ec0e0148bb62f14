// Code-page conversions as the system expects them: Shift_JIS (932), KS X 1001 / UHC (949)
// and Johab (1361), through glibc iconv, with the substitutions Windows makes for characters
// that do not map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat {

enum CodePage : unsigned {
  kCpShiftJis = 932,
  kCpKorean = 949,
  kCpJohab = 1361,
  kCpUtf8 = 65001,
};

// True when the byte starts a double-byte character in that code page.
PLAT_API bool IsLeadByte(unsigned codePage, unsigned char byte);

// Bytes to UTF-16. A byte sequence the code page does not define becomes the code page's
// default Unicode character (U+30FB for 932, '?' otherwise), one per character; a lead byte
// at the very end becomes one default character too. `unmapped` counts the substitutions.
PLAT_API std::u16string ToUtf16(std::string_view bytes, unsigned codePage,
                                std::size_t* unmapped = nullptr);

// UTF-16 to bytes. A character the code page lacks becomes '?', one per character;
// `unmapped` counts them. An unpaired surrogate counts as unmapped.
PLAT_API std::string FromUtf16(std::u16string_view text, unsigned codePage,
                               std::size_t* unmapped = nullptr);

// Bytes of one code page to another, through UTF-16, with both substitutions above.
PLAT_API std::string Convert(std::string_view bytes, unsigned fromCodePage, unsigned toCodePage,
                             std::size_t* unmapped = nullptr);

// Shorthands used all over the system.
inline std::string Utf8ToSjis(std::string_view s) { return Convert(s, kCpUtf8, kCpShiftJis); }
inline std::string Utf8ToKs(std::string_view s) { return Convert(s, kCpUtf8, kCpKorean); }
inline std::string SjisToUtf8(std::string_view s) { return Convert(s, kCpShiftJis, kCpUtf8); }
inline std::string KsToUtf8(std::string_view s) { return Convert(s, kCpKorean, kCpUtf8); }

// The 16-bit Johab code of one KS X 1001 character given by its two bytes; 0 when it has none.
PLAT_API std::uint16_t KsToJohab(unsigned char lead, unsigned char trail);
// The KS X 1001 bytes (lead << 8 | trail) of a Johab code; 0 when KS X 1001 lacks it.
PLAT_API std::uint16_t JohabToKs(std::uint16_t johab);

// Windows-shaped entries, for code that is written against them. Both return the number of
// units written (or needed, when the destination size is 0), never more than the size given.
PLAT_API int MultiByteToWideChar(unsigned codePage, const char* src, int srcLen, char16_t* dst,
                                 int dstLen);
PLAT_API int WideCharToMultiByte(unsigned codePage, const char16_t* src, int srcLen, char* dst,
                                 int dstLen);

}  // namespace plat
