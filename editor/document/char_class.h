// Byte classes of the editor's texts (Shift_JIS and KS X 1001 side by side), the check for
// binary data in read text, half-width katakana folding, line-break normalisation and the
// language guess of a byte text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tav::doc {

// Character classes: the high nibble of a text byte's attribute word.
enum CharClass : std::uint16_t {
  kClassOrdinary = 0x0000,
  kClassLead = 0x1000,
  kClassTrail = 0x2000,
  kClassControl = 0x3000,
  kClassBlank = 0x4000,
  kClassEscape = 0x5000,  // bytes 26 and 27
  kClassHankaku = 0x6000,
};

bool IsSjisLeadByte(unsigned char b);
bool IsSjisTrailByte(unsigned char b);
bool IsKoreanLeadByte(unsigned char b);
bool IsHankakuKana(unsigned char b);
bool IsBlankChar(unsigned char b);
bool IsLineBreakChar(unsigned char b);
bool IsPlainTextChar(unsigned char b);
// Word-break characters; the brackets [ ] { } count unless mode is 1.
bool IsWordBreakChar(unsigned char b, int mode);

// The class of one byte. With the Korean flag, lead bytes of code page 949 are lead bytes too,
// so half-width katakana never occur.
std::uint16_t GetCharClass(unsigned char b, bool korean);

// True when the block is plain text, false when it holds binary data.
bool CheckTextBlock(const char* text, std::size_t length);

// The full-width Shift_JIS code of a half-width katakana byte (0xA0-0xDF).
std::uint16_t HankakuToZenkaku(unsigned char b);

// Folds a half-width katakana byte after the previous full-width character: returns the
// full-width code, or 0 when a voicing mark was folded into `previous` (which is changed).
// A byte that is no half-width katakana comes back as its value.
std::uint16_t ComposeHankakuKana(std::uint16_t* previous, unsigned char b);

// Line breaks to LF, control bytes dropped, half-width katakana folded (without the Korean
// flag). Reads at most `length` bytes, stops at a zero byte. Returns the bytes written.
std::size_t NormalizeText(std::string* out, const char* src, std::size_t length, bool korean);

enum TextLanguage : int {
  kLangAsciiOnly = 0,
  kLangUndecided = 1,
  kLangJapanese = 2,
  kLangKorean = 6,
};
// Guesses whether a byte text is KS X 1001 (6), Shift_JIS (2), undecided (1) or ASCII (0).
int DetectTextLanguage(const char* text, std::size_t length);

}  // namespace tav::doc
