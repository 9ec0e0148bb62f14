// The one-byte masks with which rule files keep their texts, and the fixed-width text fields
// of the rule records.
//
// A field is stored as its bytes XOR a mask: the text, its terminator and the zero bytes after
// it, so that a text byte equal to the mask (stored as zero) is kept like any other. Fields
// stored with only the text scrambled and zero bytes after it read the same: a stored field
// is restored up to its last non-zero byte.
#pragma once

#include <cstddef>
#include <string>

namespace ruledef {

inline constexpr unsigned char kFirstTextMask = 0xA5;   // source, rule text, word
inline constexpr unsigned char kSecondTextMask = 0x5A;  // replacement, second text, condition
inline constexpr unsigned char kThirdTextMask = 0x3C;   // the validity rule's result

// The text of a plain field: its bytes up to the first zero, never beyond its width.
std::string FieldText(const char* field, std::size_t width);
// Writes the text into a field of `width` bytes, cut to width - 1 bytes, zero-filled.
void SetFieldText(char* field, std::size_t width, const std::string& text);
// Scrambles a plain field in place, every byte of it.
void ScrambleField(char* field, std::size_t width, unsigned char mask);
// Restores a stored field in place: every byte up to its last non-zero byte.
void DescrambleField(char* field, std::size_t width, unsigned char mask);

}  // namespace ruledef
